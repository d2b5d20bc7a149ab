// Story and dress-up content no player can reach is made consistent with the tables as the save is read.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerSaveFile.h"
#include "game/player/SaveContentRepair.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

// Two chapters: chapter 1 has Q1, Q2 (after Q1) and Q3 (after Q1 and Q2); chapter 2 has R1. Chapter 1's
// wardrobe: hair 1 and 2 free, 3 and 4 for gems (the story itself puts 4 on); a top 1 free, 3 for gems.
SaveContentRepair Tables()
{
    SaveContentRepair tables;
    // The two quest maps describe the same story from both sides and must agree: a quest listed
    // under a chapter here needs an entry in Quests naming that chapter, followed by its
    // prerequisites.
    tables.ChapterQuests = {{1, {"Q1", "Q2", "Q3"}}, {2, {"R1"}}};
    tables.Quests = {{"Q1", {1, {}}}, {"Q2", {1, {"Q1"}}}, {"Q3", {1, {"Q1", "Q2"}}}, {"R1", {2, {}}}};
    // Pairs are option and gem price, with 0 for free. An option absent from the list, such as
    // Hair 9, counts as unknown rather than locked.
    tables.Options[1]["Hair"] = {{1, 0}, {2, 0}, {3, 20}, {4, 30}};
    tables.Options[1]["Top"] = {{1, 0}, {3, 25}};
    tables.Options[2]["Dress"] = {{1, 0}};
    // What a slot falls back to when a locked option is taken off: Hair 3 without an unlock
    // becomes Hair 1.
    tables.InitSlots = {{1, {{"Hair", 1}, {"Top", 1}}}, {2, {{"Dress", 1}}}};
    // Exempts Hair 4 from the price check, so it may be worn without an unlock although it costs
    // 30 gems.
    tables.StoryGiven = {{"Hair", 4}};
    return tables;
}

// One save and the outcome of loading it. Rows with a null Logged are the counterweight: they hold
// unusual but reachable content, and the test fails if the repair touches it.
struct ImpossibleContent
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* Name;
    // The save's story and dress-up members.
    const char* Saved;
    // The record member that is repaired and what it must hold afterwards.
    const char* Member;
    const char* Field;
    // JSON text, parsed before the comparison, so spacing and the order of object keys don't
    // matter, but the order of array elements does.
    const char* Expected;
    // A phrase of the log line; none when the content is possible and must stay as it is.
    const char* Logged;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would print the raw bytes of the pointers.
void PrintTo(const ImpossibleContent& c, std::ostream* os) { *os << c.Name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from PlayerEngineTest.
class SaveContentRepairTest : public PlayerEngineTest, public ::testing::WithParamInterface<ImpossibleContent>
{
protected:
    PlayerSaveFile File() const
    {
        PlayerSaveFile file(SavePath());
        // The lambda owns its copy of the tables, because the hook runs during Load, after this
        // function has returned.
        file.SetContentRepair(
            [tables = Tables()](PlayerData& record, const std::string& path) { return tables.Repair(record, path); });
        return file;
    }
};

TEST_P(SaveContentRepairTest, IsMadeConsistentWithTheTablesLoggedAndTheOriginalKeptAsideOnce)
{
    const ImpossibleContent& c = GetParam();
    // Saved is a run of members without outer braces, which are added here. The text is kept to
    // compare with the copy set aside.
    const std::string text = std::string(R"({"UserID":"keeper",)") + c.Saved + "}";
    WriteSaveText(text);

    orbis::LogCapture log;
    PlayerData record;
    PlayerSaveFile file = File();
    // A repaired save still counts as read from the main file; the repair must not send the load
    // to the backup or to a new record.
    ASSERT_EQ(file.Load(record), PlayerSaveFile::LoadSource::File);

    // Going through JSON lets a row name the member to check by string, whatever its type in the
    // record.
    const orbis::JsonTree loaded = orbis::Json::Parse(orbis::Json::ToJson(record));
    EXPECT_EQ(loaded[c.Member][c.Field], orbis::JsonTree::parse(c.Expected));
    const bool impossible = c.Logged != nullptr;
    EXPECT_EQ(file.RepairedOnLoad(), impossible);
    if (impossible)
    {
        EXPECT_TRUE(log.Contains(c.Logged));
    }
    // Loaded again before anything is written: the original is not copied a second time.
    PlayerData again;
    // A new object on the unchanged folder, so it meets the same impossible content again and
    // can't rely on anything the first one remembered.
    PlayerSaveFile second = File();
    second.Load(again);
    EXPECT_EQ(FilesStartingWith("ps.repaired-").size(), impossible ? 1u : 0u);
    if (impossible)
    {
        // The copy must hold the bytes as they were before the repair, not the record written out
        // again.
        EXPECT_EQ(orbis::FileSystem::ReadFile(m_DataDir + "/" + FilesStartingWith("ps.repaired-")[0]), text);
    }
}

// Quests are judged in list order against those kept so far: in Q1, Q3 the second needs Q2 and is
// dropped. Of the chapters 1, 1, 7, -2 only the first 1 stays, though just the duplicate's log
// line is checked. The end flag is cleared in chapter 1 while Q2 and Q3 are open, but stays in
// chapter 2, where R1 is the only quest.
INSTANTIATE_TEST_SUITE_P(
    Story, SaveContentRepairTest,
    ::testing::Values(
        ImpossibleContent{"QuestFinishedTwice", R"("DramaSave":{"CurrentChapterID":1,"CurrentFinishedQuest":["Q1","Q1"]})",
                          "DramaSave", "CurrentFinishedQuest", R"(["Q1"])", "Q1 is finished twice"},
        ImpossibleContent{"UnknownQuest", R"("DramaSave":{"CurrentChapterID":1,"CurrentFinishedQuest":["Q1","X9"]})",
                          "DramaSave", "CurrentFinishedQuest", R"(["Q1"])", "X9 is not in the quest table"},
        ImpossibleContent{"QuestOfAnotherChapter",
                          R"("DramaSave":{"CurrentChapterID":1,"CurrentFinishedQuest":["R1","Q1"]})", "DramaSave",
                          "CurrentFinishedQuest", R"(["Q1"])", "R1 belongs to chapter 2"},
        ImpossibleContent{"PrerequisiteNotFinished",
                          R"("DramaSave":{"CurrentChapterID":1,"CurrentFinishedQuest":["Q1","Q3"]})", "DramaSave",
                          "CurrentFinishedQuest", R"(["Q1"])", "Q3 is finished before its prerequisite Q2"},
        ImpossibleContent{"QuestsInTheOrderTheyCanBeFinished",
                          R"("DramaSave":{"CurrentChapterID":1,"CurrentFinishedQuest":["Q1","Q2","Q3"]})",
                          "DramaSave", "CurrentFinishedQuest", R"(["Q1","Q2","Q3"])", nullptr},
        ImpossibleContent{"FinishedChaptersRepeatedUnknownOrNegative",
                          R"("DramaSave":{"CurrentChapterID":2,"FinishedChapters":[1,1,7,-2]})", "DramaSave",
                          "FinishedChapters", "[1]", "entry 1 is listed again"},
        ImpossibleContent{"EndPlayedWithQuestsOpen",
                          R"("DramaSave":{"CurrentChapterID":1,"CurrentFinishedQuest":["Q1"],"IsActionOnEndTriggered":true})",
                          "DramaSave", "IsActionOnEndTriggered", "false", "has quests open"},
        ImpossibleContent{"EndPlayedWithEveryQuestDone",
                          R"("DramaSave":{"CurrentChapterID":2,"CurrentFinishedQuest":["R1"],"IsActionOnEndTriggered":true})",
                          "DramaSave", "IsActionOnEndTriggered", "true", nullptr}),
    [](const ::testing::TestParamInfo<ImpossibleContent>& info) { return std::string(info.param.Name); });

// A known but locked option returns to the slot's initial one, while an unknown slot or option is
// removed: Hair 9 leaves no Hair entry instead of Hair 1. The value -1 means an emptied slot and
// is kept. An unknown chapter, 9 here, becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Dress, SaveContentRepairTest,
    ::testing::Values(
        ImpossibleContent{"LockedPaidOptionWorn", R"("OrnamentSave":{"CurrentChapter":1,"EquippedSlots":{"Hair":3,"Top":1}})",
                          "OrnamentSave", "EquippedSlots", R"({"Hair":1,"Top":1})", "Hair option 3 costs gems and is locked"},
        ImpossibleContent{"UnlockedPaidOptionWorn",
                          R"("OrnamentSave":{"CurrentChapter":1,"EquippedSlots":{"Hair":3},"UnlockedOrnaments":{"Hair":[3]}})",
                          "OrnamentSave", "EquippedSlots", R"({"Hair":3})", nullptr},
        ImpossibleContent{"SlotTheStoryTookOff", R"("OrnamentSave":{"CurrentChapter":1,"EquippedSlots":{"Hair":-1,"Top":1}})",
                          "OrnamentSave", "EquippedSlots", R"({"Hair":-1,"Top":1})", nullptr},
        ImpossibleContent{"PaidOptionTheStoryPutOn", R"("OrnamentSave":{"CurrentChapter":1,"EquippedSlots":{"Hair":4}})",
                          "OrnamentSave", "EquippedSlots", R"({"Hair":4})", nullptr},
        ImpossibleContent{"UnknownSlotAndOptionWorn",
                          R"("OrnamentSave":{"CurrentChapter":1,"EquippedSlots":{"Wig":2,"Hair":9,"Top":1}})",
                          "OrnamentSave", "EquippedSlots", R"({"Top":1})", "Wig option 2 is not an option"},
        ImpossibleContent{"UnknownOptionUnlocked",
                          R"("OrnamentSave":{"CurrentChapter":1,"UnlockedOrnaments":{"Hair":[3,12],"Wig":[1]}})",
                          "OrnamentSave", "UnlockedOrnaments", R"({"Hair":[3]})", "Hair option 12 is not an option"},
        ImpossibleContent{"OptionUnlockedThreeTimes",
                          R"("OrnamentSave":{"CurrentChapter":1,"UnlockedOrnaments":{"Hair":[3,3,3]}})", "OrnamentSave",
                          "UnlockedOrnaments", R"({"Hair":[3]})", "Hair option 3 is unlocked again"},
        ImpossibleContent{"SlotChosenInTwoQuestsListedTwice",
                          R"("OrnamentSave":{"CurrentChapter":1,"SlotEquippedInTask":["Hair","Hair","Cape"]})",
                          "OrnamentSave", "SlotEquippedInTask", R"(["Hair"])", "entry Hair is listed again"},
        ImpossibleContent{"ChapterThatDoesNotExist",
                          R"("OrnamentSave":{"CurrentChapter":9,"EquippedSlots":{"Hair":3},"UnlockedOrnaments":{"Hair":[3]}})",
                          "OrnamentSave", "CurrentChapter", "1", "CurrentChapter 9 is not a chapter"}),
    [](const ::testing::TestParamInfo<ImpossibleContent>& info) { return std::string(info.param.Name); });

TEST_F(PlayerEngineTest, AHugeSlotMapIsCutToTheCapAndLogged)
{
    std::string slots;
    constexpr int ENTRIES = 100000;
    for (int i = 0; i < ENTRIES; ++i)
    {
        // Builds "S0":1,"S1":1 and so on; only the first entry goes without a leading comma, since
        // the Hair entry written before them ends with one.
        slots += (i == 0 ? "\"" : ",\"") + std::string("S") + std::to_string(i) + "\":1";
    }
    WriteSaveText(R"({"UserID":"keeper","OrnamentSave":{"CurrentChapter":1,"EquippedSlots":{"Hair":2,)" + slots + "}}}");
    orbis::LogCapture log;
    PlayerData record;
    PlayerSaveFile file(SavePath());
    // The hook is set by hand because File() belongs to the parameterized fixture.
    file.SetContentRepair(
        [tables = Tables()](PlayerData& loaded, const std::string& path) { return tables.Repair(loaded, path); });
    ASSERT_EQ(file.Load(record), PlayerSaveFile::LoadSource::File);
    // The 100000 generated slots plus Hair make 100001, so the count logged is the one before the
    // cut.
    EXPECT_TRUE(log.Contains("EquippedSlots holds 100001 entries, more than the 256"));
    // Hair 2 is free and must survive the cut. The S names are not slots in the tables, so none of
    // them may remain, not even those that fit under the cap.
    EXPECT_EQ(orbis::Json::Parse(orbis::Json::ToJson(record.OrnamentSave))["EquippedSlots"],
              orbis::JsonTree::parse(R"({"Hair":2})"));
}

} // namespace
} // namespace vorta::playertest
