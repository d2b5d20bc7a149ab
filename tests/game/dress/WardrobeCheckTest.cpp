// The dress-up tables' check: the chapters agree with the story's rows, the story's looks stay in the
// wardrobe, and paid options are priced so that gems buy about half of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/dress/ChangeOrnamentPanel.h"
#include "game/dress/WardrobeCheck.h"

namespace vorta
{
namespace
{

// One dress-up chapter with the slots Hair (options 1..7) and Top (1..2).
constexpr const char* SLOTS = R"([
 {"SlotID": "Hair", "ChapterID": 1, "SlotMark": 1, "WatchView": "Clothing_1"},
 {"SlotID": "Top", "ChapterID": 1, "SlotMark": 1, "WatchView": "Clothing_1"}])";
// Both framings named by the good chapter exist here, so a test that renames one in the chapter
// produces an unknown framing.
constexpr const char* VIEWS = R"([{"WatchViewID": "Clothing_1"}, {"WatchViewID": "Makeup_1"}])";
// The row agrees with the tables around it in each point the check looks at. The tests below break
// one part of it at a time by replacing text, so its exact spelling and spacing matter.
constexpr const char* GOOD_CHAPTER =
    R"([{"ChapterID": 1, "InitSceneBackground": "Room_Chapter1", "ClothingWatchView": "Clothing_1",
         "MakeupWatchView": "Makeup_1", "InitBody": "Doll_Chapter1", "InitSlots": {"Hair": 1, "Top": 1},
         "ActionOnStart": "Start", "ActionOnEnd": ""}])";

// Builds seven free options for Hair, one more than the wardrobe lists, and two for Top. Top 2 is
// the one paid option, so topPrice is also the sum of all paid options.
std::string Ornaments(int topPrice)
{
    std::string rows = "[";
    for (int order = 1; order <= 7; ++order)
    {
        // Each Hair row ends with a comma because the Top rows follow; the last Top row closes the
        // array instead.
        rows += R"({"OrnamentID": "Hair_)" + std::to_string(order) + R"(", "ChapterID": 1, "SlotID": "Hair", "Order": )" +
                std::to_string(order) + "},";
    }
    rows += R"({"OrnamentID": "Top_1", "ChapterID": 1, "SlotID": "Top", "Order": 1},)";
    rows += R"({"OrnamentID": "Top_2", "ChapterID": 1, "SlotID": "Top", "Order": 2, "UnlockCost": )" +
            std::to_string(topPrice) + "}]";
    return rows;
}

class WardrobeCheckTest : public ::testing::Test
{
protected:
    // Overrides are global, so they are cleared after each test. Otherwise the test of the shipped
    // tables could read a fixture's tables.
    void TearDown() override { orbis::Resources::ClearOverrides(); }

    // The fixture's tables, with one start action of the story; a balanced price by default.
    void Use(const std::string& chapters, const std::string& startParams, int topPrice = BALANCED_PRICE)
    {
        orbis::Resources::SetOverride("Config/SlotConfig", SLOTS);
        orbis::Resources::SetOverride("Config/WatchViewConfig", VIEWS);
        orbis::Resources::SetOverride("Config/OrnamentConfig", Ornaments(topPrice));
        orbis::Resources::SetOverride("Config/ChapterConfig", chapters);
        orbis::Resources::SetOverride("Config/QuestConfig", "[]");
        // startParams is a slot and an option, so "Hair|6" makes the story put option 6 of Hair on
        // her.
        orbis::Resources::SetOverride("Config/DramaActionConfig",
                                      R"([{"ActionID": "Start", "ActionType": "OrnamentReplace", "Params": ")" +
                                          startParams + R"(", "NextAction": ""}])");
    }
    static std::string All(const std::vector<std::string>& problems)
    {
        std::string all;
        for (const auto& p : problems)
        {
            all += p + "\n";
        }
        return all;
    }
    // Twice what a player who wins every level earns (no chapter gems in the fixture).
    static constexpr int BALANCED_PRICE = 2 * (120 * 50 + 20 * 20);
};

// Does not call Use, so the check reads the game's real tables.
TEST_F(WardrobeCheckTest, TheShippedTablesPassAndGemsBuyAboutHalf)
{
    EXPECT_TRUE(WardrobeCheck::FindProblems().empty()) << All(WardrobeCheck::FindProblems());
    const WardrobeCheck::GemSums sums = WardrobeCheck::ComputeGemSums();
    EXPECT_GE(sums.Share, WardrobeCheck::MIN_SHARE);
    EXPECT_LE(sums.Share, WardrobeCheck::MAX_SHARE);
    EXPECT_GT(sums.AffordableOptions, 0);
    // Some paid options must stay out of reach, so the affordable ones have to be fewer than the
    // paid ones.
    EXPECT_LT(sums.AffordableOptions, sums.PaidOptions);
}

TEST_F(WardrobeCheckTest, AGoodFixtureHasNoProblem)
{
    // Option 6 is the highest one the wardrobe still lists, so it must pass, while option 7 is
    // reported in a later test.
    Use(GOOD_CHAPTER, "Hair|6");
    EXPECT_TRUE(WardrobeCheck::FindProblems().empty()) << All(WardrobeCheck::FindProblems());
}

TEST_F(WardrobeCheckTest, AChapterRowThatDisagreesWithTheDressTablesIsNamed)
{
    // From is the text of the good chapter that To replaces, Problem is a part of the expected
    // message, and Change describes the case when it fails.
    struct Case
    {
        const char* Change;
        std::string From;
        std::string To;
        const char* Problem;
    };
    const std::string good = GOOD_CHAPTER;
    const Case cases[] = {
        {"a slot the first look leaves bare", R"("Top": 1)", R"("Shoes": 1)", "wears nothing in the slot \"Top\""},
        {"a slot the chapter does not have", R"("Top": 1)", R"("Top": 1, "Dress": 1)", "names the slot \"Dress\""},
        {"an option the slot does not have", R"("Top": 1)", R"("Top": 9)", "option 9 of \"Top\""},
        {"an unknown framing", R"("Makeup_1")", R"("Makeup_9")", "\"Makeup_9\" is not in WatchViewConfig"},
        {"no body", R"("Doll_Chapter1")", R"("")", "names no body"},
        {"no row at all", R"("ChapterID": 1)", R"("ChapterID": 2)", "has slots but no ChapterConfig row"},
    };
    for (const Case& c : cases)
    {
        std::string chapters = good;
        // Replaces the first match in a fresh copy of the good row, so the cases do not affect
        // each other. From must occur in GOOD_CHAPTER, since replace throws when find returns
        // npos.
        chapters.replace(chapters.find(c.From), c.From.size(), c.To);
        Use(chapters, "Hair|1");
        const std::string problems = All(WardrobeCheck::FindProblems());
        EXPECT_NE(problems.find(c.Problem), std::string::npos) << c.Change << ":\n" << problems;
    }
}

TEST_F(WardrobeCheckTest, AStoryLookTheWardrobeDoesNotListIsNamed)
{
    // The wardrobe lists the six lowest options; the story puts the seventh on her.
    Use(GOOD_CHAPTER, "Hair|7");
    const std::string problems = All(WardrobeCheck::FindProblems());
    EXPECT_NE(problems.find("action Start: puts option 7 of \"Hair\""), std::string::npos) << problems;
    // The list is sorted, the second 3 is dropped and the result is cut to six, which leaves out
    // 7.
    EXPECT_EQ(ChangeOrnamentPanel::WardrobeOrders({7, 3, 1, 2, 6, 5, 4, 3}), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(WardrobeCheckTest, PricesFarFromHalfOfTheGemsAreNamed)
{
    // The balanced price is 2 * (6000 + 400) = 12800 against 6400 gems earned. A quarter of it,
    // 3200, is less than the player earns, and four times it, 51200, is eight times as much; both
    // must be reported.
    for (const int price : {BALANCED_PRICE / 4, BALANCED_PRICE * 4})
    {
        Use(GOOD_CHAPTER, "Hair|1", price);
        const std::string problems = All(WardrobeCheck::FindProblems());
        EXPECT_NE(problems.find("paid options cost (about half is the aim)"), std::string::npos) << price << ":\n" << problems;
    }
    Use(GOOD_CHAPTER, "Hair|1", BALANCED_PRICE);
    const WardrobeCheck::GemSums sums = WardrobeCheck::ComputeGemSums();
    EXPECT_EQ(sums.Earned, BALANCED_PRICE / 2);
    EXPECT_EQ(sums.PaidOptions, 1);
    // The single paid option costs 12800 and the player earns 6400, so none can be bought even
    // though the sums are balanced.
    EXPECT_EQ(sums.AffordableOptions, 0);
}

} // namespace
} // namespace vorta
