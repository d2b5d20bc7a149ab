// Every shipped main level and challenge board: well formed, within the board's bounds, and proven
// solvable by the solver; the challenge table names existing boards.
#include "game/match/solver/BoardModel.h"
#include "game/match/solver/LevelDealer.h"
#include "game/match/solver/Solver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

namespace vorta::solver
{
namespace
{

// These tests load the level files from the resource folder, check their form and prove with the
// solver that they can be won. Check carries each file through loading, Problems, a proof deal,
// the solver and a replay of the moves found; levels with groups are then dealt and solved several
// more times. The main levels are numbered 1 to MAIN_LEVELS, while the challenge boards are the
// ones named by the daily table. Two further tests hold the first level easy and the later ones
// larger.
constexpr int MAIN_LEVELS = 120;
// Counted in table records; each names two boards, so 60 pairs mean at least 120 boards.
constexpr int MIN_CHALLENGE_PAIRS = 60;
// Picture IDs must stay below the size of the smaller picture set.
constexpr int PICTURE_SET_SIZE = 30;
// Sensible on-screen bounds of a board in cells.
constexpr int MAX_WIDTH = 16;
constexpr int MAX_HEIGHT = 20;
// Layers count from z 0, so the highest z allowed is 11. The message in Problems spells out the 12
// and has to change along with this value.
constexpr int MAX_LAYERS = 12;
// Extra deals proven for each level with a group (the generator samples 2000).
constexpr int GROUP_DEALS = 10;

std::string ResourcePath(const std::string& name)
{
    return std::string(ORBIS_DEFAULT_ASSETS) + "/Resources/" + name;
}

std::string ReadText(const std::string& path)
{
    // Binary mode keeps line endings as they are. A file that can't be opened gives an empty
    // string rather than an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Board
{
    std::string Name;
    int Number = 0;
};

std::vector<int> ChallengeBoards()
{
    std::vector<int> boards;
    const std::string text = ReadText(ResourcePath("Config/DailyLevelConfig.txt"));
    // Exceptions are switched off, so text that is empty or broken yields a value that is not an
    // array. The list then stays empty and the size check in the challenge test fails.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_array())
        return boards;
    for (const auto& record : table)
    {
        // A record without the key counts as board 0, which Check then looks for under that
        // number.
        boards.push_back(record.value("Level1", 0));
        boards.push_back(record.value("Level2", 0));
    }
    return boards;
}

// Checks the level's form; returns the reasons it is broken (empty when fine).
std::vector<std::string> Problems(const SolverLevel& level, int number)
{
    // Problems are collected rather than returned at the first one, so a single run names
    // everything wrong with a level.
    std::vector<std::string> problems;
    const auto problem = [&](const std::string& text) { problems.push_back(text); };
    // The number inside the file must match the number in its name.
    if (level.LevelID != number)
        problem("LevelID " + std::to_string(level.LevelID));
    if (level.ConfigType != SolverLevel::CONFIG_EXACT_COUNTS && level.ConfigType != SolverLevel::CONFIG_RANDOM_TRIPLES)
        problem("ConfigType " + std::to_string(level.ConfigType));
    if (level.Width <= 0 || level.Width > MAX_WIDTH || level.Height <= 0 || level.Height > MAX_HEIGHT)
        problem("size " + std::to_string(level.Width) + " x " + std::to_string(level.Height));
    if (level.BackCardType < 0 || level.BackCardType > 3)
        problem("BackCardType " + std::to_string(level.BackCardType));

    std::set<std::tuple<int, int, int>> cells;
    // Keyed by picture number, with the base taken off: an Ele of 104 counts towards picture 4.
    // Values below 100 are group numbers and are counted in groupTiles.
    std::map<int, int> fixedCounts;
    std::map<int, int> groupTiles;
    int maxZ = 0;
    for (const SolverLevelCell& c : level.Cells)
    {
        // emplace reports false when the same x, y and z were seen before, which means two tiles
        // in one place.
        if (!cells.emplace(c.X, c.Y, c.Z).second)
            problem("duplicate cell " + std::to_string(c.X) + "_" + std::to_string(c.Y) + "_" + std::to_string(c.Z));
        if (c.Ele == SolverLevel::FIXED_PICTURE_BASE)
            problem("Ele 100");
        else if (c.Ele > SolverLevel::FIXED_PICTURE_BASE)
            ++fixedCounts[c.Ele - SolverLevel::FIXED_PICTURE_BASE];
        else
            ++groupTiles[c.Ele];
        // A tile covers two cells each way, so on a board 16 wide the largest x is 14.
        if (c.X < 0 || c.Y < 0 || c.Z < 0 || c.X + 2 > level.Width || c.Y + 2 > level.Height)
            problem("cell outside the board");
        maxZ = std::max(maxZ, c.Z);
    }
    if (maxZ + 1 > MAX_LAYERS)
        problem("more than 12 layers");
    for (const auto& [id, count] : fixedCounts)
    {
        if (id >= PICTURE_SET_SIZE)
            problem("picture " + std::to_string(id));
        // Tiles leave the holder in threes, so any other count would leave some without partners.
        if (count % 3 != 0)
            problem("picture " + std::to_string(id) + " has " + std::to_string(count) + " tiles");
    }

    // Ratios are added up per group over all entries and items, so a group may be split over
    // several entries.
    std::map<int, int> groupRatios;
    for (const SolverLevelEle& e : level.Eles)
    {
        if (groupTiles.count(e.GroupID) == 0)
            problem("group " + std::to_string(e.GroupID) + " has no cells");
        for (const SolverLevelEleItem& item : e.Items)
        {
            if (item.ID < 0 || item.ID >= PICTURE_SET_SIZE)
                problem("group picture " + std::to_string(item.ID));
            if (item.Ratio <= 0)
                problem("group ratio " + std::to_string(item.Ratio));
            // With exact counts a ratio is a number of tiles and must itself come in threes. In
            // the other mode it only has to be positive.
            if (level.ConfigType == SolverLevel::CONFIG_EXACT_COUNTS && item.Ratio % 3 != 0)
                problem("group count " + std::to_string(item.Ratio));
            groupRatios[e.GroupID] += item.Ratio;
        }
    }
    for (const auto& [group, tiles] : groupTiles)
    {
        // This must come before the lookup by index further down, which adds a zero entry for a
        // group that is absent and would hide the gap.
        if (groupRatios.count(group) == 0)
            problem("group " + std::to_string(group) + " is dealt by no entry");
        if (tiles % 3 != 0)
            problem("group " + std::to_string(group) + " has " + std::to_string(tiles) + " tiles");
        // For example, items with ratios 3 and 6 fit a group of exactly nine cells.
        if (level.ConfigType == SolverLevel::CONFIG_EXACT_COUNTS && groupRatios[group] != tiles)
            problem("group " + std::to_string(group) + " counts do not add up to its tiles");
    }
    return problems;
}

class ShippedLevels : public ::testing::Test
{
protected:
    // The fatal assertions leave only this function, so the loops in the tests go on to the next
    // level after a failure.
    static void Check(const std::string& folder, int number)
    {
        // Puts the folder and number into every failure below, since one test covers many files.
        SCOPED_TRACE(folder + std::to_string(number));
        std::string error;
        const auto level = SolverLevel::LoadFile(ResourcePath(folder + std::to_string(number) + ".txt"), &error);
        ASSERT_TRUE(level.has_value()) << error;
        for (const std::string& p : Problems(*level, number))
            ADD_FAILURE() << p;

        // Form alone doesn't show that a level can be won, so one deal of pictures is solved in
        // full.
        const DealResult proof = LevelDealer::ProofDeal(*level);
        ASSERT_TRUE(proof.Ok) << proof.Error;
        auto board = BoardModel::FromLevel(*level, proof.Pictures);
        ASSERT_TRUE(board.has_value());
        Solver solver(SolverOptions{SolverOptions::PROOF_NODE_BUDGET});
        const SolveResult result = solver.Solve(*board);
        // Undecided fails here too: running out of the node budget is not a proof.
        ASSERT_EQ(result.Status, SolveStatus::Solved) << "nodes " << result.Nodes;
        // The moves are played on a copy, because the untouched board is needed again for the
        // extra deals.
        BoardModel replay = *board;
        for (int tile : result.Moves)
            ASSERT_TRUE(replay.Tap(tile));
        EXPECT_EQ(replay.Result(), MatchResult::Won);

        // Without groups the pictures are fixed, so another deal has nothing to vary.
        if (!level->HasGroups())
            return;
        for (int d = 0; d < GROUP_DEALS; ++d)
        {
            // The seed follows from level and deal, for example 7003 for level 7 and deal 3, so a
            // failure can be repeated. With ten deals the seeds of different levels don't overlap.
            std::mt19937 rng(static_cast<uint32_t>(number * 1000 + d));
            const DealResult deal = LevelDealer::Deal(*level, rng, PICTURE_SET_SIZE);
            ASSERT_TRUE(deal.Ok) << deal.Error;
            // The layout stays and only the pictures change. A failed deal doesn't stop the
            // remaining ones.
            EXPECT_EQ(solver.Solve(board->WithPictures(deal.Pictures)).Status, SolveStatus::Solved) << "deal " << d;
        }
    }
};

TEST_F(ShippedLevels, EveryMainLevelIsWellFormedAndProvenSolvable)
{
    for (int n = 1; n <= MAIN_LEVELS; ++n)
        Check("LevelInfo/", n);
    // Adding a level without raising MAIN_LEVELS fails here, so no extra file right after the last
    // goes unchecked.
    EXPECT_FALSE(std::filesystem::exists(ResourcePath("LevelInfo/" + std::to_string(MAIN_LEVELS + 1) + ".txt")));
}

TEST_F(ShippedLevels, EveryChallengeBoardIsWellFormedAndProvenSolvable)
{
    const std::vector<int> boards = ChallengeBoards();
    ASSERT_GE(boards.size(), static_cast<size_t>(2 * MIN_CHALLENGE_PAIRS));
    // The set drops repeats, so a smaller size means that some board is named twice in the table.
    std::set<int> distinct(boards.begin(), boards.end());
    EXPECT_EQ(distinct.size(), boards.size()) << "a board is played in two pairs";
    for (int b : boards)
        Check("LevelInfo1/", b);
}

TEST_F(ShippedLevels, TheFirstLevelCannotBeLost)
{
    const auto level = SolverLevel::LoadFile(ResourcePath("LevelInfo/1.txt"));
    ASSERT_TRUE(level.has_value());
    EXPECT_GE(level->Cells.size(), 9u);
    EXPECT_LE(level->Cells.size(), 18u);
    std::set<int> pictures;
    std::set<int> layers;
    for (const SolverLevelCell& c : level->Cells)
    {
        // Ele can stand for the picture here because the level must have no groups, which the last
        // check of this test confirms.
        pictures.insert(c.Ele);
        layers.insert(c.Z);
    }
    EXPECT_LE(layers.size(), 2u);
    // With three pictures at most two of each stand in the holder: six tiles, never seven.
    EXPECT_LE(pictures.size(), 3u);
    EXPECT_FALSE(level->HasGroups());
}

TEST_F(ShippedLevels, BoardsGrowTowardsTheEnd)
{
    const auto tiles = [](int n) {
        const auto level = SolverLevel::LoadFile(ResourcePath("LevelInfo/" + std::to_string(n) + ".txt"));
        // A level that can't be loaded counts as 0 tiles.
        return level ? static_cast<int>(level->Cells.size()) : 0;
    };
    // Only the largest of levels 101 to 120 has to reach 250 tiles; single levels in that range
    // may be smaller.
    int largest = 0;
    for (int n = 101; n <= MAIN_LEVELS; ++n)
        largest = std::max(largest, tiles(n));
    EXPECT_GE(largest, 250);
    EXPECT_LE(largest, 300);
    EXPECT_LT(tiles(1), tiles(30));
    EXPECT_LT(tiles(30), tiles(60));
    EXPECT_LT(tiles(60), tiles(90));
    EXPECT_LT(tiles(90), tiles(120));
}

} // namespace
} // namespace vorta::solver
