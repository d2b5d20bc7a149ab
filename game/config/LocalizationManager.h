// The game's language: chosen once at start-up, its text table loaded, texts looked up by key.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/json/OrderedMap.h"
#include "game/app/SingletonObject.h"

namespace vorta
{

// Kept for the whole run. There is no language switch while the game runs.
class LocalizationManager final : public SingletonObject<LocalizationManager>
{
public:
    // The languages the game knows, in this order.
    static constexpr std::array<const char*, 4> AvaliableLanguages{"English", "German", "French", "Chinese"};
    // The fourth entry.
    static constexpr const char* DefaultLanguage = "Chinese";
    // The language of a first start, whatever the device says.
    static constexpr const char* FIRST_START_LANGUAGE = "English";
    // Resource folder and name stem of the text tables.
    static constexpr const char* LOCALIZATION_FOLDER = "Localization";
    static constexpr const char* TABLE_NAME = "LocalizationConfig";
    // A text table larger than this is refused unread (logged): the game then shows no texts, as for a
    // table that is not JSON. The shipped tables are a few kilobytes.
    static constexpr std::size_t MAX_TABLE_BYTES = 4u << 20;

    // The chosen language's name; the default until ReloadLocalizationSettings has run.
    static inline std::string SelectedLanguage = DefaultLanguage;

    // Chooses the language (the stored one, else English), stores it and loads its table.
    void ReloadLocalizationSettings();
    // The text of a key; empty text, and a warning naming the key, when the table has no text for it.
    std::string GetText(std::string_view key) const;
    // "CN" for Chinese, "EN" for every other language.
    static std::string GetLanFileSuffix();

    // Number of texts loaded.
    std::size_t TextCount() const { return m_LocalizationConfigs.Size(); }

private:
    // Replaces the map with the records of the table "Localization/<fileName>".
    static void LoadTable(orbis::OrderedMap<std::string>& map, const std::string& fileName);

    orbis::OrderedMap<std::string> m_LocalizationConfigs;
};

} // namespace vorta
