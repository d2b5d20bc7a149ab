/*
 * Settles the game's language from the stored settings, loads that language's text table into a
 * map and answers lookups by key from it. ReloadLocalizationSettings has to run before GetText,
 * because the map starts empty. The static language name drives both the punctuation face and the
 * table's file suffix, so it is settled before either is used.
 */
#include "game/config/LocalizationManager.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/StoredSettings.h"
#include "engine/text/FontFamily.h"
#include "game/app/Constants.h"
#include "game/config/LocalizationConfig.h"

namespace vorta
{

void LocalizationManager::ReloadLocalizationSettings()
{
    if (orbis::StoredSettings::HasKey(Constants::GAME_LANGUAGE))
    {
        SelectedLanguage = orbis::StoredSettings::GetString(Constants::GAME_LANGUAGE, FIRST_START_LANGUAGE);
        orbis::Log::Info("Language cache '" + SelectedLanguage + "' detected");
    }
    else
    {
        orbis::Log::Info("System language '" + orbis::DeviceInfo::SystemLanguageName() + "' detected");
        SelectedLanguage = FIRST_START_LANGUAGE;
    }
    // Written back in both cases, so after a first start the key exists and the next run takes the
    // stored branch.
    orbis::StoredSettings::SetString(Constants::GAME_LANGUAGE, SelectedLanguage);
    orbis::StoredSettings::Save();
    orbis::Log::Info("LocalizationSettings: Active language is " + SelectedLanguage);
    // Chinese text takes its quotation marks, ellipsis and dash from the Chinese face.
    orbis::FontFamily::SetCjkPunctuation(SelectedLanguage == "Chinese");
    // The suffix follows SelectedLanguage: "Chinese" loads LocalizationConfig_CN, while "German"
    // loads LocalizationConfig_EN.
    LoadTable(m_LocalizationConfigs, std::string(TABLE_NAME) + "_" + GetLanFileSuffix());
}

std::string LocalizationManager::GetText(std::string_view key) const
{
    const std::string* text = m_LocalizationConfigs.Find(key);
    // A row whose text is blank counts as missing, just like an absent key.
    if (text == nullptr || text->empty())
    {
        orbis::Log::Warning("Localization text " + std::string(key) + " not found");
        return {};
    }
    return *text;
}

std::string LocalizationManager::GetLanFileSuffix() { return SelectedLanguage == "Chinese" ? "CN" : "EN"; }

void LocalizationManager::LoadTable(orbis::OrderedMap<std::string>& map, const std::string& fileName)
{
    // Emptied before anything can fail, so an early return leaves no texts instead of those of an
    // earlier load.
    map = orbis::OrderedMap<std::string>();
    const std::string path = std::string(LOCALIZATION_FOLDER) + "/" + fileName;
    std::optional<std::string> text = orbis::Resources::LoadText(path);
    if (!text)
    {
        orbis::Log::Error(path + " --> textAsset 为空 ！");
        return;
    }
    // Checked before parsing, so an oversized text costs no parse; exactly 4194304 bytes (4 << 20)
    // still pass.
    if (text->size() > MAX_TABLE_BYTES)
    {
        orbis::Log::Error("Text table " + path + " holds " + std::to_string(text->size()) + " bytes, more than the " +
                          std::to_string(MAX_TABLE_BYTES) + " any language needs; it is not read");
        return;
    }
    std::optional<orbis::JsonTree> tree = orbis::Json::TryParse(*text);
    if (!tree || !tree->is_array())
    {
        orbis::Log::Error("解析失败 ：" + path);
        return;
    }
    std::vector<LocalizationConfig> records;
    orbis::Json::FromTreeInto(*tree, records);
    map.Reserve(records.size());
    for (LocalizationConfig& record : records)
    {
        // Of two texts with one key the first stays, so a pasted duplicate row cannot replace a checked text.
        const std::string key = record.KeyID;
        // TryAdd refuses a key already present. The warning below needs the key, which is why it
        // is held in its own variable.
        if (!map.TryAdd(key, std::move(record.Text)))
        {
            orbis::Log::Warning(path + " has a second text for key '" + key + "'; the first one is kept");
        }
    }
}

} // namespace vorta
