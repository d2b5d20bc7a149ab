// Dealing pictures: fixed pictures, exact-count groups, weighted random triples, rotation and failures.
#include "game/match/solver/LevelDealer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace vorta::solver
{
namespace
{

// A level with a row of cells, each naming the given picture code.
SolverLevel RowLevel(int configType, const std::vector<int>& eles, std::vector<SolverLevelEle> groups = {})
{
    // The cells stand two apart, so no two share a position. The size only has to be above zero to
    // pass the level check, and the LevelID of 3 comes back in the failure text for code 100.
    SolverLevel level;
    level.ConfigType = configType;
    level.LevelID = 3;
    level.Width = 16;
    level.Height = 16;
    for (size_t k = 0; k < eles.size(); ++k)
        level.Cells.push_back(SolverLevelCell{static_cast<int>(k) * 2, 0, 0, eles[k]});
    level.Eles = std::move(groups);
    return level;
}

// A picture that never occurs has no entry, so comparing the whole map also proves that no
// unexpected picture was dealt.
std::map<int, int> CountPictures(const std::vector<int>& pictures)
{
    std::map<int, int> counts;
    for (int p : pictures)
        ++counts[p];
    return counts;
}

TEST(LevelDealer, FixedPicturesAreTheCodeLessOneHundred)
{
    std::mt19937 rng(1);
    // Without a third argument the pictures are not rotated, and the codes come out directly: 129
    // gives 29.
    const DealResult deal = LevelDealer::Deal(RowLevel(1, {101, 105, 129, 105}), rng);
    ASSERT_TRUE(deal.Ok) << deal.Error;
    EXPECT_EQ(deal.Pictures, (std::vector<int>{1, 5, 29, 5}));
    EXPECT_EQ(deal.Rotation, 0);
}

TEST(LevelDealer, RotationMovesEveryPictureByTheSameAmount)
{
    std::set<int> rotations;
    for (uint32_t seed = 0; seed < 40; ++seed)
    {
        std::mt19937 rng(seed);
        const DealResult deal = LevelDealer::Deal(RowLevel(1, {100 + 3, 100 + 9, 100 + 10}), rng, 10);
        ASSERT_TRUE(deal.Ok);
        const int r = deal.Rotation;
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        rotations.insert(r);
        // The rotation is added and the sum wraps at the picture count of 10. With a rotation of
        // 4, picture 3 becomes 7, 9 becomes 3, and 10 becomes 4.
        EXPECT_EQ(deal.Pictures, (std::vector<int>{(3 + r) % 10, (9 + r) % 10, (10 + r) % 10}));
    }
    EXPECT_GT(rotations.size(), 3u) << "the rotation is drawn at random";
}

TEST(LevelDealer, ThreeCellsOfARandomTripleGroupShareOnePicture)
{
    // With config type 2 the second number of each item is a weight, and one draw gives a picture
    // to three cells. Three cells therefore take a single draw, with an even chance of picture 0
    // or 1.
    const SolverLevel level = RowLevel(2, {1, 1, 1}, {{1, {{0, 1}, {1, 1}}}});
    std::set<int> seen;
    for (uint32_t seed = 0; seed < 30; ++seed)
    {
        std::mt19937 rng(seed);
        const DealResult deal = LevelDealer::Deal(level, rng);
        ASSERT_TRUE(deal.Ok) << deal.Error;
        EXPECT_EQ(deal.Pictures[0], deal.Pictures[1]);
        EXPECT_EQ(deal.Pictures[1], deal.Pictures[2]);
        seen.insert(deal.Pictures[0]);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

// Six cells take two draws, and a drawn picture is not drawn again until the others have had their
// turn. Both pictures must therefore come up once for every seed, giving three tiles each.
TEST(LevelDealer, SixCellsWithTwoEqualWeightsGiveTwoDifferentTriples)
{
    const SolverLevel level = RowLevel(2, {7, 7, 7, 7, 7, 7}, {{7, {{0, 1}, {1, 1}}}});
    for (uint32_t seed = 0; seed < 30; ++seed)
    {
        std::mt19937 rng(seed);
        const DealResult deal = LevelDealer::Deal(level, rng);
        ASSERT_TRUE(deal.Ok) << deal.Error;
        EXPECT_EQ(CountPictures(deal.Pictures), (std::map<int, int>{{0, 3}, {1, 3}}));
    }
}

TEST(LevelDealer, ExactCountsArePlacedAtRandomAmongTheGroup)
{
    // With config type 1 the second number is an exact tile count, not a weight: three tiles of
    // picture 2 and three of picture 5 fill the six cells. Only their places are random, with 20
    // possible arrangements.
    const SolverLevel level = RowLevel(1, {2, 2, 2, 2, 2, 2}, {{2, {{2, 3}, {5, 3}}}});
    std::set<std::vector<int>> placements;
    for (uint32_t seed = 0; seed < 40; ++seed)
    {
        std::mt19937 rng(seed);
        const DealResult deal = LevelDealer::Deal(level, rng);
        ASSERT_TRUE(deal.Ok) << deal.Error;
        EXPECT_EQ(CountPictures(deal.Pictures), (std::map<int, int>{{2, 3}, {5, 3}}));
        placements.insert(deal.Pictures);
    }
    EXPECT_GT(placements.size(), 5u);
}

TEST(LevelDealer, EntriesOfOneGroupAddTheirRatios)
{
    std::vector<int> eles(9, 4);
    // Two entries carry the same group id and the same picture. Their counts of 3 and 6 add up to
    // the nine cells; neither replaces the other.
    const SolverLevel level = RowLevel(1, eles, {{4, {{4, 3}}}, {4, {{4, 6}}}});
    std::mt19937 rng(5);
    const DealResult deal = LevelDealer::Deal(level, rng);
    ASSERT_TRUE(deal.Ok) << deal.Error;
    EXPECT_EQ(CountPictures(deal.Pictures), (std::map<int, int>{{4, 9}}));
}

TEST(LevelDealer, GroupTilesNoEntryDealsKeepPictureZero)
{
    // Group 1 deals three of four tiles; group 9 has no entry at all.
    const SolverLevel level = RowLevel(1, {1, 1, 1, 1, 9, 103}, {{1, {{6, 3}}}});
    std::mt19937 rng(2);
    const DealResult deal = LevelDealer::Deal(level, rng);
    ASSERT_TRUE(deal.Ok) << deal.Error;
    // Which of the four cells goes without a picture is random, so the test counts over all four
    // and does not look at one position.
    EXPECT_EQ(std::count(deal.Pictures.begin(), deal.Pictures.begin() + 4, 6), 3);
    EXPECT_EQ(std::count(deal.Pictures.begin(), deal.Pictures.begin() + 4, 0), 1);
    EXPECT_EQ(deal.Pictures[4], 0);
    EXPECT_EQ(deal.Pictures[5], 3);
}

TEST(LevelDealer, TheSameSeedGivesTheSameDeal)
{
    std::vector<int> eles(12, 1);
    const SolverLevel level = RowLevel(2, eles, {{1, {{0, 5}, {1, 2}, {2, 9}, {3, 1}}}});
    // Two generators with the same seed keep the deals independent of each other; with one shared
    // generator the second deal would start from a later state. ProofDeal takes no generator, so
    // two calls for the same level must agree.
    std::mt19937 a(99), b(99);
    EXPECT_EQ(LevelDealer::Deal(level, a, 30).Pictures, LevelDealer::Deal(level, b, 30).Pictures);
    EXPECT_EQ(LevelDealer::ProofDeal(level).Pictures, LevelDealer::ProofDeal(level).Pictures);
}

// Error is the complete expected message, compared letter by letter, including leading spaces and
// spelling.
struct FailureCase
{
    const char* Name;
    SolverLevel Level;
    std::string Error;
};

TEST(LevelDealer, BrokenLevelsReportTheBoardsFailureText)
{
    SolverLevel noSize = RowLevel(1, {101});
    noSize.Width = 0;
    SolverLevel duplicate = RowLevel(1, {101, 101});
    // Copying the whole cell puts both at 0,0,0, the serial named in the expected text.
    duplicate.Cells[1] = duplicate.Cells[0];
    // Group 5 shows the failures of matching entries to cells: an entry with no cell at all, three
    // tiles asked of two cells, and four cells that cannot be split into triples. The reverse, a
    // cell whose group has no entry, is no failure and keeps picture 0.
    const std::vector<FailureCase> cases = {
        {"no width", noSize, " levelInfo is null or wrong !"},
        {"config type 3", RowLevel(3, {101}), " cann't parse when levelInfo.ConfigType = 3"},
        {"duplicate cell", duplicate, "already has same tileData.Serial !! --> 0_0_0"},
        {"ele 100", RowLevel(1, {101, 100}), "3 ele == 100 !"},
        {"group without cells", RowLevel(1, {101}, {{5, {{1, 3}}}}), "配置的 ele 与 eles 中的不对应 ！！！"},
        {"counts exceed the group", RowLevel(1, {5, 5}, {{5, {{1, 3}}}}),
         "spriteCount is not match tempTileData cout ! for eleGroupId : 5"},
        {"triples need multiples of three", RowLevel(2, {5, 5, 5, 5}, {{5, {{1, 3}}}}),
         "tempTileDatas.Count is not 3's times : 5"},
    };
    for (const FailureCase& c : cases)
    {
        std::mt19937 rng(1);
        const DealResult deal = LevelDealer::Deal(c.Level, rng);
        EXPECT_FALSE(deal.Ok) << c.Name;
        EXPECT_EQ(deal.Error, c.Error) << c.Name;
    }
}

// Ten draws from four keys make two full passes and two draws of a third. Two keys therefore come
// up three times and the other two twice, whatever the seed.
TEST(LevelDealerWeightedDraw, EveryKeyOncePerPass)
{
    const std::vector<std::pair<int, int>> weights = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    for (uint32_t seed = 0; seed < 50; ++seed)
    {
        std::mt19937 rng(seed);
        const std::vector<int> drawn = LevelDealer::WeightedDraw(weights, 10, rng);
        ASSERT_EQ(drawn.size(), 10u);
        std::map<int, int> counts = CountPictures(drawn);
        int threes = 0;
        for (const auto& [key, count] : counts)
        {
            EXPECT_GE(count, 2);
            EXPECT_LE(count, 3);
            threes += count == 3 ? 1 : 0;
        }
        EXPECT_EQ(counts.size(), 4u);
        EXPECT_EQ(threes, 2);
        // Only the first two passes are complete, so the last two draws are not checked here.
        for (int pass = 0; pass < 2; ++pass)
        {
            std::set<int> keys(drawn.begin() + pass * 4, drawn.begin() + pass * 4 + 4);
            EXPECT_EQ(keys.size(), 4u) << "keys repeat inside one pass";
        }
    }
}

// With a total weight of zero there is nothing to choose by, so the first key left is taken: 8,
// then 9, and 8 again once the pool has been refilled.
TEST(LevelDealerWeightedDraw, ZeroWeightsTakeTheFirstKeyOfThePool)
{
    std::mt19937 rng(1);
    EXPECT_EQ(LevelDealer::WeightedDraw({{8, 0}, {9, 0}}, 3, rng), (std::vector<int>{8, 9, 8}));
}

TEST(LevelDealerWeightedDraw, HeavierKeysComeFirstMoreOften)
{
    int heavyFirst = 0;
    for (uint32_t seed = 0; seed < 400; ++seed)
    {
        std::mt19937 rng(seed);
        heavyFirst += LevelDealer::WeightedDraw({{0, 1}, {1, 9}}, 1, rng)[0] == 1 ? 1 : 0;
    }
    // Key 1 holds 9 of the 10 weight parts, so about 360 of 400 first draws are expected. The
    // lower bound leaves room for chance, and the upper one shows that the lighter key can still
    // come first.
    EXPECT_GT(heavyFirst, 300);
    EXPECT_LT(heavyFirst, 400);
}

// An empty pool must end the draw at once even though three keys were asked for, and a count of
// zero takes nothing from a filled pool.
TEST(LevelDealerWeightedDraw, NothingToDrawGivesAnEmptyList)
{
    std::mt19937 rng(1);
    EXPECT_TRUE(LevelDealer::WeightedDraw({}, 3, rng).empty());
    EXPECT_TRUE(LevelDealer::WeightedDraw({{1, 1}}, 0, rng).empty());
}

TEST(LevelDealerShuffle, ShuffleIsAPermutationAndMovesThings)
{
    std::vector<int> base(20);
    for (int i = 0; i < 20; ++i)
        base[static_cast<size_t>(i)] = i;
    std::mt19937 rng(11);
    std::vector<int> shuffled = base;
    LevelDealer::ShuffleList(shuffled, rng);
    // A shuffle may in principle return the same order; the fixed seed keeps the outcome the same
    // from run to run. Sorting afterwards shows that no value was lost or doubled.
    EXPECT_NE(shuffled, base);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, base);
}

} // namespace
} // namespace vorta::solver
