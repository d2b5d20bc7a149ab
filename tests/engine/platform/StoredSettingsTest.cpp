/*
 * Tests a typed key-value store that is kept in memory and written as one JSON object to
 * settings.json in the current data folder. The file is loaded on first access after Unload,
 * changes stay in memory until Save, a quit notification or a change of data folder, and Unload
 * drops the ones not yet written. Many tests therefore write the file, call Unload and then use a
 * getter or HasKey to force a fresh load. Damaged or oversized files are moved aside, while single
 * unusable values cost just that key.
 */
#include "engine/platform/StoredSettings.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <ostream>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "tests/engine/platform/TempFolder.h"

namespace orbis::platformtest
{
namespace
{

// GoogleTest builds a new fixture for each test, so each one starts with its own empty data folder
// and with no settings in memory.
class StoredSettingsTest : public ::testing::Test
{
protected:
    // Reads the bytes on disk and bypasses the store, so a test can tell a saved value from one
    // that exists only in memory.
    std::string SettingsText() const { return m_Data.Folder().Read("settings.json"); }
    std::vector<std::string> Files() const { return FileSystem::ListFiles(m_Data.Folder().Path()); }

    // Installs the folder as the data path on construction. On destruction it unloads the settings
    // first and then clears the path, so pending changes of one test do not reach the next.
    DataFolderScope m_Data;
};

TEST_F(StoredSettingsTest, MissingKeysGiveTheDefaults)
{
    EXPECT_EQ(StoredSettings::GetInt("sound", 1), 1);
    EXPECT_EQ(StoredSettings::GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(StoredSettings::GetString("language", "English"), "English");
    EXPECT_FALSE(StoredSettings::HasKey("sound"));
}

// No conversion takes place between types: the int 0 under "sound" is neither the float 0 nor the
// text "0", and the getter of another type returns the caller's default.
TEST_F(StoredSettingsTest, ValuesAreReadOnlyByTheirOwnType)
{
    StoredSettings::SetInt("sound", 0);
    StoredSettings::SetFloat("volume", 0.5f);
    StoredSettings::SetString("language", "Chinese");
    EXPECT_EQ(StoredSettings::GetInt("sound", 1), 0);
    EXPECT_EQ(StoredSettings::GetFloat("sound", 9.0f), 9.0f);
    EXPECT_EQ(StoredSettings::GetString("sound", "x"), "x");
    EXPECT_EQ(StoredSettings::GetInt("volume", 7), 7);
    EXPECT_EQ(StoredSettings::GetInt("language", 7), 7);
    // A key changes type when set with another type.
    StoredSettings::SetString("sound", "on");
    EXPECT_EQ(StoredSettings::GetInt("sound", 1), 1);
    EXPECT_EQ(StoredSettings::GetString("sound"), "on");
}

TEST_F(StoredSettingsTest, SavedValuesPersistAcrossReloads)
{
    StoredSettings::SetString("language", "English");
    StoredSettings::SetInt("music", 0);
    // 0.1f has no exact binary form. It must be written as the short 0.1 and still read back as
    // the identical float, which the exact comparison after the reload checks.
    StoredSettings::SetFloat("ratio", 0.1f);
    // Text that is itself JSON stays a string: its quotes are escaped in the file and it is not
    // nested as an object.
    StoredSettings::SetString("leaderboard", R"({"datas":[{"Region":"US","Score":100}]})");
    ASSERT_TRUE(StoredSettings::Save());
    // The comparison is on exact text, so it also fixes the compact layout and the order of keys,
    // which is the order in which they were set.
    EXPECT_EQ(
        SettingsText(),
        R"({"language":"English","music":0,"ratio":0.1,"leaderboard":"{\"datas\":[{\"Region\":\"US\",\"Score\":100}]}"})");

    // Without this the getters would answer from memory and the file would not be tested at all.
    StoredSettings::Unload();
    EXPECT_EQ(StoredSettings::GetString("language"), "English");
    EXPECT_EQ(StoredSettings::GetInt("music", 1), 0);
    EXPECT_EQ(StoredSettings::GetFloat("ratio"), 0.1f);
    EXPECT_EQ(StoredSettings::GetString("leaderboard"), R"({"datas":[{"Region":"US","Score":100}]})");
}

TEST_F(StoredSettingsTest, UnsavedChangesAreNotOnDisk)
{
    StoredSettings::SetInt("sound", 0);
    EXPECT_FALSE(FileSystem::Exists(StoredSettings::FilePath()));
    // Unload discards and does not save; the key is gone afterwards because no file was ever
    // written.
    StoredSettings::Unload();
    EXPECT_FALSE(StoredSettings::HasKey("sound"));
}

TEST_F(StoredSettingsTest, DeletionsPersist)
{
    StoredSettings::SetInt("a", 1);
    StoredSettings::SetInt("b", 2);
    StoredSettings::SetInt("c", 3);
    StoredSettings::Save();
    StoredSettings::DeleteKey("b");
    StoredSettings::Save();
    // The remaining keys keep their order when one between them is deleted.
    EXPECT_EQ(SettingsText(), R"({"a":1,"c":3})");
    StoredSettings::DeleteAll();
    StoredSettings::Save();
    // After DeleteAll a save writes an empty object, which loads as valid settings; an empty file
    // would be treated as corrupt.
    EXPECT_EQ(SettingsText(), "{}");
    StoredSettings::Unload();
    EXPECT_FALSE(StoredSettings::HasKey("a"));
}

TEST_F(StoredSettingsTest, QuittingSavesTheSettings)
{
    Application::Reset();
    StoredSettings::SetString("language", "Chinese");
    // Save is not called here: the quit notification alone has to write the pending change.
    Application::NotifyQuit();
    EXPECT_EQ(SettingsText(), R"({"language":"Chinese"})");
    Application::Reset();
}

TEST_F(StoredSettingsTest, ACorruptFileIsKeptAsideAndTheSettingsStartEmpty)
{
    // A file cut off in the middle, two valid JSON values that are not objects, and an empty file.
    // All four take the same path, as the root must be an object.
    const char* broken[] = {"{\"language\":\"Eng", "[1,2,3]", "\"text\"", ""};
    for (const char* text : broken)
    {
        m_Data.Folder().Write("settings.json", text);
        StoredSettings::Unload();
        LogCapture log;
        // This first access after Unload loads the file, so the log and the renamed file can be
        // checked only after it.
        EXPECT_FALSE(StoredSettings::HasKey("language")) << text;
        EXPECT_TRUE(
            log.Contains("Stored settings file '" + StoredSettings::FilePath() + "' is not a JSON object"))
            << text;
        EXPECT_TRUE(log.Contains("starting with empty settings"));

        auto files = Files();
        // Exactly one file means that the broken one was moved and not copied; settings.json
        // itself is gone until the next save.
        ASSERT_EQ(files.size(), 1u) << text;
        EXPECT_EQ(files[0].rfind("settings.json.bad-", 0), 0u) << files[0];
        EXPECT_EQ(m_Data.Folder().Read(files[0]), text);
        // Removed so that the next pass again finds a single file.
        std::filesystem::remove(m_Data.Folder().File(files[0]));
    }
    // The next save writes a good file again.
    StoredSettings::SetInt("sound", 1);
    ASSERT_TRUE(StoredSettings::Save());
    EXPECT_EQ(SettingsText(), R"({"sound":1})");
}

// Files far larger than any settings the game stores are kept aside unread, like a broken one.
TEST_F(StoredSettingsTest, AFileOverTheSizeOrKeyLimitIsKeptAsideUnread)
{
    std::string manyKeys = "{";
    // Counting from 0 up to and including the limit gives one key too many: with a limit of 1000
    // the keys run from k0 to k1000, which makes 1001. The text is only about 8,900 bytes long, so
    // the key limit is reached and not the byte limit.
    for (std::size_t k = 0; k <= StoredSettings::MAX_KEYS; ++k)
    {
        manyKeys += (k == 0 ? "\"k" : ",\"k") + std::to_string(k) + "\":1";
    }
    manyKeys += "}";
    // The value alone fills the byte limit of 65536, and the 15 bytes of key, quotes and braces
    // push the file over it. It is valid JSON with a single key, so only its size can be the
    // reason for refusing it.
    const std::string huge = "{\"language\":\"" + std::string(StoredSettings::MAX_FILE_BYTES, 'x') + "\"}";
    const std::pair<std::string, std::string> cases[] = {
        {manyKeys, "holds 1001 keys, more than the 1000 settings ever need"},
        {huge, "holds " + std::to_string(huge.size()) + " bytes, more than the 65536 settings ever need"},
    };
    for (const auto& [text, fault] : cases)
    {
        m_Data.Folder().Write("settings.json", text);
        StoredSettings::Unload();
        LogCapture log;
        // Each file would supply one of these two keys if it were loaded, k0 or language.
        EXPECT_FALSE(StoredSettings::HasKey("k0"));
        EXPECT_FALSE(StoredSettings::HasKey("language"));
        EXPECT_TRUE(log.Contains("Stored settings file '" + StoredSettings::FilePath() + "' " + fault)) << fault;
        auto files = Files();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].rfind("settings.json.bad-", 0), 0u) << files[0];
        EXPECT_EQ(m_Data.Folder().Read(files[0]).size(), text.size());
        std::filesystem::remove(m_Data.Folder().File(files[0]));
    }
}

// Both files are normally set aside within the same second, so a name built from the time alone
// would repeat and the second file would overwrite the first.
TEST_F(StoredSettingsTest, TwoCorruptFilesInOneSecondAreBothKept)
{
    for (int i = 0; i < 2; ++i)
    {
        m_Data.Folder().Write("settings.json", "not json " + std::to_string(i));
        StoredSettings::Unload();
        // Called for its side effect: it loads the broken file, which moves it aside before the
        // next pass writes a new one.
        StoredSettings::HasKey("x");
    }
    EXPECT_EQ(Files().size(), 2u);
}

// A boolean, a list and 4294967296 (2 to the power 32, too large for an int) cannot be stored as
// settings. Each is skipped with its own log line, which gives the count of 3, and the valid keys
// around them survive.
TEST_F(StoredSettingsTest, ValuesOfOtherKindsAreSkippedAndTheRestIsKept)
{
    m_Data.Folder().Write("settings.json",
                          R"({"flag":true,"list":[1],"big":4294967296,"sound":0,"name":"x","r":2.5})");
    LogCapture log;
    EXPECT_EQ(StoredSettings::GetInt("sound", 1), 0);
    EXPECT_EQ(StoredSettings::GetString("name"), "x");
    EXPECT_EQ(StoredSettings::GetFloat("r"), 2.5f);
    EXPECT_FALSE(StoredSettings::HasKey("flag"));
    EXPECT_FALSE(StoredSettings::HasKey("list"));
    EXPECT_FALSE(StoredSettings::HasKey("big"));
    EXPECT_EQ(log.Count("is ignored"), 3);
}

TEST_F(StoredSettingsTest, SettingsFollowTheDataFolder)
{
    StoredSettings::SetString("language", "German"); // not saved yet
    TempFolder other;
    Platform::SetDataPath(other.Path());
    // The old folder got its pending change; the new folder has its own (empty) settings.
    EXPECT_FALSE(StoredSettings::HasKey("language"));
    // SettingsText still reads the fixture's folder, the old one, so this shows that the unsaved
    // change was written where it belonged and not into the new folder.
    EXPECT_EQ(SettingsText(), R"({"language":"German"})");
    StoredSettings::SetInt("sound", 0);
    StoredSettings::Save();

    // Switching back loads the first folder again; "sound" was saved in the other one and must not
    // appear here.
    Platform::SetDataPath(m_Data.Folder().Path());
    EXPECT_EQ(StoredSettings::GetString("language"), "German");
    EXPECT_FALSE(StoredSettings::HasKey("sound"));
}

// The folder is deleted at the end of the inner block while a change for it is still pending. The
// later switch must neither carry the value over to the new folder nor log a failed write.
TEST_F(StoredSettingsTest, PendingChangesForARemovedFolderAreDropped)
{
    {
        TempFolder gone;
        Platform::SetDataPath(gone.Path());
        StoredSettings::SetInt("sound", 0);
    }
    LogCapture log;
    Platform::SetDataPath(m_Data.Folder().Path());
    EXPECT_FALSE(StoredSettings::HasKey("sound"));
    EXPECT_TRUE(log.Messages().empty());
}

// A stored value read by the getter of another type, or a number no int holds.
struct WrongKindCase
{
    const char* Name;
    // The complete content of settings.json for the case, not a path.
    const char* File;
    // Which getter reads "key": 'i' GetInt, 'f' GetFloat, 's' GetString.
    char Getter;
    // A part of the expected log line; it must occur exactly once.
    const char* Logged;
};

// ctest lists the case by its name.
inline void PrintTo(const WrongKindCase& c, std::ostream* os)
{
    *os << c.Name;
}

class WrongKindTest : public StoredSettingsTest, public ::testing::WithParamInterface<WrongKindCase>
{
};

TEST_P(WrongKindTest, IsLoggedAndTheDefaultIsUsed)
{
    const WrongKindCase& c = GetParam();
    m_Data.Folder().Write("settings.json", c.File);
    LogCapture log;
    switch (c.Getter)
    {
    case 'i':
        // The same read is made twice on purpose: the default must come back both times, but the
        // message may be logged just once, so a setting read over and over does not flood the log.
        EXPECT_EQ(StoredSettings::GetInt("key", 7), 7);
        EXPECT_EQ(StoredSettings::GetInt("key", 7), 7);
        break;
    case 'f':
        EXPECT_EQ(StoredSettings::GetFloat("key", 0.5f), 0.5f);
        EXPECT_EQ(StoredSettings::GetFloat("key", 0.5f), 0.5f);
        break;
    default:
        EXPECT_EQ(StoredSettings::GetString("key", "English"), "English");
        EXPECT_EQ(StoredSettings::GetString("key", "English"), "English");
        break;
    }
    EXPECT_EQ(log.Count(c.Logged), 1) << "one line per key, naming it";
    EXPECT_TRUE(log.Contains("'key'"));
}

// AboveInt and BelowInt lie one step outside the int limits of 2147483647 and -2147483648.
// LargestUnsigned needs all 64 bits and must be logged as written, not as -1. The case names
// become part of the test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, WrongKindTest,
    ::testing::Values(WrongKindCase{"IntReadAsString", R"({"key":5})", 's', "holds an int, not a string"},
                      WrongKindCase{"StringReadAsInt", R"({"key":"1"})", 'i', "holds a string, not an int"},
                      WrongKindCase{"FloatReadAsInt", R"({"key":1.5})", 'i', "holds a float, not an int"},
                      WrongKindCase{"StringReadAsFloat", R"({"key":"x"})", 'f', "holds a string, not a float"},
                      WrongKindCase{"LargestUnsigned", R"({"key":18446744073709551615})", 'i',
                                    "holds the number 18446744073709551615, which does not fit an int"},
                      WrongKindCase{"AboveInt", R"({"key":2147483648})", 'i', "which does not fit an int"},
                      WrongKindCase{"BelowInt", R"({"key":-2147483649})", 'i', "which does not fit an int"}),
    [](const ::testing::TestParamInfo<WrongKindCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace orbis::platformtest
