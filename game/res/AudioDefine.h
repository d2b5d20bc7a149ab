// The names of the game's sound effects and music tracks, and their text forms as the audio table writes them.
#pragma once

#include <optional>
#include <string_view>

namespace vorta
{

// Every sound effect of the game; the values are the audio table's effect numbers.
enum class AudioDefine : int
{
    ChessMatchDisappear = 0,
    ClickChess = 1,
    CloseUI = 2,
    CostCoin = 3,
    CostGem = 4,
    EnterLevelShowChess = 5,
    GetCoin = 6,
    GetGem = 7,
    LevelFailure = 8,
    LevelVictory = 9,
    LinkSuccessed = 10,
    LinkFailed = 11,
    MakeupEndChange = 12,
    OpenUI = 13,
    PhoneStoryShow = 14,
    StoryTextShow = 15,
    ThreeSelectOneClick = 16,
    ThreeSelectOneConfirm = 17,
    UIButtonClick = 18,
    UIListClose = 19,
    UIListOpen = 20,
    PeopleReveal = 21,
};

// The background music tracks.
enum class MusicDefine : int
{
    Drama = 0,
    Match = 1,
};

// Number of effects and tracks.
inline constexpr int AUDIO_DEFINE_COUNT = 22;
inline constexpr int MUSIC_DEFINE_COUNT = 2;

// The enumerator's own name ("CloseUI"); "" for a value outside the enumeration.
std::string_view AudioDefineToName(AudioDefine sound);
std::string_view MusicDefineToName(MusicDefine music);
// The effect or track with this enumerator name, or none.
std::optional<AudioDefine> NameToAudioDefine(std::string_view name);
std::optional<MusicDefine> NameToMusicDefine(std::string_view name);

} // namespace vorta
