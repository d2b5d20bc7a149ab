// A small stereo room (parallel combs into allpasses) that gives the sounds air.
#pragma once

#include <vector>

#include "tools/sfxgen/AudioBuffer.h"

namespace vorta::sfxgen
{

// Freeverb's structure: eight damped feedback combs per side into four allpasses, the right side's delays a
// little longer for width. A looped buffer is run through twice and the second pass kept, so the tail of
// the loop's end already rings at its start.
class Reverb final
{
public:
    // roomSize 0 … 1 (the combs' feedback), damping 0 … 1 (high frequencies lost per echo).
    Reverb(float roomSize, float damping);

    // Adds the room to the buffer: dry + wet × the reverberated signal.
    void Apply(AudioBuffer& buffer, float wet);

private:
    struct Comb
    {
        std::vector<float> Line;
        std::size_t At = 0;
        float Store = 0.0f;
    };
    struct Allpass
    {
        std::vector<float> Line;
        std::size_t At = 0;
    };
    float ProcessSide(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float input);

    float m_Feedback;
    float m_Damping;
    std::vector<Comb> m_LeftCombs;
    std::vector<Comb> m_RightCombs;
    std::vector<Allpass> m_LeftAllpasses;
    std::vector<Allpass> m_RightAllpasses;
};

} // namespace vorta::sfxgen
