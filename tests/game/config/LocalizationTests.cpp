// Choosing the language, loading its table, text lookups, and the shipped English and Chinese tables.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/StoredSettings.h"
#include "game/app/Constants.h"
#include "game/config/ConfigManager.h"
#include "game/config/LocalizationConfig.h"
#include "game/config/LocalizationManager.h"
#include "game/config/LocalizationText.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

// Tests that drive the manager through ReloadLocalizationSettings, after preparing what it will
// find: a locale, a stored language or a replaced table. ShippedTable goes round the manager and
// parses a table directly, so the rows can be checked one by one, duplicates included.
class LocalizationTest : public PlayerEngineTest
{
protected:
    LocalizationManager& Localization() { return *LocalizationManager::Instance(); }

    // A table that is not found is recorded as a failure and returned as an empty list. EXPECT is
    // used because the ASSERT macros return without a value and so do not compile in a function
    // that returns one.
    static std::vector<LocalizationConfig> ShippedTable(const std::string& suffix)
    {
        std::optional<std::string> text = orbis::Resources::LoadText("Localization/LocalizationConfig_" + suffix);
        EXPECT_TRUE(text.has_value()) << suffix;
        return text ? orbis::Json::FromJson<std::vector<LocalizationConfig>>(*text) : std::vector<LocalizationConfig>{};
    }
};

TEST_F(LocalizationTest, AFirstStartOnAFrenchDeviceRunsInEnglishAndStoresIt)
{
    // The locale has to be in place before the reload, which reads it when no language is stored.
    // French is detected and logged, yet the language chosen is English, not French with the
    // English table as for a stored "French".
    orbis::DeviceInfo::SetLocaleOverride(std::string("fr_FR.UTF-8"));
    orbis::LogCapture log;

    Localization().ReloadLocalizationSettings();

    EXPECT_TRUE(log.Contains("System language 'French' detected"));
    EXPECT_TRUE(log.Contains("LocalizationSettings: Active language is English"));
    EXPECT_EQ(LocalizationManager::SelectedLanguage, "English");
    EXPECT_EQ(LocalizationManager::GetLanFileSuffix(), "EN");
    EXPECT_EQ(Localization().GetText("Activity_Title"), "Daily Challenge");

    // Stored and saved at once: a fresh read of the settings file sees it.
    orbis::StoredSettings::Unload();
    EXPECT_EQ(orbis::StoredSettings::GetString(Constants::GAME_LANGUAGE), "English");
}

TEST_F(LocalizationTest, AStoredLanguageThatIsNotATextIsLoggedAndTheFirstStartLanguageUsed)
{
    // The settings are unloaded on both sides of the write, so the reload meets the number 5 from
    // the file and not a value still held in memory. The JSON itself is valid; only the type of
    // the value is wrong. The literal "language" has to stay equal to the key behind
    // Constants::GAME_LANGUAGE.
    orbis::StoredSettings::Unload();
    ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(orbis::StoredSettings::FilePath(), R"({"language":5})"));
    orbis::StoredSettings::Unload();
    orbis::LogCapture log;

    Localization().ReloadLocalizationSettings();

    EXPECT_TRUE(log.Contains("Stored settings key 'language' holds an int, not a string; its default is used"));
    EXPECT_EQ(LocalizationManager::SelectedLanguage, "English");
    EXPECT_EQ(Localization().GetText("Activity_Title"), "Daily Challenge");
    // Dropping the values in memory again makes the next read come from the file, which shows that
    // the reload replaced the 5 there with "English".
    orbis::StoredSettings::Unload();
    EXPECT_EQ(orbis::StoredSettings::GetString(Constants::GAME_LANGUAGE), "English") << "repaired on disk";
}

// A stored language name, the table suffix it has to lead to, and the text of Activity_Title in
// that table, which tells which table was really loaded.
struct StoredLanguage
{
    const char* Language;
    const char* Suffix;
    const char* TitleText;
};

void PrintTo(const StoredLanguage& c, std::ostream* os) { *os << c.Language; }

// LocalizationTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StoredLanguageTest : public LocalizationTest, public ::testing::WithParamInterface<StoredLanguage>
{
};

TEST_P(StoredLanguageTest, UsesTheStoredNameAndItsTable)
{
    const StoredLanguage& c = GetParam();
    // Stored before the reload, so the manager finds a language and has no need to ask the device.
    // The missing "System language" message below confirms that path was not taken.
    orbis::StoredSettings::SetString(Constants::GAME_LANGUAGE, c.Language);
    orbis::LogCapture log;

    Localization().ReloadLocalizationSettings();

    EXPECT_TRUE(log.Contains(std::string("Language cache '") + c.Language + "' detected"));
    EXPECT_FALSE(log.Contains("System language"));
    // The name is kept even when it has no table of its own: with "German" stored, the active
    // language is German while the suffix is EN.
    EXPECT_TRUE(log.Contains(std::string("LocalizationSettings: Active language is ") + c.Language));
    EXPECT_EQ(LocalizationManager::GetLanFileSuffix(), c.Suffix);
    EXPECT_EQ(Localization().GetText("Activity_Title"), c.TitleText);
}

// Only Chinese leads to the CN table. The last three rows fall back to EN, and "Klingon" shows
// that the stored name is not checked against a list of known languages.
INSTANTIATE_TEST_SUITE_P(Languages, StoredLanguageTest,
                         ::testing::Values(StoredLanguage{"Chinese", "CN", "每日挑战"},
                                           StoredLanguage{"English", "EN", "Daily Challenge"},
                                           StoredLanguage{"German", "EN", "Daily Challenge"},
                                           StoredLanguage{"French", "EN", "Daily Challenge"},
                                           StoredLanguage{"Klingon", "EN", "Daily Challenge"}),
                         [](const ::testing::TestParamInfo<StoredLanguage>& info) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must differ between the rows.
                             return std::string(info.param.Language);
                         });

TEST_F(LocalizationTest, AMissingKeyGivesEmptyTextAndAWarningNamingIt)
{
    Localization().ReloadLocalizationSettings();
    // The capture starts after the reload, so the single message counted below belongs to the
    // lookup and not to the loading.
    orbis::LogCapture log;
    EXPECT_EQ(Localization().GetText("No_Such_Key"), "");
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].Level, orbis::LogLevel::Warning);
    EXPECT_EQ(log.Messages()[0].Text, "Localization text No_Such_Key not found");
}

TEST_F(LocalizationTest, AMissingTableLeavesEveryLookupEmpty)
{
    // The shipped data path points to an empty folder only while the reload runs. It is set back
    // and the folder removed before the checks, which need just the captured log and the table in
    // memory.
    const std::string emptyAssets = MakeTempFolder("vorta-assets");
    orbis::Platform::SetShippedDataPath(emptyAssets);
    orbis::LogCapture log;
    Localization().ReloadLocalizationSettings();
    orbis::Platform::SetShippedDataPath("");
    std::filesystem::remove_all(emptyAssets);

    EXPECT_TRUE(log.Contains("Localization/LocalizationConfig_EN --> textAsset 为空 ！"));
    // A failed load leaves no entries, so the lookup after it takes the same path as any unknown
    // key: empty text and a warning.
    EXPECT_EQ(Localization().TextCount(), 0u);
    EXPECT_EQ(Localization().GetText("Activity_Title"), "");
    EXPECT_TRUE(log.Contains("Localization text Activity_Title not found"));
}

TEST_F(LocalizationTest, ATableThatDoesNotParseIsLoggedAndLeavesTheMapEmpty)
{
    // The array breaks off after the first member, so there is no complete row that could be taken
    // over. The override works on the EN table because that is the one a reload picks here with no
    // language stored.
    orbis::Resources::SetOverride("Localization/LocalizationConfig_EN", "[{\"KeyID\":\"A\",");
    orbis::LogCapture log;
    Localization().ReloadLocalizationSettings();
    EXPECT_TRUE(log.Contains("解析失败 ：Localization/LocalizationConfig_EN"));
    EXPECT_EQ(Localization().TextCount(), 0u);
}

TEST_F(LocalizationTest, ATableOverTheSizeLimitIsRefusedUnread)
{
    // The text alone is as long as the limit, and the 25 characters of JSON around it push the
    // table over. The JSON is well formed, so its size is the only reason to refuse it.
    const std::string huge = R"([{"KeyID":"A","Text":")" + std::string(LocalizationManager::MAX_TABLE_BYTES, 'x') + "\"}]";
    orbis::Resources::SetOverride("Localization/LocalizationConfig_EN", huge);
    orbis::LogCapture log;
    Localization().ReloadLocalizationSettings();
    // The limit is written out as a number here, while the table above is built from
    // MAX_TABLE_BYTES; a change of the constant has to be repeated in this message.
    EXPECT_TRUE(log.Contains("Text table Localization/LocalizationConfig_EN holds " + std::to_string(huge.size()) +
                             " bytes, more than the 4194304 any language needs; it is not read"));
    EXPECT_EQ(Localization().TextCount(), 0u);
}

TEST_F(LocalizationTest, ADuplicateKeyKeepsTheFirstText)
{
    // One table for two rules: "Hello" appears twice with different texts, and "Empty" is present
    // but has no text.
    orbis::Resources::SetOverride("Localization/LocalizationConfig_EN",
                                  R"([{"KeyID":"Hello","Text":"Hi"},{"KeyID":"Hello","Text":"Yo"},{"KeyID":"Empty","Text":""}])");
    orbis::LogCapture log;
    Localization().ReloadLocalizationSettings();
    EXPECT_EQ(Localization().GetText("Hello"), "Hi");
    EXPECT_TRUE(log.Contains("second text for key 'Hello'"));
    EXPECT_EQ(Localization().GetText("Empty"), "");
    EXPECT_TRUE(log.Contains("Localization text Empty not found")) << "a key without text is a missing text";
}

TEST_F(LocalizationTest, ALocalizationTextShowsTheTextOfItsKey)
{
    // With Chinese stored, the expected text can come only from the CN table, so the component is
    // shown to follow the active language.
    orbis::StoredSettings::SetString(Constants::GAME_LANGUAGE, "Chinese");
    Localization().ReloadLocalizationSettings();
    auto& text = orbis::SceneObject::Create("Title").AddComponent<LocalizationText>();
    text.LocalizationKey = "Not_Enough_Gem";
    text.TextType = TextType::Note;
    EXPECT_EQ(text.Localize(), "钻石不足！");
}

// Every key the game looks up so far: by code, and through the economy tables.
std::set<std::string> KeysTheGameUses()
{
    // Keys used directly by code are listed by hand. A new one has to be added here, or the test
    // of the shipped tables will not notice that its text is missing.
    std::set<std::string> keys{"Not_Enough_Gem",   "Not_Enough_Life",  "No_ADS_TEMP",      "Store_Is_Not_Open",
                               "Activity_Tip",     "Activity_Desc",    "Activity_Win",     "Activity_Fail",
                               "Activity_Roll",    "Activity_Continue", "Activity_Title",  "Activity_Info",
                               "Activity_Play",    "Activity_Succeed", "Activity_Lose1",   "Activity_Lose2",
                               "Activity_Lose3",   "Activity_Lose4",   "Full",             "Activity_Button",
                               "Activity_League",  "Activity_LeagueDesc", "Activity_You",  "DailyReward_Button",
                               "DailyReward_Title", "DailyReward_Desc", "DailyReward_Claim", "Chapter_Number",
                               "HowToPlay_NeedCoins_Title", "HowToPlay_NeedCoins"};
    for (const char* region : {"US", "BR", "GB", "DE", "PH", "FR", "ES", "IT", "IN", "JP", "CN"})
    {
        keys.insert(std::string("Region_") + region);
    }
    // The economy keys come from the config tables themselves, so a new currency or consumable is
    // covered without a change here. Initialize has to run before the configs are read.
    ConfigManager& configs = *ConfigManager::Instance();
    configs.Initialize();
    for (const auto& [id, config] : configs.GetCurrencyConfigs())
    {
        keys.insert(config->NameKey);
        keys.insert(config->DescKey);
    }
    for (const auto& [id, config] : configs.GetConsumableConfigs())
    {
        keys.insert(config->NameKey);
        keys.insert(config->DescKey);
    }
    return keys;
}

// True when the UTF-8 text holds a character of the CJK blocks.
bool HasChinese(const std::string& text)
{
    // Writing i + 2 < size() instead of i < size() - 2 matters for texts shorter than two bytes,
    // where the unsigned subtraction would wrap round to a huge number.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Lead bytes E3 to E9 begin the three-byte characters U+3000 to U+9FFF. 每 (U+6BCF) is E6
        // AF 8F and counts; the full-width ！ (U+FF01) starts with EF and does not. Continuation
        // bytes lie between 80 and BF, so they are never taken for a lead byte. Japanese kana fall
        // into the range too.
        if (lead >= 0xE3 && lead <= 0xE9)
        {
            return true;
        }
    }
    return false;
}

TEST_F(LocalizationTest, TheShippedTablesHaveTheSameKeysAndATextForEveryKeyTheGameUses)
{
    const std::vector<LocalizationConfig> english = ShippedTable("EN");
    const std::vector<LocalizationConfig> chinese = ShippedTable("CN");
    std::vector<std::string> englishKeys;
    std::vector<std::string> chineseKeys;
    for (const auto& row : english)
    {
        englishKeys.push_back(row.KeyID);
        EXPECT_FALSE(row.Text.empty()) << row.KeyID;
    }
    for (const auto& row : chinese)
    {
        chineseKeys.push_back(row.KeyID);
        // Catches a row whose English text was copied over untranslated, and an empty one as well.
        EXPECT_TRUE(HasChinese(row.Text)) << row.KeyID << ": " << row.Text;
    }
    // Lists are compared, not sets, so both tables must hold their keys in the same order. It also
    // lets the duplicate check below look at the English keys alone.
    EXPECT_EQ(englishKeys, chineseKeys);
    EXPECT_EQ(std::set<std::string>(englishKeys.begin(), englishKeys.end()).size(), englishKeys.size())
        << "no key twice";

    const std::set<std::string> present(englishKeys.begin(), englishKeys.end());
    for (const std::string& key : KeysTheGameUses())
    {
        EXPECT_TRUE(present.count(key) == 1) << "missing text for " << key;
    }
}

TEST_F(LocalizationTest, FormattedTextsCarryTheirPlaceholderInBothLanguages)
{
    for (const char* suffix : {"EN", "CN"})
    {
        for (const LocalizationConfig& row : ShippedTable(suffix))
        {
            // The keys whose text has a value put into it. The comparison below works both ways: a
            // listed key without {0} fails, and so does an unlisted key that has it. A new text
            // with a placeholder must therefore be added here.
            const bool formatted = row.KeyID == "Activity_Desc" || row.KeyID == "Activity_Win" ||
                                   row.KeyID == "Activity_Roll" || row.KeyID == "Activity_Board" ||
                                   row.KeyID == "Task_ChapterGift" || row.KeyID == "Chapter_Number" ||
                                   row.KeyID == "HowToPlay_NeedCoins";
            EXPECT_EQ(row.Text.find("{0}") != std::string::npos, formatted) << suffix << " " << row.KeyID;
            // The coins a quest still needs and what a won level pays.
            EXPECT_EQ(row.Text.find("{1}") != std::string::npos, row.KeyID == "HowToPlay_NeedCoins")
                << suffix << " " << row.KeyID;
        }
    }
}

} // namespace
} // namespace vorta::playertest
