// The audio table: which clip, volume and pitch stand behind each sound effect and music track.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/res/AudioDefine.h"

namespace orbis
{
class AudioClip;
}

namespace vorta
{

// One effect entry of the table.
struct CustomAudio
{
    AudioDefine audioType = AudioDefine::ChessMatchDisappear;
    std::shared_ptr<orbis::AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;

    // The clip behind the effect.
    const std::shared_ptr<orbis::AudioClip>& Clip() const { return clip; }
};

// One music entry of the table.
struct CustomMusic
{
    MusicDefine audioType = MusicDefine::Drama;
    std::shared_ptr<orbis::AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
};

// The authored table. Its file form (a built-in text resource) is
//   { "sounds": [ { "audioType": "CloseUI", "clip": "ui_close.wav", "volume": 0.8, "pitch": 1 }, ... ],
//     "musics": [ { "audioType": "Drama", "clip": "music_drama.wav", "volume": 0.5 }, ... ] }
// where audioType is the enumerator's name (or its number) and clip a file name looked up in the clip
// folders in order. Broken entries are logged and left out; a missing clip file leaves the entry without
// a clip (it then plays nothing).
struct AudioSet
{
    std::vector<CustomAudio> sounds;
    std::vector<CustomMusic> musics;

    // Parses the table text and loads its clips from the first folder that has each file.
    static AudioSet Parse(const std::string& text, const std::vector<std::string>& clipFolders,
                          const std::string& context);
    // Loads the table from the built-in resource of that name; an empty table (logged) when it is missing.
    static AudioSet LoadResource(const std::string& resourceName, const std::vector<std::string>& clipFolders);
};

} // namespace vorta
