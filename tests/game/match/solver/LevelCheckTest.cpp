/*
 * Hands level files to LevelCheck as text and checks the problems it reports. Each case overrides
 * the resource of level 901, runs CheckMainLevel, and expects either a solved level without
 * problems or a given phrase among the problems. Most broken files come from one good level with a
 * small replacement, so that each shows one kind of mistake. Overrides are set through static
 * calls and outlast a single test, so they are cleared after use. A separate test covers a level
 * number without a file and a challenge table with a bad entry.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "game/match/solver/LevelCheck.h"

using namespace vorta::solver;

namespace
{

// Six tiles side by side: two triples, nothing covered.
const char* GOOD = R"({"ConfigType":1,"LevelID":901,"Width":12,"Height":2,
  "Cells":[{"X":0,"Y":0,"Z":0,"Ele":101},{"X":2,"Y":0,"Z":0,"Ele":101},{"X":4,"Y":0,"Z":0,"Ele":101},
           {"X":6,"Y":0,"Z":0,"Ele":102},{"X":8,"Y":0,"Z":0,"Ele":102},{"X":10,"Y":0,"Z":0,"Ele":102}]})";

// A null Problem marks a file that must pass; otherwise it is a part of the message that has to
// appear.
struct Case
{
    const char* Name;
    std::string Text;
    const char* Problem;
};

// GoogleTest finds this function by the argument type and prints the short name in place of the
// whole value.
void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

// Only the first match is replaced, and the searched text must occur: otherwise find returns npos
// and replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

class LevelCheckCases : public ::testing::TestWithParam<Case>
{
protected:
    // This runs after every case, even when an assertion ended it early, so no case sees the text
    // of the one before.
    void TearDown() override { orbis::Resources::ClearOverrides(); }
};

} // namespace

TEST_P(LevelCheckCases, ReportsTheProblemOfTheFile)
{
    const Case& c = GetParam();
    orbis::Resources::SetOverride("LevelInfo/901", c.Text);
    LevelCheckReport report = LevelCheck::CheckMainLevel(901);
    if (c.Problem == nullptr)
    {
        EXPECT_TRUE(report.Ok()) << (report.Problems.empty() ? "" : report.Problems.front());
        EXPECT_EQ(report.Verdict, SolveStatus::Solved);
        return;
    }
    ASSERT_FALSE(report.Ok()) << c.Name;
    // A broken file may report several problems, so the phrase may be in any of them and the order
    // does not matter.
    bool found = false;
    for (const auto& p : report.Problems)
        found = found || p.find(c.Problem) != std::string::npos;
    EXPECT_TRUE(found) << c.Name << ": got '" << report.Problems.front() << "'";
}

// The closing bracket in the ele_100 search text picks the last cell, while the
// picture_outside_set text meets the first one, where code 140 means picture 40. In
// group_counts_do_not_fit the last three cells join group 5, which asks for four tiles of picture
// 3.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelCheckCases,
    ::testing::Values(
        Case{"good", GOOD, nullptr},
        Case{"not_json", "{\"ConfigType\":1,", "not a level the game can read"},
        Case{"wrong_level_id", Replace(GOOD, "\"LevelID\":901", "\"LevelID\":902"), "LevelID is 902, the file name says 901"},
        Case{"ele_100", Replace(GOOD, "\"Ele\":102}]", "\"Ele\":100}]"), "has Ele 100"},
        Case{"duplicate_cell", Replace(GOOD, "{\"X\":2,\"Y\":0", "{\"X\":0,\"Y\":0"), "two cells at 0_0_0"},
        Case{"picture_outside_set", Replace(GOOD, "\"Ele\":101}", "\"Ele\":140}"), "fixed picture 40 is outside"},
        // A group of three tiles asked to show four of one picture.
        Case{"group_counts_do_not_fit",
             Replace(Replace(GOOD, "\"Ele\":102},{\"X\":8,\"Y\":0,\"Z\":0,\"Ele\":102},{\"X\":10,\"Y\":0,\"Z\":0,\"Ele\":102}]",
                             "\"Ele\":5},{\"X\":8,\"Y\":0,\"Z\":0,\"Ele\":5},{\"X\":10,\"Y\":0,\"Z\":0,\"Ele\":5}]"),
                     "]}", "],\"Eles\":[{\"GroupID\":5,\"Items\":[{\"ID\":3,\"Ratio\":4}]}]}"),
             "cannot be dealt"},
        // Seven different pictures and nothing else: the holder fills up.
        Case{"unsolvable",
             R"({"ConfigType":1,"LevelID":901,"Width":14,"Height":2,"Cells":[
                {"X":0,"Y":0,"Z":0,"Ele":101},{"X":2,"Y":0,"Z":0,"Ele":102},{"X":4,"Y":0,"Z":0,"Ele":103},
                {"X":6,"Y":0,"Z":0,"Ele":104},{"X":8,"Y":0,"Z":0,"Ele":105},{"X":10,"Y":0,"Z":0,"Ele":106},
                {"X":12,"Y":0,"Z":0,"Ele":107}]})",
             "is unsolvable"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelCheck, AMissingFileAndABrokenChallengeTableAreProblems)
{
    EXPECT_FALSE(LevelCheck::CheckMainLevel(9999).Ok());
    // Level1 is valid and Level2 is text in the same row. The good board must still be returned,
    // and the bad entry adds exactly one problem.
    orbis::Resources::SetOverride("Config/DailyLevelConfig", R"([{"Level1": 1, "Level2": "two"}])");
    std::vector<std::string> problems;
    auto boards = LevelCheck::ChallengeBoardsInTable(problems);
    EXPECT_EQ(boards, std::vector<int>{1});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no whole-number Level2"), std::string::npos);
    // A plain TEST has no fixture to clear the override for it.
    orbis::Resources::ClearOverrides();
}
