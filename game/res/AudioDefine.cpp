/*
 * Translates effect and track values to their text names and back, using a constant name array for
 * each kind. A value is the position of its name, so value to name is an index and name to value
 * is a search.
 */
#include "game/res/AudioDefine.h"

#include <array>

namespace vorta
{

namespace
{
// The order must follow the enumerator values: CloseUI is 2, so its name stands third. Inserting a
// name in the middle shifts the later ones to wrong values.
constexpr std::array<std::string_view, AUDIO_DEFINE_COUNT> AUDIO_NAMES = {
    "ChessMatchDisappear", "ClickChess",          "CloseUI",       "CostCoin",       "CostGem",
    "EnterLevelShowChess", "GetCoin",             "GetGem",        "LevelFailure",   "LevelVictory",
    "LinkSuccessed",       "LinkFailed",          "MakeupEndChange", "OpenUI",       "PhoneStoryShow",
    "StoryTextShow",       "ThreeSelectOneClick", "ThreeSelectOneConfirm", "UIButtonClick", "UIListClose",
    "UIListOpen",          "PeopleReveal",
};
constexpr std::array<std::string_view, MUSIC_DEFINE_COUNT> MUSIC_NAMES = {"Drama", "Match"};
} // namespace

std::string_view AudioDefineToName(AudioDefine sound)
{
    const int index = static_cast<int>(sound);
    // The range test comes before the cast to an unsigned index; 22 or -1 yields an empty view.
    return index >= 0 && index < AUDIO_DEFINE_COUNT ? AUDIO_NAMES[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string_view MusicDefineToName(MusicDefine music)
{
    const int index = static_cast<int>(music);
    return index >= 0 && index < MUSIC_DEFINE_COUNT ? MUSIC_NAMES[static_cast<std::size_t>(index)] : std::string_view{};
}

std::optional<AudioDefine> NameToAudioDefine(std::string_view name)
{
    // The match is exact and case-sensitive: "CloseUI" gives 2, "closeui" gives none.
    for (std::size_t i = 0; i < AUDIO_NAMES.size(); ++i)
    {
        if (AUDIO_NAMES[i] == name)
        {
            return static_cast<AudioDefine>(i);
        }
    }
    return std::nullopt;
}

std::optional<MusicDefine> NameToMusicDefine(std::string_view name)
{
    for (std::size_t i = 0; i < MUSIC_NAMES.size(); ++i)
    {
        if (MUSIC_NAMES[i] == name)
        {
            return static_cast<MusicDefine>(i);
        }
    }
    return std::nullopt;
}

} // namespace vorta
