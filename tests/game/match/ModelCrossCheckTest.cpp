// The animated board and the compact rules model play the same random taps and must agree after each one.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

#include "engine/platform/FileSystem.h"
#include "game/match/solver/BoardModel.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

namespace
{
using Cell = std::tuple<int, int, int>;

// Gathers the cells from the board's per-layer lists of tiles still in play. A set drops the order
// of layers and tiles, so it can be compared directly with the model's cells.
std::set<Cell> RealBoardCells(TileMap& map)
{
    std::set<Cell> cells;
    for (const auto& [z, tiles] : map.GetTilesOnMatch())
    {
        for (const Tile* tile : tiles)
        {
            cells.insert({tile->CellX, tile->CellY, tile->CellZ});
        }
    }
    return cells;
}

std::set<Cell> ModelBoardCells(const solver::BoardModel& model)
{
    std::set<Cell> cells;
    for (const solver::BoardTile& tile : model.BoardTiles())
    {
        cells.insert({tile.X, tile.Y, tile.Z});
    }
    return cells;
}

// The loss flag is read first and outranks the win flag. With neither set the game counts as still
// playing.
solver::MatchResult RealResult(MatchHarness& h)
{
    if (h.Manager().IsMatchGameLose)
    {
        return solver::MatchResult::Lost;
    }
    return h.Manager().IsMatchGameWin ? solver::MatchResult::Won : solver::MatchResult::Playing;
}

const char* ResultName(solver::MatchResult r)
{
    switch (r)
    {
    case solver::MatchResult::Won:
        return "won";
    case solver::MatchResult::Lost:
        return "lost";
    default:
        return "playing";
    }
}

// Plays random taps until the game ends; returns the number of taps made.
int PlayAndCompare(MatchHarness& h, std::shared_ptr<const TileLevelInfo> level, std::uint32_t tapSeed)
{
    h.StartLevel(level);
    TileMap& map = h.Map();
    EXPECT_EQ(map.GetAllTiles().size(), level->Cells.size());
    std::vector<solver::BoardTile> tiles;
    for (const Tile* tile : map.GetAllTiles())
    {
        // The model gets the pictures the board has already dealt (SpriteIndex), not the level's
        // Ele codes, so both sides start from the same deal even where the level leaves the
        // picture to chance.
        tiles.push_back({tile->CellX, tile->CellY, tile->CellZ, tile->SpriteIndex});
    }
    std::optional<solver::BoardModel> model = solver::BoardModel::FromTiles(tiles);
    EXPECT_TRUE(model.has_value());
    // EXPECT_TRUE lets the function run on, and the ASSERT macros need a void function, so this
    // return is what keeps the empty optional from being dereferenced.
    if (!model)
    {
        return 0;
    }
    // The taps have their own generator, apart from the harness seed, and the draws below depend
    // only on tapSeed and the model's state.
    std::mt19937 rng(tapSeed);
    int taps = 0;
    while (model->Result() == solver::MatchResult::Playing)
    {
        const std::vector<int> free = model->FreeTiles();
        if (free.empty())
        {
            ADD_FAILURE() << "the model has no free tile while playing";
            break;
        }
        // Mostly taps that join a picture already in the holder, so games run long and clear often.
        std::vector<int> joining;
        for (int t : free)
        {
            if (model->HolderCount(model->Tile(t).Picture) > 0)
            {
                joining.push_back(t);
            }
        }
        // With joining tiles at hand, a draw of 0 to 7 out of 0 to 9 picks among them, 8 times in
        // 10. A draw of 8 or 9 picks among all free tiles, which may still hit a joining one. With
        // none at hand the first draw is skipped.
        const std::vector<int>& pool =
            !joining.empty() && std::uniform_int_distribution<int>(0, 9)(rng) < 8 ? joining : free;
        const int pick = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
        // The cell is the link between the two sides: the model knows a tile by index, the board
        // by its coordinates. It is copied before the tap changes the model.
        const solver::BoardTile cell = model->Tile(pick);
        Tile* real = h.At(cell.X, cell.Y, cell.Z);
        EXPECT_TRUE(real != nullptr && !real->IsCovered()) << "tap " << taps;
        if (real == nullptr)
        {
            break;
        }
        // The model plays the tap at once. The real tile gets the same tap as direct handler
        // calls, down, a frame, then up and click, so no screen position or collider takes part
        // here.
        EXPECT_TRUE(model->Tap(pick));
        real->OnPointerDown({});
        h.Game().Tick();
        real->OnPointerUp({});
        real->OnPointerClick({});
        ++taps;
        // The model has no animation, so the board may only be compared once its tiles have
        // stopped moving and cleared triples are gone from the holder.
        EXPECT_TRUE(h.Settle()) << "the holder did not come to rest after tap " << taps;
        if (model->Result() != solver::MatchResult::Playing)
        {
            // The result is declared by the holder check's next pass at rest.
            h.Game().RunUntil([&] { return h.Manager().IsGameEnd(); }, 2.0);
        }

        const std::vector<int> holder = model->Holder();
        // Compared as vectors, so the slot order must match as well as the pictures.
        EXPECT_EQ(h.HolderPictures(), holder) << "holder after tap " << taps;
        EXPECT_EQ(RealBoardCells(map), ModelBoardCells(*model)) << "board after tap " << taps;
        EXPECT_EQ(RealResult(h), model->Result())
            << "after tap " << taps << ": board " << ResultName(RealResult(h)) << ", model "
            << ResultName(model->Result());
        // Every tile the model still has on the board must be covered or free on both sides. Tiles
        // already taken are skipped.
        for (int t = 0; t < model->TileCount(); ++t)
        {
            if (!model->IsOnBoard(t))
            {
                continue;
            }
            const solver::BoardTile c = model->Tile(t);
            EXPECT_EQ(!h.At(c.X, c.Y, c.Z)->IsCovered(), model->IsFree(t))
                << c.X << "_" << c.Y << "_" << c.Z << " after tap " << taps;
        }
        // After a first difference the two sides would disagree on every later tap as well, so
        // play stops here. HasFailure looks at the whole running test, not just this call.
        if (::testing::Test::HasFailure())
        {
            break;
        }
    }
    return taps;
}

std::shared_ptr<const TileLevelInfo> Shipped(int level)
{
    return TileLevelInfo::GetTileLevelInfo(level);
}
} // namespace

TEST(ModelCrossCheck, RandomTapsOnShippedLevelsAgreeWithTheRulesModelAfterEveryTap)
{
    struct Case
    {
        int Level;
        std::uint32_t Seed;
    };
    // Exact-count and random-triple deals, with and without back-card stacks.
    const Case cases[] = {{1, 11}, {4, 7}, {12, 3}, {20, 5}, {30, 9}, {36, 2}, {60, 4}, {100, 8}, {120, 6}};
    for (const Case& c : cases)
    {
        // The harness comes before the level is fetched, because its boot clears the level cache.
        // A new one for each case also keeps the games apart.
        MatchHarness h(c.Seed);
        auto level = Shipped(c.Level);
        ASSERT_NE(level, nullptr) << "level " << c.Level;
        SCOPED_TRACE("level " + std::to_string(c.Level));
        // One seed per case drives both sides of the chance: the harness takes it as it is, the
        // taps take it times 31, so level 1 with seed 11 taps with 341.
        const int taps = PlayAndCompare(h, level, c.Seed * 31u);
        EXPECT_GT(taps, 0);
        EXPECT_TRUE(h.Manager().IsGameEnd());
    }
}

TEST(ModelCrossCheck, ABoardWithStacksAndOddCountsAgreesToo)
{
    // Counts that are not multiples of three leave tiles in the holder at the win.
    LevelSpec level;
    level.Width = 12;
    level.Height = 6;
    level.BackCardType = 3;
    level.BackCardPos = 5;
    for (int z = 0; z < 4; ++z)
    {
        // Two stacks of four tiles on one cell each. The pictures alternate going up: 1, 2, 1, 2
        // at x 0 and 2, 3, 2, 3 at x 10.
        level.Fixed(0, 0, z, 1 + z % 2).Fixed(10, 0, z, 2 + z % 2);
    }
    // With the stacks this makes 14 tiles: ID 1 three times, ID 2 five times, ID 3 four times and
    // ID 4 twice. Taking out whole triples leaves 0 + 2 + 1 + 2 = 5 tiles.
    level.Fixed(4, 2, 0, 3)
        .Fixed(6, 2, 0, 3)
        .Fixed(5, 3, 1, 4)
        .Fixed(4, 4, 0, 4)
        .Fixed(6, 4, 0, 1)
        .Fixed(5, 5, 2, 2);
    for (std::uint32_t seed : {1u, 2u, 3u})
    {
        MatchHarness h(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayAndCompare(h, level.Build(), seed);
        EXPECT_TRUE(h.Manager().IsGameEnd());
    }
}
