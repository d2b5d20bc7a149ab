// The save record and its file: a first start, older and damaged files, the JSON form, backups and autosave.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ostream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/time/DateTime.h"
#include "game/app/GameTypes.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerSaveFile.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

// Base fixture for the suites below. Manager() asks Instance() again on each call and no test
// keeps the pointer, so the same expression can be used before and after Restart().
class PersistenceTest : public PlayerEngineTest
{
protected:
    PlayerDataManager& Manager() { return *PlayerDataManager::Instance(); }
};

// No save or backup is written beforehand, so Initilaize() has to build the record itself, store
// it and report both events.
TEST_F(PersistenceTest, FirstStartWritesANewRecordAndReportsRegistThenLogin)
{
    Manager().Initilaize();

    ASSERT_TRUE(orbis::FileSystem::Exists(SavePath()));
    const orbis::JsonTree save = ReadSave();
    std::vector<std::string> members;
    for (const auto& [name, value] : save.items())
    {
        members.push_back(name);
    }
    // The vectors compare element by element, so this pins the order of the members in the file as
    // well as their names: an added, dropped, renamed or moved member fails.
    const std::vector<std::string> expected{
        "UserID",           "LevelSave",        "DramaSave",         "OrnamentSave",      "LastChangeLifeTime",
        "AnalysisCount",    "TotalPurchase",    "LastGetRewardTime", "LastDailyWindowJumpTime",
        "CurrencyData",     "InventoryItems",   "RegistTimeString",  "RegistTime",        "CanGetDailyReward",
        "IsJumpOnceDaily",  "DailyChallengeTime", "DailyLevels",     "DailyLevelIndex",   "PassDailyLevel",
        "Region"};
    EXPECT_EQ(members, expected);

    // Slot 0 holds lives, slot 1 coins and slot 2 gems, so a new player owns five lives and
    // nothing else.
    EXPECT_EQ(save["CurrencyData"], orbis::JsonTree::parse("[5,0,0]"));
    const std::vector<std::pair<std::string, int>> stock{{"Hint", 3},     {"AddTime", 0}, {"Shuffle", 3},
                                                         {"Undo", 3},     {"FullLife", 0}, {"Revive1", 0},
                                                         {"Revive2", 0},  {"Revive3", 0}};
    // This must stop the test on a mismatch, because the loop below indexes stock by position and
    // would run past its end if the save held more items.
    ASSERT_EQ(save["InventoryItems"].size(), stock.size());
    std::size_t position = 0;
    for (const auto& [name, item] : save["InventoryItems"].items())
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(name, stock[position].first);
        // The stored number is checked against the enum value that the item's own name maps to, so
        // key and type cannot drift apart.
        EXPECT_EQ(item["Type"], static_cast<int>(*NameToInventoryItemType(name)));
        EXPECT_EQ(item["Count"], stock[position].second);
        EXPECT_EQ(item["IsLocked"], true);
        ++position;
    }
    EXPECT_EQ(save["AnalysisCount"], 1);
    EXPECT_TRUE(save["DailyLevels"].is_null());
    // The start instant is stored in three forms: ticks here, ISO text in UTC for RegistTime, and
    // month/day/year text for RegistTimeString. All three must name 10:00:00 on 23 December 2026.
    EXPECT_EQ(save["LastChangeLifeTime"], TicksAt(START_UNIX));
    EXPECT_EQ(save["RegistTime"], "2026-12-23T10:00:00Z");
    EXPECT_EQ(save["RegistTimeString"], "12/23/2026 10:00:00");
    EXPECT_EQ(save["Region"], "US");
    EXPECT_EQ(save["LevelSave"], orbis::JsonTree::parse(R"({"CurrentIndex":0,"FailedCount":0,"TileStyle":0,"FinishedToturialIDs":[]})"));
    EXPECT_EQ(save["DramaSave"]["CurrentChapterID"], 1);
    EXPECT_EQ(save["OrnamentSave"]["CurrentChapter"], 1);

    const std::string userId = save["UserID"];
    // The four hyphens split the 36 characters into groups of 8, 4, 4, 4 and 12. The length is
    // asserted first, since the loop's positions mean something for that length only.
    ASSERT_EQ(userId.size(), 36u);
    for (std::size_t i = 0; i < userId.size(); ++i)
    {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // && binds tighter than ?:, so the whole "hex digit and not uppercase" test belongs to the
        // non-hyphen branch. The casts keep a negative char out of the ctype functions, where it
        // would be undefined behaviour.
        EXPECT_TRUE(hyphen ? userId[i] == '-' : std::isxdigit(static_cast<unsigned char>(userId[i])) &&
                                                    !std::isupper(static_cast<unsigned char>(userId[i])))
            << userId;
    }

    // Asserting the exact list first guarantees that Events()[1] exists and is the login event.
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"regist", "login"}));
    ASSERT_FALSE(Events()[1].Params.empty());
    EXPECT_EQ(Events()[1].Params.back(), "12/23/2026 10:00:00") << "login carries the registration time";
}

TEST_F(PersistenceTest, TwoNewRecordsHaveDifferentIdentities)
{
    // Both operands are default-constructed temporaries, so the identity has to come from building
    // a PlayerData and not from the manager's start-up.
    EXPECT_NE(PlayerData().UserID, PlayerData().UserID);
}

TEST_F(PersistenceTest, ASecondStartLoadsTheFileAndOnlyLogsIn)
{
    Manager().Initilaize();
    Manager().UpdateCurrency(CurrencyType::Coin, 120, "LevelWin");
    const std::string userId = Manager().GetUserID();

    // The coins were never saved explicitly: UpdateCurrency() has to have written them before this
    // restart. The expected event list covers the second start alone, so a second "regist" would
    // mean that the stored player was not recognised.
    Restart(START_UNIX + 60);
    Manager().Initilaize();

    EXPECT_EQ(Manager().GetUserID(), userId);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Coin), 120);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"login"});
}

// The parameter selects how the region is lacking; value 0 falls through both branches of the test
// and leaves the member out altogether.
class MissingRegionTest : public PersistenceTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(MissingRegionTest, TakesTheDeviceRegionAndTheNextWriteStoresIt)
{
    orbis::JsonTree save = orbis::JsonTree::parse(R"({"UserID":"old-player","CurrencyData":[3,40,7]})");
    if (GetParam() == 1)
    {
        save["Region"] = "";
    }
    else if (GetParam() == 2)
    {
        save["Region"] = nullptr;
    }
    WriteSave(save);
    // The override has to be in place before Initilaize(), which settles the region at load. From
    // "pt_BR.UTF-8" the expected region is the part between the underscore and the dot, "BR".
    orbis::DeviceInfo::SetLocaleOverride(std::string("pt_BR.UTF-8"));

    Manager().Initilaize();
    EXPECT_EQ(Manager().GetRegion(), "BR");
    EXPECT_EQ(Manager().GetUserID(), "old-player");

    // The stored region is checked after an explicit write, so the test does not depend on whether
    // loading alone updates the file.
    Manager().UpdatePlayerData();
    EXPECT_EQ(ReadSave()["Region"], "BR");
}

// 0: Region absent, 1: empty text, 2: null.
INSTANTIATE_TEST_SUITE_P(AbsentEmptyNull, MissingRegionTest, ::testing::Values(0, 1, 2),
    [](const auto& info) { return std::string(info.param == 0 ? "Absent" : info.param == 1 ? "Empty" : "Null"); });

// A stored region meets the device's locale at the next start.
struct StoredRegionCase
{
    // Becomes the last part of the test name, so it has to be unique within the suite and made of
    // characters that GoogleTest accepts there.
    const char* Name;
    const char* Stored;
    const char* Locale;
    // Expected both in memory after the load and in the file after the next write.
    const char* Expected;
};

// GoogleTest finds this overload through the namespace of the argument, so it must stay beside the
// type. Without it the parameter would be printed as raw bytes, which here are pointer values.
void PrintTo(const StoredRegionCase& c, std::ostream* os) { *os << c.Name; }

class StoredRegionTest : public PersistenceTest, public ::testing::WithParamInterface<StoredRegionCase>
{
};

// The device wins over the file when its locale names a region: stored "US" with zh_CN gives "CN".
// The plain "C" locale names none, so a stored "JP" must survive instead of being blanked.
TEST_P(StoredRegionTest, TheRegionFollowsTheDeviceWhenTheDeviceNamesOne)
{
    orbis::JsonTree save = orbis::JsonTree::parse(R"({"UserID":"old-player","CurrencyData":[3,40,7]})");
    save["Region"] = GetParam().Stored;
    WriteSave(save);
    orbis::DeviceInfo::SetLocaleOverride(std::string(GetParam().Locale));

    Manager().Initilaize();
    EXPECT_EQ(Manager().GetRegion(), GetParam().Expected);
    Manager().UpdatePlayerData();
    EXPECT_EQ(ReadSave()["Region"], GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, StoredRegionTest,
                         ::testing::Values(StoredRegionCase{"AChineseDeviceLeavesTheUnitedStates", "US", "zh_CN.UTF-8", "CN"},
                                           StoredRegionCase{"TheSameRegionStays", "CN", "zh_CN.UTF-8", "CN"},
                                           StoredRegionCase{"ALocaleWithoutARegionKeepsTheStoredOne", "JP", "C", "JP"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PersistenceTest, AnOlderFileWithoutDailyLevelsLoadsWithNewValuesForWhatItLacks)
{
    // "SomethingRemoved" matches no member and must be ignored, while the many members left out
    // here must fall back one by one. LevelSave shows that this also works inside a nested part:
    // CurrentIndex is read as 41 and the absent FailedCount becomes 0.
    WriteSave(orbis::JsonTree::parse(
        R"({"UserID":"u1","LevelSave":{"CurrentIndex":41},"CurrencyData":[2,1500,75],"Region":"DE",
            "SomethingRemoved":{"x":1},"DailyChallengeTime":0})"));

    Manager().Initilaize();
    const PlayerData& data = Manager().GetPlayerData();
    EXPECT_FALSE(data.DailyLevels.has_value());
    EXPECT_EQ(data.LevelSave.CurrentIndex, 41);
    EXPECT_EQ(data.LevelSave.FailedCount, 0);
    EXPECT_EQ(data.CurrencyData, (std::vector<int>{2, 1500, 75}));
    // The file has no InventoryItems at all, so the full starting stock of eight is expected, with
    // three hints.
    EXPECT_EQ(data.InventoryItems.Size(), 8u);
    EXPECT_EQ(data.InventoryItems.At("Hint").Count, 3);
    EXPECT_EQ(data.AnalysisCount, 1);
    EXPECT_EQ(data.DramaSave.CurrentChapterID, 1);
    // The UserID in the file marks a known player, so filling in absent members must not count as
    // a registration.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"login"});
}

TEST_F(PersistenceTest, DailyLevelsRoundTripThroughTheFile)
{
    PlayerData data;
    data.DailyLevels = std::vector<DailyLevelConfig>{{3, 4}, {1, 2}};
    const std::string text = orbis::Json::ToJson(data);
    // The search text has no spaces, so it pins the compact form as well as the member names
    // Level1 and Level2.
    EXPECT_NE(text.find(R"("DailyLevels":[{"Level1":3,"Level2":4},{"Level1":1,"Level2":2}])"), std::string::npos);
    PlayerData back;
    std::string reason;
    ASSERT_TRUE(PlayerSaveFile::TryRead(text, back, reason));
    EXPECT_EQ(back.DailyLevels, data.DailyLevels);
}

TEST_F(PersistenceTest, RegistTimeWrittenFromLocalTimeReadsBackAsTheSameInstantInUtc)
{
    // The zone has to stay in force while the Local value is converted. Shanghai is eight hours
    // ahead of UTC, so 18:30:15.250 becomes 10:30:15.25Z, with the trailing zero of the fraction
    // dropped.
    ScopedTimeZone zone("Asia/Shanghai");
    PlayerData data;
    data.RegistTime = orbis::DateTime(2026, 12, 23, 18, 30, 15, 250, orbis::DateTimeKind::Local);

    const std::string text = orbis::Json::ToJson(data);
    EXPECT_NE(text.find(R"("RegistTime":"2026-12-23T10:30:15.25Z")"), std::string::npos) << text;

    PlayerData back;
    std::string reason;
    ASSERT_TRUE(PlayerSaveFile::TryRead(text, back, reason));
    EXPECT_EQ(back.RegistTime.Kind(), orbis::DateTimeKind::Utc);
    // One side is Local and the other Utc, so this equality is about the instant and not the clock
    // reading. The hour and minute checks below then prove that the value read back is expressed
    // in UTC.
    EXPECT_EQ(back.RegistTime, data.RegistTime);
    EXPECT_EQ(back.RegistTime.Hour(), 10);
    EXPECT_EQ(back.RegistTime.Minute(), 30);
}

TEST_F(PersistenceTest, StringsKeepLineBreaksAndQuotesThroughTheFile)
{
    Manager().Initilaize();
    // Mixes the characters that JSON must escape: line feed, quote, tab, backslash and carriage
    // return.
    const std::string tricky = "line one\nline \"two\"\t\\ end\r";
    // The getter hands out the live record, so this changes memory only; UpdatePlayerData() is
    // what brings it to the file.
    Manager().GetLevelSave().FinishedToturialIDs.push_back(tricky);
    Manager().UpdatePlayerData();

    const std::string text = *ReadSaveText();
    EXPECT_EQ(text.find('\n'), std::string::npos) << "no raw line break in the file";
    // In the raw literal \n is a backslash followed by an n, so this looks for the escaped form,
    // whereas the check above looks for a real line feed.
    EXPECT_NE(text.find(R"(line one\nline \"two\"\t\\ end\r)"), std::string::npos) << text;

    PlayerData back;
    std::string reason;
    ASSERT_TRUE(PlayerSaveFile::TryRead(text, back, reason));
    ASSERT_EQ(back.LevelSave.FinishedToturialIDs.size(), 1u);
    EXPECT_EQ(back.LevelSave.FinishedToturialIDs[0], tricky);
}

// Three writes happen here, with 0, 10 and then 15 gems. The file must hold the last and the
// backup the one just before it.
TEST_F(PersistenceTest, EveryWriteKeepsThePreviousFileAsTheBackup)
{
    Manager().Initilaize();
    Manager().UpdateCurrency(CurrencyType::Gem, 10, "LevelWin");
    Manager().UpdateCurrency(CurrencyType::Gem, 5, "LevelWin");

    EXPECT_EQ(ReadSave()["CurrencyData"][2], 15);
    const std::optional<std::string> backup = orbis::FileSystem::ReadFile(BackupPath());
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(orbis::Json::Parse(*backup)["CurrencyData"][2], 10);
}

TEST_F(PersistenceTest, AMissingFileBesideABackupLoadsTheBackupAndPutsItBack)
{
    Manager().Initilaize();
    // Two updates leave 500 coins in the file and 300 in the backup. The rename below puts the 500
    // version over the older backup, so 500 after the restart proves that the newest state was
    // recovered.
    Manager().UpdateCurrency(CurrencyType::Coin, 300, "LevelWin");
    Manager().UpdateCurrency(CurrencyType::Coin, 200, "LevelWin");
    const std::string userId = Manager().GetUserID();
    // A crash between turning the file into the backup and writing the new one.
    ASSERT_TRUE(orbis::FileSystem::Rename(SavePath(), BackupPath()));

    Restart(START_UNIX);
    // Capturing starts just before the load, so the message found below can only come from this
    // start.
    orbis::LogCapture log;
    Manager().Initilaize();

    EXPECT_EQ(Manager().GetUserID(), userId);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Coin), 500);
    EXPECT_TRUE(log.Contains("is missing; loaded the backup"));
    // Read without any further update, so the load itself must have put the file back.
    EXPECT_EQ(ReadSave()["CurrencyData"][1], 500);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"login"}) << "not a new player";
}

struct BadSave
{
    const char* Name;
    // A std::string and not a char pointer, because one case contains a zero byte and the tests
    // compare the kept file with this text byte for byte.
    std::string Text;
};

void PrintTo(const BadSave& c, std::ostream* os) { *os << c.Name; }

class UnreadableSaveTest : public PersistenceTest, public ::testing::WithParamInterface<BadSave>
{
};

// A readable backup must beat an unreadable file: the player keeps identity and coins, the bad
// text is moved aside under a name of its own, and a good file takes its place.
TEST_P(UnreadableSaveTest, WithABackupTheGameGoesOnFromTheBackupAndKeepsTheBadFile)
{
    WriteSave(orbis::JsonTree::parse(R"({"UserID":"keeper","CurrencyData":[4,900,60]})"));
    // The good record is written through the normal path and then renamed, which makes it the
    // backup and leaves the save path free for the bad text.
    ASSERT_TRUE(orbis::FileSystem::Rename(SavePath(), BackupPath()));
    WriteSaveText(GetParam().Text);

    orbis::LogCapture log;
    Manager().Initilaize();

    EXPECT_EQ(Manager().GetUserID(), "keeper");
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Coin), 900);
    EXPECT_TRUE(log.Contains("could not be read")) << "the error is logged";
    // The name carries the UTC time of the load, taken from the test clock, which stands at the
    // start instant.
    const std::vector<std::string> aside = FilesStartingWith("ps.corrupt-20261223T100000Z");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(orbis::FileSystem::ReadFile(m_DataDir + "/" + aside[0]), GetParam().Text) << "kept byte for byte";
    EXPECT_EQ(ReadSave()["UserID"], "keeper") << "the file is whole again";
    EXPECT_EQ(EventNames(), std::vector<std::string>{"login"});

    // The game goes on, and the bad file never becomes the backup.
    Manager().UpdateCurrency(CurrencyType::Coin, 100, "LevelWin");
    // Coins go from 900 to 1000 to 1100, one write each, so the backup must hold 1000. A leftover
    // bad file in the rotation would show up here as a wrong or unparsable backup.
    Manager().UpdateCurrency(CurrencyType::Coin, 100, "LevelWin");
    EXPECT_EQ(ReadSave()["CurrencyData"][1], 1100);
    EXPECT_EQ(orbis::Json::Parse(*orbis::FileSystem::ReadFile(BackupPath()))["CurrencyData"][1], 1000);
}

// With nothing to fall back on, the player counts as new: the starting amounts are used and
// "regist" is reported again. The bad text must still be kept, since it is the one trace of
// earlier progress.
TEST_P(UnreadableSaveTest, WithoutABackupANewRecordStartsAndTheBadFileIsKept)
{
    WriteSaveText(GetParam().Text);

    orbis::LogCapture log;
    Manager().Initilaize();

    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 5);
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_TRUE(log.Contains("the game starts a new record"));
    const std::vector<std::string> aside = FilesStartingWith("ps.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(orbis::FileSystem::ReadFile(m_DataDir + "/" + aside[0]), GetParam().Text);
    EXPECT_EQ(ReadSave()["CurrencyData"], orbis::JsonTree::parse("[5,0,0]"));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"regist", "login"}));
}

// Each text runs through both tests above. BinaryNoise passes its length of 4 explicitly, because
// a string built from the bare literal would end at the leading zero byte. The objects near the
// end parse as JSON but are refused for lacking a non-empty text UserID, even when levels and
// currencies look fine. OnlyADeepNest also requires that 5000 nested arrays end in an ordinary
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Damaged, UnreadableSaveTest,
    ::testing::Values(BadSave{"Garbage", "this is not a save"}, BadSave{"Empty", ""},
                      BadSave{"Truncated", R"({"UserID":"keeper","CurrencyData":[4,9)"},
                      BadSave{"Array", "[1,2,3]"}, BadSave{"Null", "null"},
                      BadSave{"BinaryNoise", std::string("\x00\xff\x13{", 4)},
                      // JSON objects, but not saves: nothing in them says whose progress they are.
                      BadSave{"EmptyObject", "{}"},
                      BadSave{"OnlyADeepNest", R"({"a":)" + std::string(5000, '[') + std::string(5000, ']') + "}"},
                      BadSave{"OnlyAKeyWithANul", R"({"\u0000":1})"},
                      BadSave{"EverythingButTheIdentity", R"({"LevelSave":{"CurrentIndex":3},"CurrencyData":[1,2,3]})"},
                      BadSave{"IdentityNotAText", R"({"UserID":7,"CurrencyData":[1,2,3]})"},
                      BadSave{"EmptyIdentity", R"({"UserID":"","CurrencyData":[1,2,3]})"}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return std::string(info.param.Name); });

TEST_F(PersistenceTest, TwoBadFilesAreBothKeptAsideUnderDistinctNames)
{
    // The first text is written to the save path and renamed into the backup's place, then the
    // second fills the save path, so both candidates are unreadable.
    WriteSaveText("{broken backup");
    ASSERT_TRUE(orbis::FileSystem::Rename(SavePath(), BackupPath()));
    WriteSaveText("{broken file");

    Manager().Initilaize();

    EXPECT_EQ(FilesStartingWith("ps.corrupt-").size(), 1u);
    // The kept backup has its own prefix, which "ps.corrupt-" does not match, so the two counts
    // are independent and neither file can replace the other.
    EXPECT_EQ(FilesStartingWith("ps.bak.corrupt-").size(), 1u);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 5);
}

// Initilaize() is left out on purpose. Before loading, the manager does not hold this player's
// record, so a write at that point would replace the "precious" save with other data. Both calls
// must leave the file unchanged and log why.
TEST_F(PersistenceTest, NothingIsWrittenBeforeTheSaveIsLoaded)
{
    WriteSave(orbis::JsonTree::parse(R"({"UserID":"precious","CurrencyData":[1,2,3]})"));
    const std::string before = *ReadSaveText();

    orbis::LogCapture log;
    Manager().UpdatePlayerData();
    Manager().UpdateCurrency(CurrencyType::Coin, 10, "test");

    EXPECT_EQ(*ReadSaveText(), before);
    EXPECT_TRUE(log.Contains("not loaded yet"));
}

TEST_F(PersistenceTest, AutosaveWritesEverySixtySecondsWhileASceneStateIsCurrent)
{
    Manager().Initilaize();
    bool stateCurrent = true;
    // Captured by reference, so the later assignments to stateCurrent change what the manager sees
    // without installing a new callback.
    Manager().IsSceneStateCurrent = [&stateCurrent] { return stateCurrent; };

    Manager().GetLevelSave().FailedCount = 7;  // changed in place, not written
    RunSeconds(59.0);
    EXPECT_EQ(ReadSave()["LevelSave"]["FailedCount"], 0);
    // 59 seconds were too early; this brings the total to 60.5, just past the first autosave.
    RunSeconds(1.5);
    EXPECT_EQ(ReadSave()["LevelSave"]["FailedCount"], 7);

    // During a scene change (no current state) the autosave skips its write but keeps running.
    stateCurrent = false;
    Manager().GetLevelSave().FailedCount = 8;
    // The total is now 120.5 seconds, so the autosave due at 120 has come and gone without a
    // write. The value 8 stays in memory and reaches the file with the one due at 180, which the
    // next 60 seconds cover.
    RunSeconds(60.0);
    EXPECT_EQ(ReadSave()["LevelSave"]["FailedCount"], 7);
    stateCurrent = true;
    RunSeconds(60.0);
    EXPECT_EQ(ReadSave()["LevelSave"]["FailedCount"], 8);
}

// This test never sets IsSceneStateCurrent. After 61 seconds an autosave has come due, yet the
// file must still show the 0 from the first write.
TEST_F(PersistenceTest, WithoutASceneStateMachineStateTheAutosaveDoesNotWrite)
{
    Manager().Initilaize();
    Manager().GetLevelSave().FailedCount = 3;
    RunSeconds(61.0);
    EXPECT_EQ(ReadSave()["LevelSave"]["FailedCount"], 0);
}

// A save whose one member was damaged: of the wrong kind, or a value no player can have.
struct DamagedMember
{
    const char* Name;
    // Where the damaged value sits in the save, and what is put there.
    const char* Pointer;
    // A JSON tree and not a typed value, because many cases need a kind that the real member could
    // not hold, such as text in place of a number.
    orbis::JsonTree Damaged;
    // What the loaded record holds there, and the member the log names.
    orbis::JsonTree Loaded;
    // Searched for as a substring of the log, so a case may give just the member's path or the
    // full message with its range.
    const char* LoggedMember;
};

// ctest lists the case by its name.
inline void PrintTo(const DamagedMember& c, std::ostream* os)
{
    *os << c.Name;
}

class DamagedMemberTest : public PersistenceTest, public ::testing::WithParamInterface<DamagedMember>
{
};

TEST_P(DamagedMemberTest, IsRepairedAtLoadAndTheOriginalIsKeptAsideOnce)
{
    const DamagedMember& c = GetParam();
    // Every value in this base save is valid, so the one replaced through the pointer is the sole
    // reason for a repair.
    orbis::JsonTree save = orbis::JsonTree::parse(
        R"({"UserID":"keeper","LevelSave":{"CurrentIndex":40},"CurrencyData":[4,900,60],
            "InventoryItems":{"Hint":{"Type":1,"Count":2,"IsLocked":true}}})");
    save[orbis::JsonTree::json_pointer(c.Pointer)] = c.Damaged;
    const std::string original = orbis::Json::Dump(save);
    WriteSaveText(original);

    orbis::LogCapture log;
    Manager().Initilaize();

    EXPECT_EQ(Manager().GetUserID(), "keeper") << "the player's own save is loaded";
    // Turning the loaded record back into JSON lets the same pointer that placed the damage also
    // find the repaired value, whatever its type.
    EXPECT_EQ(orbis::Json::ToTree(Manager().GetPlayerData())[orbis::JsonTree::json_pointer(c.Pointer)], c.Loaded);
    EXPECT_TRUE(log.Contains(c.LoggedMember)) << "the log names the member";
    EXPECT_TRUE(log.Contains("Save file '" + SavePath() + "'")) << "the log names the file";
    EXPECT_TRUE(log.Contains("was repaired as it was loaded"));
    const std::vector<std::string> aside = FilesStartingWith("ps.repaired-20261223T100000Z");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(orbis::FileSystem::ReadFile(m_DataDir + "/" + aside[0]), original) << "kept byte for byte";

    // Two writes later the original is still there, and it never became the backup.
    Manager().UpdatePlayerData();
    Manager().UpdatePlayerData();
    EXPECT_EQ(orbis::FileSystem::ReadFile(m_DataDir + "/" + aside[0]), original);
    EXPECT_NE(orbis::FileSystem::ReadFile(BackupPath()), original);
    EXPECT_EQ(ReadSave()[orbis::JsonTree::json_pointer(c.Pointer)], c.Loaded) << "the repaired value is stored";

    // The repaired save loads cleanly: nothing more is kept aside.
    Restart(START_UNIX + 5);
    // A second capture, because the first one already holds the "was repaired" message of the
    // earlier load.
    orbis::LogCapture again;
    Manager().Initilaize();
    EXPECT_FALSE(again.Contains("was repaired"));
    // The clock has moved on five seconds, so another kept copy would get a different time in its
    // name. The short prefix matches any time and would count it as a second file.
    EXPECT_EQ(FilesStartingWith("ps.repaired-").size(), 1u);
}

// Builds 100003 amounts: the three valid ones of the base save followed by 100000 surplus numbers.
// After the repair the first three must remain and the rest be cut.
orbis::JsonTree ManyCurrencyAmounts()
{
    orbis::JsonTree amounts = orbis::JsonTree::array({4, 900, 60});
    for (int i = 0; i < 100000; ++i)
    {
        amounts.push_back(i);
    }
    return amounts;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, DamagedMemberTest,
    ::testing::Values(
        // Of the wrong kind: the member keeps a new player's value, unless a whole part can be read.
        DamagedMember{"IndexAsText", "/LevelSave/CurrentIndex", "5", 0, "PlayerData.LevelSave.CurrentIndex"},
        DamagedMember{"IndexWithAFraction", "/LevelSave/CurrentIndex", 5.5, 5, "PlayerData.LevelSave.CurrentIndex"},
        DamagedMember{"IndexBeyondInt", "/LevelSave/CurrentIndex", 1e20, 0, "PlayerData.LevelSave.CurrentIndex"},
        DamagedMember{"CurrenciesAsText", "/CurrencyData", "x", orbis::JsonTree::array({5, 0, 0}),
                      "PlayerData.CurrencyData"},
        DamagedMember{"CurrenciesAsObject", "/CurrencyData", orbis::JsonTree::object(),
                      orbis::JsonTree::array({5, 0, 0}), "PlayerData.CurrencyData"},
        DamagedMember{"CurrenciesNull", "/CurrencyData", nullptr, orbis::JsonTree::array({5, 0, 0}), "CurrencyData"},
        DamagedMember{"LevelSaveAsList", "/LevelSave", orbis::JsonTree::array({1, 2}),
                      orbis::Json::ToTree(LevelSave{}),
                      "PlayerData.LevelSave"},
        // Values no player can have: brought into their range.
        DamagedMember{"NegativeLives", "/CurrencyData/0", -2147483645, 0,
                      "CurrencyData[0] (lives) is -2147483645, outside 0..5; it becomes 0"},
        DamagedMember{"TooManyLives", "/CurrencyData/0", 6, 5, "CurrencyData[0] (lives) is 6"},
        DamagedMember{"CoinsBeyondAnyPrice", "/CurrencyData/1", 2147483647, 999999999,
                      "CurrencyData[1] (coins) is 2147483647, outside 0..999999999"},
        DamagedMember{"NegativeGems", "/CurrencyData/2", -3, 0, "CurrencyData[2] (gems) is -3"},
        DamagedMember{"IndexBeyondTheLastLevel", "/LevelSave/CurrentIndex", 121, 120,
                      "LevelSave.CurrentIndex is 121, outside 0..120; it becomes 120"},
        DamagedMember{"IndexBelowZero", "/LevelSave/CurrentIndex", -1, 0, "LevelSave.CurrentIndex is -1"},
        DamagedMember{"NegativeItemCount", "/InventoryItems/Hint/Count", -4, 0,
                      "InventoryItems[\"Hint\"].Count is -4"},
        DamagedMember{"TooManyCurrencyAmounts", "/CurrencyData", ManyCurrencyAmounts(),
                      orbis::JsonTree::array({4, 900, 60}), "CurrencyData holds 100003 currency amounts instead of 3"}),
    [](const ::testing::TestParamInfo<DamagedMember>& info) { return std::string(info.param.Name); });

// The amount that is present stays: [2] becomes {2, 0, 0}, not the {5, 0, 0} of a new player.
// Filling up to three slots matters for the update below, since gems live in slot 2.
TEST_F(PersistenceTest, AFileMissingCurrencySlotsIsRepairedWithNewPlayerAmounts)
{
    WriteSave(orbis::JsonTree::parse(R"({"UserID":"u","CurrencyData":[2]})"));
    orbis::LogCapture log;
    Manager().Initilaize();
    EXPECT_EQ(Manager().GetPlayerData().CurrencyData, (std::vector<int>{2, 0, 0}));
    EXPECT_TRUE(log.Contains("currency amounts instead of 3"));
    Manager().UpdateCurrency(CurrencyType::Gem, 4, "LevelWin");
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Gem), 4);
}

// No UpdatePlayerData() is called here, so each file check proves that the setter before it wrote
// on its own.
TEST_F(PersistenceTest, LevelDramaAndOrnamentSavesAreWrittenAtOnce)
{
    Manager().Initilaize();
    LevelSave level;
    level.CurrentIndex = 12;
    level.FailedCount = 2;
    Manager().UpdateLevelData(level);
    EXPECT_EQ(ReadSave()["LevelSave"]["CurrentIndex"], 12);

    orbis::OrderedMap<int> equipped{{"Hair", 2}, {"Dress", 1}};
    Manager().SetOrnamentSaveData_EquippedSlot(equipped);
    EXPECT_EQ(ReadSave()["OrnamentSave"]["EquippedSlots"], orbis::JsonTree::parse(R"({"Hair":2,"Dress":1})"));

    Manager().SetOrnamentSaveData_UnlockedOrnament({{"Hair", {0, 2}}});
    // Hair is passed again with a longer list. The result must hold 0, 2 and 3 once each, not the
    // old and new lists joined, and Dress must appear beside it.
    Manager().SetOrnamentSaveData_UnlockedOrnament({{"Dress", {1}}, {"Hair", {0, 2, 3}}});
    EXPECT_EQ(ReadSave()["OrnamentSave"]["UnlockedOrnaments"],
              orbis::JsonTree::parse(R"({"Hair":[0,2,3],"Dress":[1]})"));

    // Gives the last of the per-chapter members some content. The equipped and unlocked ones are
    // still filled from above, so the empty values expected after moving to chapter 3 show that
    // SetOrnamentSaveData_Chapter() clears them.
    Manager().GetOrnamentSavaData().SlotEquippedInTask = {"Hair"};
    Manager().SetOrnamentSaveData_Chapter(3);
    EXPECT_EQ(ReadSave()["OrnamentSave"],
              orbis::JsonTree::parse(
                  R"({"CurrentChapter":3,"EquippedSlots":{},"UnlockedOrnaments":{},"SlotEquippedInTask":[]})"));
}

} // namespace
} // namespace vorta::playertest
