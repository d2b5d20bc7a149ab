// Reading and writing level files.
#include "game/match/solver/SolverLevel.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace vorta::solver
{
namespace
{

// These tests cover how level text becomes a SolverLevel and back: reading members, tolerating
// layout and gaps, refusing broken text with a reason, and writing. This one-line text is the
// shared sample that several of them parse or compare with. It holds one cell dealt from group 1
// and one with the fixed picture 4, stored as 104.
const char* ONE_LINE = R"({"ConfigType":2,"LevelID":7,"Width":16,"Height":20,"Depth":3,"BackCardType":1,)"
                       R"("BackCardPos":20,"Cells":[{"X":0,"Y":0,"Z":0,"Ele":1},{"X":1,"Y":1,"Z":1,"Ele":104}],)"
                       R"("Eles":[{"GroupID":1,"Items":[{"ID":4,"Ratio":3},{"ID":5,"Ratio":6}]}]})";

TEST(SolverLevel, ReadsEveryMember)
{
    const auto level = SolverLevel::Parse(ONE_LINE);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->ConfigType, 2);
    EXPECT_EQ(level->LevelID, 7);
    EXPECT_EQ(level->Width, 16);
    EXPECT_EQ(level->Height, 20);
    EXPECT_EQ(level->Depth, 3);
    EXPECT_EQ(level->BackCardType, 1);
    EXPECT_EQ(level->BackCardPos, 20);
    ASSERT_EQ(level->Cells.size(), 2u);
    // The second element is compared, here and for the group items, so reading only the first
    // would not pass.
    EXPECT_EQ(level->Cells[1], (SolverLevelCell{1, 1, 1, 104}));
    ASSERT_EQ(level->Eles.size(), 1u);
    EXPECT_EQ(level->Eles[0].Items[1], (SolverLevelEleItem{5, 6}));
    EXPECT_TRUE(level->HasGroups());
}

TEST(SolverLevel, ManyLinesWithTabsReadAsTheOneLineForm)
{
    const std::string spread = "{\n\t\"ConfigType\": 2,\r\n\t\"LevelID\":\t7,\n\"Width\":16,\"Height\":20,\"Depth\":3,"
                               "\"BackCardType\":1,\"BackCardPos\":20,\n\t\"Cells\": [\n\t\t{\"X\":0,\"Y\":0,\"Z\":0,"
                               "\"Ele\":1},\n\t\t{\"X\":1,\"Y\":1,\"Z\":1,\"Ele\":104}\n\t],\n\t\"Eles\":[{\"GroupID\":1,"
                               "\"Items\":[{\"ID\":4,\"Ratio\":3},{\"ID\":5,\"Ratio\":6}]}]\n}\n";
    // Two failed parses would also compare equal; that the one-line form really parses is
    // established by the test before this one.
    EXPECT_EQ(SolverLevel::Parse(spread), SolverLevel::Parse(ONE_LINE));
}

TEST(SolverLevel, AbsentMembersReadAsZeroAndUnknownMembersAreIgnored)
{
    const auto level = SolverLevel::Parse(R"({"ConfigType":1,"Width":4,"Height":4,"Comment":"x","Cells":[{"X":2}]})");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->BackCardType, 0);
    EXPECT_EQ(level->BackCardPos, 0);
    // Height 4 less position 0 would put row 0 inside the area, so it is the type of 0 alone that
    // switches it off.
    EXPECT_FALSE(level->IsBackCardRow(0)) << "no back-card area without a back-card type";
    EXPECT_EQ(level->Cells[0], (SolverLevelCell{2, 0, 0, 0}));
    EXPECT_TRUE(level->Eles.empty());
}

TEST(SolverLevel, BackCardRowsLieAtOrBelowHeightLessPos)
{
    SolverLevel level;
    level.BackCardType = 3;
    level.Height = 20;
    level.BackCardPos = 18;
    // 20 less 18 gives 2, so rows 0 to 2 belong to the area and row 3 is the first outside it.
    EXPECT_TRUE(level.IsBackCardRow(0));
    EXPECT_TRUE(level.IsBackCardRow(2));
    EXPECT_FALSE(level.IsBackCardRow(3));
}

TEST(SolverLevel, BrokenTextIsRefusedWithAReason)
{
    // Each text breaks one rule and is paired with the exact reason. A fraction such as 1.5 is
    // refused rather than cut to 1, and 99999999999 is a whole number but too large for a 32-bit
    // int.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"ConfigType\":1,", "Invalid JSON string"},
        {"[1,2]", "the text is not a JSON object"},
        {R"({"ConfigType":"one"})", "member ConfigType is not an integer"},
        {R"({"Cells":{"X":1}})", "member Cells is not an array"},
        {R"({"Cells":[{"X":1.5}]})", "member X is not an integer"},
        {R"({"Eles":[{"GroupID":1,"Items":[3]}]})", "a group item is not an object"},
        {R"({"Width":99999999999})", "member Width is out of range"},
    };
    for (const auto& [text, reason] : cases)
    {
        // A fresh capture for every case keeps an earlier case's log lines from satisfying this
        // one.
        orbis::LogCapture log;
        std::string error;
        EXPECT_FALSE(SolverLevel::Parse(text, &error).has_value()) << text;
        EXPECT_EQ(error, reason) << text;
        // The reason must reach both the caller and the log.
        EXPECT_TRUE(log.Contains(reason)) << text;
    }
}

TEST(SolverLevel, WrittenTextReadsBackTheSame)
{
    auto level = SolverLevel::Parse(ONE_LINE);
    ASSERT_TRUE(level.has_value());
    const std::string text = level->ToJsonText();
    EXPECT_NE(text.find('\n'), std::string::npos) << "the written form is spread over lines";
    EXPECT_EQ(SolverLevel::Parse(text), level);

    // A level with no cells or groups must survive the round trip as well.
    SolverLevel empty;
    EXPECT_EQ(SolverLevel::Parse(empty.ToJsonText()), empty);
}

TEST(SolverLevel, AMissingFileIsReported)
{
    orbis::LogCapture log;
    // No error string is passed here, so the path has to show up in the log.
    EXPECT_FALSE(SolverLevel::LoadFile("/nonexistent/level/1.txt").has_value());
    EXPECT_TRUE(log.Contains("/nonexistent/level/1.txt"));
}

} // namespace
} // namespace vorta::solver
