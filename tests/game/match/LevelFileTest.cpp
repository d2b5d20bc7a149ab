// Level files: the JSON form, the cache of main levels and the challenge boards.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/match/TileLevelInfo.h"

using namespace vorta;

namespace
{
// Tests below edit this text by searching for "Width":8 and "LevelID":7 written without spaces. If
// that spelling changes, find returns npos and replace throws.
const char* LEVEL_7 =
    R"({"ConfigType":1,"LevelID":7,"Width":8,"Height":10,"Depth":2,"BackCardType":2,"BackCardPos":3,)"
    R"("Cells":[{"X":0,"Y":0,"Z":0,"Ele":1},{"X":2,"Y":0,"Z":0,"Ele":103}],)"
    R"("Eles":[{"GroupID":1,"Items":[{"ID":4,"Ratio":1}]}]})";

class LevelFileTest : public ::testing::Test
{
protected:
    // The cache is static and outlives a test, so it is emptied before and after each one.
    // Otherwise a level read from an override here could be handed to a later test.
    void SetUp() override { TileLevelInfo::ResetCacheForTests(); }
    void TearDown() override
    {
        orbis::Resources::ClearOverrides();
        TileLevelInfo::ResetCacheForTests();
    }
    // As a fixture member it captures for the whole test, including messages logged before the
    // first check.
    orbis::LogCapture m_Log;
};
} // namespace

TEST_F(LevelFileTest, AMainLevelIsReadOnceAndSharedAfterwards)
{
    orbis::Resources::SetOverride("LevelInfo/7", LEVEL_7);
    auto first = TileLevelInfo::GetTileLevelInfo(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LevelID, 7);
    EXPECT_EQ(first->Width, 8);
    EXPECT_EQ(first->BackCardType, 2);
    ASSERT_EQ(first->Cells.size(), 2u);
    EXPECT_EQ(first->Cells[1].Ele, 103);
    ASSERT_EQ(first->Eles.size(), 1u);
    EXPECT_EQ(first->Eles[0].Items[0].ID, 4);

    // A changed file is not read again: the cached record is handed out.
    orbis::Resources::SetOverride(
        "LevelInfo/7",
        std::string(LEVEL_7).replace(std::string(LEVEL_7).find("\"Width\":8"), 9, "\"Width\":9"));
    // The same pointer and the old width of 8, not 9, both show that the changed text was not
    // read.
    auto second = TileLevelInfo::GetTileLevelInfo(7);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(second->Width, 8);
    EXPECT_TRUE(TileLevelInfo::IsInitialize);
    // Two requests for one level leave a single record in the cache.
    EXPECT_EQ(TileLevelInfo::Data->size(), 1u);
}

TEST_F(LevelFileTest, AMainLevelWhoseIdDiffersFromItsNumberIsRefusedButReadsAsAChallengeBoard)
{
    std::string wrong = LEVEL_7;
    // Eleven is the length of the searched text, so the ID is swapped and the rest of the record
    // stays valid.
    wrong.replace(wrong.find("\"LevelID\":7"), 11, "\"LevelID\":8");
    // The same text goes under both paths: main levels are read from LevelInfo, challenge boards
    // from LevelInfo1.
    orbis::Resources::SetOverride("LevelInfo/7", wrong);
    orbis::Resources::SetOverride("LevelInfo1/7", wrong);

    EXPECT_EQ(TileLevelInfo::GetTileLevelInfo(7), nullptr);
    EXPECT_TRUE(m_Log.Contains("levelInfo.LevelID != levelId7"));
    // A refused level leaves no entry in the cache, not even an empty one. This is what lets the
    // next request read the file again.
    EXPECT_EQ(TileLevelInfo::Data->count(7), 0u);

    // Each later request reads the file again: once it is fixed, the level is there.
    orbis::Resources::SetOverride("LevelInfo/7", LEVEL_7);
    auto fixed = TileLevelInfo::GetTileLevelInfo(7);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->LevelID, 7);

    // Challenge boards have no ID check and are read afresh each time.
    auto board = TileLevelInfo::GetActivityLevel(7);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->LevelID, 8);
    // The first board is still held here, so a newly read one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(TileLevelInfo::GetActivityLevel(7).get(), board.get());
}

TEST_F(LevelFileTest, MissingAndBrokenFilesLeaveTheLevelWithoutARecord)
{
    // No override is set for these numbers, so the lookup finds no text. Both loaders log the
    // number and return null instead of throwing.
    EXPECT_EQ(TileLevelInfo::GetTileLevelInfo(905), nullptr);
    EXPECT_TRUE(m_Log.Contains("levelText == null !!! 905"));
    EXPECT_EQ(TileLevelInfo::GetActivityLevel(906), nullptr);
    EXPECT_TRUE(m_Log.Contains("levelText == null !!! 906"));

    // Here the text exists but stops inside the array, so the parser is what fails.
    orbis::Resources::SetOverride("LevelInfo/909", "{\"ConfigType\":1, \"Cells\": [");
    EXPECT_EQ(TileLevelInfo::GetTileLevelInfo(909), nullptr);
    EXPECT_TRUE(m_Log.Contains("Invalid JSON string"));
    // This is valid JSON that describes no object. It must end as a missing record too, not as a
    // level full of start values.
    orbis::Resources::SetOverride("LevelInfo/910", "null");
    EXPECT_EQ(TileLevelInfo::GetTileLevelInfo(910), nullptr);
    // None of the failed reads above may leave anything in the cache.
    EXPECT_TRUE(TileLevelInfo::Data->empty());
}

TEST_F(LevelFileTest, AFileLaidOutOverManyLinesWithTabsParsesAsItsOneLineForm)
{
    // Both kinds of line ending and tabs stand between the tokens, one tab even within a cell, so
    // each has to be skipped wherever it appears.
    const std::string laidOut =
        "{\r\n\t\"ConfigType\": 1,\n\t\"LevelID\": 7,\n\t\"Width\": 8,\n\t\"Height\": 10,\n"
        "\t\"Depth\": 2,\n\t\"BackCardType\": 2,\n\t\"BackCardPos\": 3,\n\t\"Cells\": [\n"
        "\t\t{\"X\": 0, \"Y\": 0, \"Z\": 0, \"Ele\": 1},\r\n\t\t{\"X\": 2,\t\"Y\": 0, \"Z\": 0, "
        "\"Ele\": 103}\n\t],\n\t\"Eles\": [{\"GroupID\": 1,\n\"Items\": [{\"ID\": 4, \"Ratio\": "
        "1}]}]\n}\n";
    auto a = TileLevelInfo::Parse(laidOut, "laid out");
    auto b = TileLevelInfo::Parse(LEVEL_7, "one line");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Writing both records back to JSON compares them as a whole, so the test need not list the
    // members.
    EXPECT_EQ(orbis::Json::ToJson(*a), orbis::Json::ToJson(*b));
    // Line breaks inside a string are removed as well, as the file format says.
    auto named = TileLevelInfo::Parse("{\"LevelID\"\n:\n3}", "split member");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->LevelID, 3);
}

TEST_F(LevelFileTest, AbsentMembersKeepTheirStartValuesAndUnknownOnesAreIgnored)
{
    // Comment is a member the record does not know, and the one cell gives X alone, so start
    // values are checked on the level and on a nested cell.
    auto info = TileLevelInfo::Parse(R"({"LevelID":3,"Width":4,"Height":4,"Comment":"x","Cells":[{"X":1}]})",
                                     "sparse");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ConfigType, 0);
    EXPECT_EQ(info->BackCardType, 0);
    EXPECT_EQ(info->BackCardPos, 0);
    EXPECT_TRUE(info->Eles.empty());
    ASSERT_EQ(info->Cells.size(), 1u);
    EXPECT_EQ(info->Cells[0].X, 1);
    EXPECT_EQ(info->Cells[0].Y, 0);
    EXPECT_EQ(info->Cells[0].Ele, 0);
}

TEST_F(LevelFileTest, TheShippedMainLevelsAllReadWithMatchingIds)
{
    // No overrides are set, so this reads the real level files. An ID that differs from its number
    // already gives null, so the first assertion catches that as well as a missing or broken file
    // and stops at that level.
    for (int level = 1; level <= 120; ++level)
    {
        auto info = TileLevelInfo::GetTileLevelInfo(level);
        ASSERT_NE(info, nullptr) << "level " << level;
        EXPECT_EQ(info->LevelID, level);
        EXPECT_FALSE(info->Cells.empty()) << "level " << level;
    }
}
