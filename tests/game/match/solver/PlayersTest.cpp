// The greedy human-like player, the difficulty measure and the autoplay bot.
#include "game/match/solver/AutoplayBot.h"
#include "game/match/solver/DifficultyMeter.h"
#include "game/match/solver/GreedyPlayer.h"

#include <gtest/gtest.h>

namespace vorta::solver
{
namespace
{

// These tests pit the greedy player, the difficulty measure and the autoplay bot against small
// boards whose outcome can be worked out by hand. Stack and Board build a BoardModel straight from
// tiles for the player and the bot, while StackLevel writes the same kind of stacks as a level for
// DifficultyMeter. Pictures are listed from the top down, so the first one listed gets the highest
// z: {1, 2, 3} puts picture 1 at z 2 and picture 3 at z 0. Taps by cell therefore count z
// downwards.
std::vector<BoardTile> Stack(int x, int y, const std::vector<int>& topFirst)
{
    std::vector<BoardTile> tiles;
    const int n = static_cast<int>(topFirst.size());
    for (int k = 0; k < n; ++k)
        tiles.push_back(BoardTile{x, y, n - 1 - k, topFirst[static_cast<size_t>(k)]});
    return tiles;
}

BoardModel Board(const std::vector<std::vector<BoardTile>>& parts)
{
    std::vector<BoardTile> tiles;
    for (const auto& part : parts)
        tiles.insert(tiles.end(), part.begin(), part.end());
    auto model = BoardModel::FromTiles(tiles);
    EXPECT_TRUE(model.has_value());
    return *model;
}

// A level file form of stacks: each stack sits at its own column, top picture first.
SolverLevel StackLevel(const std::vector<std::vector<int>>& stacks)
{
    // Columns lie two cells apart because a tile is two cells wide, so neighbouring stacks don't
    // cover each other; width 16 has room for eight stacks. Pictures are stored as 100 plus their
    // number, which marks them as fixed rather than dealt from a group.
    SolverLevel level;
    level.ConfigType = 1;
    level.LevelID = 1;
    level.Width = 16;
    level.Height = 4;
    for (size_t s = 0; s < stacks.size(); ++s)
    {
        const int n = static_cast<int>(stacks[s].size());
        for (int k = 0; k < n; ++k)
            level.Cells.push_back(SolverLevelCell{static_cast<int>(s) * 2, 0, n - 1 - k,
                                                  100 + stacks[s][static_cast<size_t>(k)]});
    }
    return level;
}

TEST(GreedyPlayer, CompletesATripleRatherThanLosing)
{
    BoardModel board = Board({Stack(0, 0, {1, 1, 2, 2, 3, 3}), Stack(4, 0, {4, 4, 4}), Stack(8, 0, {3, 5, 5, 5})});
    // Six taps empty the first stack and leave 1 1 2 2 3 3 in the holder. The free tiles are now a
    // 4, which would be the seventh tile and lose, and a 3, which completes a triple.
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(board.TapCell(0, 0, 5 - k));
    const GreedyPlayer player;
    std::mt19937 rng(1);
    // One generator runs through all 20 choices, so the result must hold for different random
    // draws and not just for a lucky seed.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(board.Tile(player.ChooseTap(board, &rng)).Picture, 3);
    EXPECT_EQ(board.Tile(player.ChooseTap(board, nullptr)).Picture, 3);
}

TEST(GreedyPlayer, HasNoTapOnceTheMatchHasEnded)
{
    BoardModel board = Board({Stack(0, 0, {1, 1, 1})});
    std::mt19937 rng(1);
    // Play works out a whole match without touching the caller's board: the three taps below still
    // find their tiles in place.
    EXPECT_TRUE(GreedyPlayer().Play(board, rng));
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(board.TapCell(0, 0, 2 - k));
    EXPECT_EQ(GreedyPlayer().ChooseTap(board, &rng), -1);
}

TEST(DifficultyMeter, ThreePictureBoardsCannotBeLost)
{
    // Each picture occurs six times. At most two of each can wait unmatched, which makes six tiles
    // in the holder, one short of the seven that lose, so every playout must win.
    const SolverLevel level = StackLevel({{1, 2, 3}, {3, 1, 2}, {2, 3, 1}, {1, 2, 3}, {3, 2, 1}, {2, 1, 3}});
    const DifficultyReport report = DifficultyMeter::Measure(level, DifficultyOptions{50, 3, 100000, {}});
    ASSERT_TRUE(report.Ok) << report.Error;
    EXPECT_EQ(report.Status, SolveStatus::Solved);
    EXPECT_DOUBLE_EQ(report.WinRate, 1.0);
    EXPECT_EQ(report.Playouts, 50);
}

TEST(DifficultyMeter, UnsolvableLevelsAreNeverWon)
{
    // A single stack leaves one free tile at a time, so the first seven taps are forced and bring
    // seven different pictures.
    const SolverLevel level = StackLevel({{1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7}});
    const DifficultyReport report = DifficultyMeter::Measure(level, DifficultyOptions{20, 3, 100000, {}});
    ASSERT_TRUE(report.Ok) << report.Error;
    EXPECT_EQ(report.Status, SolveStatus::Unsolvable);
    EXPECT_DOUBLE_EQ(report.WinRate, 0.0);
}

TEST(DifficultyMeter, RotatedStacksCostTheGreedyPlayerSomeGames)
{
    // Every top picture differs and each stack holds the others' partners deeper down.
    const SolverLevel level = StackLevel({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, {3, 4, 5, 1, 2}});
    const DifficultyReport report = DifficultyMeter::Measure(level, DifficultyOptions{200, 5, 100000, {}});
    ASSERT_TRUE(report.Ok) << report.Error;
    EXPECT_EQ(report.Status, SolveStatus::Solved);
    // Both outcomes must occur. Emptying the first stack and then taking 2 and 3 from the second
    // leaves 1 2 2 3 3 4 5, a loss, while collecting the three 3s early keeps the holder short
    // enough to win.
    EXPECT_GT(report.WinRate, 0.0);
    EXPECT_LT(report.WinRate, 1.0);
}

TEST(DifficultyMeter, ABrokenLevelIsReported)
{
    SolverLevel level = StackLevel({{1, 1, 1}});
    // 100 is the bare base of the fixed pictures and names neither a picture nor a group, so the
    // measure must refuse the level instead of playing it.
    level.Cells[0].Ele = 100;
    const DifficultyReport report = DifficultyMeter::Measure(level, DifficultyOptions{5, 1, 1000, {}});
    EXPECT_FALSE(report.Ok);
    EXPECT_EQ(report.Error, "1 ele == 100 !");
}

TEST(AutoplayBot, WinsTheTrapBoardTapByTap)
{
    // Taking the left stack first puts six different pictures in the holder and the next tap
    // loses. The win pairs each single on the left with its two partners on the right.
    BoardModel board = Board({Stack(0, 0, {1, 2, 3, 4, 5, 6}), Stack(4, 0, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6})});
    AutoplayBot bot;
    int taps = 0;
    // The cap on taps ends the loop even if the match never leaves the Playing state.
    while (board.Result() == MatchResult::Playing && taps < 100)
    {
        const int tile = bot.NextTap(board);
        ASSERT_GE(tile, 0);
        EXPECT_EQ(bot.LastSource(), AutoplaySource::Solver);
        ASSERT_TRUE(board.Tap(tile));
        ++taps;
    }
    EXPECT_EQ(board.Result(), MatchResult::Won);
    EXPECT_EQ(bot.NextTap(board), -1);
    EXPECT_EQ(bot.LastSource(), AutoplaySource::None);
}

TEST(AutoplayBot, PlansAgainAfterATapItDidNotChoose)
{
    BoardModel board = Board({Stack(0, 0, {1, 2, 3, 4, 5, 6}), Stack(4, 0, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}),
                              Stack(8, 0, {7, 7, 7})});
    AutoplayBot bot;
    // NextTap only proposes a tile; the board changes when Tap is called. This first proposal is
    // deliberately not carried out.
    const int first = bot.NextTap(board);
    ASSERT_GE(first, 0);
    // Someone else taps the third stack instead (the player, or a booster changed the board).
    ASSERT_TRUE(board.TapCell(8, 0, 2));
    // No cap is needed here: every pass either removes a tile or ends the test through an
    // assertion.
    while (board.Result() == MatchResult::Playing)
    {
        const int tile = bot.NextTap(board);
        ASSERT_GE(tile, 0);
        ASSERT_TRUE(board.Tap(tile));
    }
    EXPECT_EQ(board.Result(), MatchResult::Won);
}

TEST(AutoplayBot, FallsBackToTheGreedyChoiceWithoutAPlan)
{
    // No winning plan exists for this stack, yet the bot must still offer a tap. With one free
    // tile the greedy choice is known beforehand.
    BoardModel board = Board({Stack(0, 0, {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7})});
    AutoplayBot bot;
    const int tile = bot.NextTap(board);
    EXPECT_EQ(tile, board.FreeTiles()[0]);
    EXPECT_EQ(bot.LastSource(), AutoplaySource::Greedy);
}

} // namespace
} // namespace vorta::solver
