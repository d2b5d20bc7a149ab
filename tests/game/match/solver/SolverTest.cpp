// The solver on small hand-made boards, checked against a plain exhaustive search.
#include "game/match/solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace vorta::solver
{
namespace
{

// A stack of tiles on one cell; the first picture is on top.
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

// Left stack 1..6 (singles), right stack the matching pairs in the same order.
BoardModel PairsBoard()
{
    return Board({Stack(0, 0, {1, 2, 3, 4, 5, 6}), Stack(4, 0, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6})});
}

// Exhaustive depth-first search over every tap, without move ordering or symmetry rules, remembering
// lost boards by their exact tile set: the reference answer.
bool BruteForceWins(BoardModel& model, std::set<std::vector<int>>& lost)
{
    if (model.Result() == MatchResult::Won)
        return true;
    if (model.Result() == MatchResult::Lost)
        return false;
    const std::vector<int> key = model.BoardSet().ToVector();
    if (lost.count(key) != 0)
        return false;
    for (int t : model.FreeTiles())
    {
        TapRecord record;
        model.TapForSearch(t, record);
        const bool won = BruteForceWins(model, lost);
        model.Revert(record);
        if (won)
            return true;
    }
    lost.insert(key);
    return false;
}

bool BruteForceWins(BoardModel model)
{
    std::set<std::vector<int>> lost;
    return BruteForceWins(model, lost);
}

// Replays a solution on a fresh copy; true when every tap is legal and the board is won.
bool ReplayWins(BoardModel model, const std::vector<int>& moves)
{
    for (int t : moves)
        if (!model.Tap(t))
            return false;
    return model.Result() == MatchResult::Won;
}

TEST(Solver, FindsTheOnlyOrderThatKeepsTheHolderShort)
{
    // Taking the left stack first fills the holder with six different pictures and the next tap loses;
    // the win matches each left picture with the pair that comes up on the right.
    const BoardModel board = PairsBoard();
    Solver solver;
    const SolveResult result = solver.Solve(board);
    ASSERT_EQ(result.Status, SolveStatus::Solved);
    BoardModel greedyLeftFirst = board;
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(greedyLeftFirst.TapCell(0, 0, 5 - k));
    ASSERT_TRUE(greedyLeftFirst.TapCell(4, 0, 11));
    EXPECT_EQ(greedyLeftFirst.Result(), MatchResult::Lost) << "the fixture must punish the wrong order";
    EXPECT_EQ(result.Moves.size(), 18u);
    EXPECT_TRUE(ReplayWins(board, result.Moves));
    EXPECT_TRUE(BruteForceWins(board));
}

TEST(Solver, ShowsThatSevenDifferentPicturesInARowLose)
{
    const BoardModel board = Board({Stack(0, 0, {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7})});
    Solver solver;
    const SolveResult result = solver.Solve(board);
    EXPECT_EQ(result.Status, SolveStatus::Unsolvable);
    EXPECT_TRUE(result.Moves.empty());
}

TEST(Solver, ShowsABoardUnsolvableWhenEveryBranchLoses)
{
    // Three stacks whose tops are all different and whose partners lie at the bottom.
    const BoardModel board = Board({
        Stack(0, 0, {1, 2, 3, 1, 1}),
        Stack(4, 0, {4, 5, 6, 2, 2}),
        Stack(8, 0, {7, 8, 9, 3, 3}),
        Stack(12, 0, {4, 5, 6, 7, 8, 9, 4, 5, 6, 7, 8, 9}),
    });
    ASSERT_FALSE(BruteForceWins(board));
    Solver solver;
    EXPECT_EQ(solver.Solve(board).Status, SolveStatus::Unsolvable);
}

TEST(Solver, LeftoversThatFillTheHolderAtTheEndAreUnsolvableWithoutSearch)
{
    // Seven pictures with one tile each (plus a triple): whatever the order, the last tap loses.
    const BoardModel board = Board({Stack(0, 0, {8, 8, 8}), Stack(4, 0, {1, 2, 3, 4, 5, 6, 7})});
    ASSERT_FALSE(BruteForceWins(board));
    const SolveResult result = Solver().Solve(board);
    EXPECT_EQ(result.Status, SolveStatus::Unsolvable);
    EXPECT_EQ(result.Nodes, 0u);
    // Six leftovers can be carried to the end: the board is won with them in the holder.
    const BoardModel six = Board({Stack(0, 0, {8, 8, 8}), Stack(4, 0, {1, 2, 3, 4, 5, 6})});
    EXPECT_EQ(Solver().Solve(six).Status, SolveStatus::Solved);
}

TEST(Solver, RunsOutOfBudgetAsUndecided)
{
    const BoardModel board = PairsBoard();
    Solver tiny(SolverOptions{5});
    const SolveResult result = tiny.Solve(board);
    EXPECT_EQ(result.Status, SolveStatus::Undecided);
    EXPECT_LE(result.Nodes, 5u);
    EXPECT_TRUE(result.Moves.empty());
}

TEST(Solver, EndedBoardsNeedNoSearch)
{
    BoardModel won = Board({});
    EXPECT_EQ(Solver().Solve(won).Status, SolveStatus::Solved);
    BoardModel lost = Board({Stack(0, 0, {1, 2, 3, 4, 5, 6, 7})});
    for (int k = 0; k < 7; ++k)
        ASSERT_TRUE(lost.Tap(lost.FreeTiles()[0]));
    ASSERT_EQ(lost.Result(), MatchResult::Lost);
    EXPECT_EQ(Solver().Solve(lost).Status, SolveStatus::Unsolvable);
}

TEST(Solver, AgreesWithExhaustiveSearchOnRandomSmallBoards)
{
    std::mt19937 rng(2024);
    int solved = 0;
    int unsolvable = 0;
    for (int board = 0; board < 150; ++board)
    {
        // 12 to 18 tiles in eight layers over a 3 x 3 cell raster, pictures from twelve in triples.
        std::vector<BoardTile> tiles;
        std::vector<int> pictures;
        const int triples = 4 + static_cast<int>(rng() % 3);
        for (int t = 0; t < triples; ++t)
        {
            const int picture = 1 + static_cast<int>(rng() % 12);
            for (int k = 0; k < 3; ++k)
                pictures.push_back(picture);
        }
        for (size_t k = 0; k < pictures.size(); ++k)
        {
            BoardTile tile;
            do
                tile = BoardTile{static_cast<int>(rng() % 3), static_cast<int>(rng() % 3),
                                 static_cast<int>(rng() % 8), pictures[k]};
            while (std::any_of(tiles.begin(), tiles.end(),
                               [&](const BoardTile& o) { return o.X == tile.X && o.Y == tile.Y && o.Z == tile.Z; }));
            tiles.push_back(tile);
        }
        auto model = BoardModel::FromTiles(tiles);
        ASSERT_TRUE(model.has_value());
        const bool wins = BruteForceWins(*model);
        const SolveResult result = Solver().Solve(*model);
        ASSERT_NE(result.Status, SolveStatus::Undecided);
        EXPECT_EQ(result.Status == SolveStatus::Solved, wins) << "board " << board;
        if (result.Status == SolveStatus::Solved)
        {
            EXPECT_TRUE(ReplayWins(*model, result.Moves)) << "board " << board;
            ++solved;
        }
        else
            ++unsolvable;
    }
    EXPECT_GT(solved, 10) << "the sample should hold both kinds of board";
    EXPECT_GT(unsolvable, 10) << "the sample should hold both kinds of board";
}

TEST(SolverOrdering, TriplesFirstAndNeverATapThatLosesAtOnce)
{
    // Holder A A B B C C after six taps; the free tiles are C and D.
    BoardModel board = Board({Stack(0, 0, {1, 1, 2, 2, 3, 3}), Stack(4, 0, {4, 4, 4}), Stack(8, 0, {3, 5, 5, 5})});
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(board.Tap(board.FindTile(0, 0, 5 - k)));
    ASSERT_EQ(board.HolderSize(), 6);
    std::vector<int> moves;
    Solver::OrderMoves(board, moves);
    ASSERT_EQ(moves.size(), 1u) << "only the tap that clears C keeps the game alive";
    EXPECT_EQ(board.Tile(moves[0]).Picture, 3);
}

} // namespace
} // namespace vorta::solver
