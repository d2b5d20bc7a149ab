// The game's sound designs: every effect of the audio table and the two music loops.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sfxgen/AudioBuffer.h"

namespace vorta::sfxgen
{

// One clip the tool writes: its file name and how it is made.
struct SoundDesign
{
    std::string FileName;
    std::function<AudioBuffer()> Make;
};

// The designs, in the order of the effects and then the music tracks. Effects are finished (levelled and
// faded at the edges); the music tracks are seamless loops of whole bars.
class SoundBank final
{
public:
    static std::vector<SoundDesign> All();

    // The two music loops.
    static AudioBuffer DramaMusic();
    static AudioBuffer MatchMusic();
};

} // namespace vorta::sfxgen
