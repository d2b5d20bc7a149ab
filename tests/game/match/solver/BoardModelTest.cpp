// The rules model: covering, holder insertion, triples, win and loss.
#include "game/match/solver/BoardModel.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

#include <random>
#include <vector>

namespace vorta::solver
{
namespace
{

// A board of one layer whose tiles stand side by side (all free), one per picture in the list.
BoardModel FlatBoard(const std::vector<int>& pictures)
{
    std::vector<BoardTile> tiles;
    for (size_t k = 0; k < pictures.size(); ++k)
        tiles.push_back(BoardTile{static_cast<int>(k) * 2, 0, 0, pictures[k]});
    auto model = BoardModel::FromTiles(tiles);
    EXPECT_TRUE(model.has_value());
    return *model;
}

// Taps the first free tile showing the picture.
void TapPicture(BoardModel& model, int picture)
{
    for (int t : model.FreeTiles())
    {
        if (model.Tile(t).Picture == picture)
        {
            ASSERT_TRUE(model.Tap(t));
            return;
        }
    }
    FAIL() << "no free tile shows picture " << picture;
}

// The upper tile changes from case to case while the lower one stays at 4,4,0, so Covers answers
// whether that fixed tile is hidden.
struct CoverCase
{
    BoardTile Upper;
    bool Covers;
};

TEST(BoardModelCovering, TileAtFourFourZeroIsCoveredExactlyByOverlappingHigherTiles)
{
    const BoardTile lower{4, 4, 0, 0};
    // A tile covers another when it is on a higher layer and differs by less than two in both x
    // and y. 5,3,1 is off by one each way and covers; 6,4,1 is off by two in x and only touches
    // the edge. The gap between layers does not matter, so 5,5,7 covers from seven layers up,
    // while an equal or lower layer never does.
    const std::vector<CoverCase> cases = {
        {{5, 3, 1, 0}, true},  {{3, 5, 2, 0}, true},  {{4, 4, 1, 0}, true},  {{3, 3, 1, 0}, true},
        {{5, 5, 7, 0}, true},  {{6, 4, 1, 0}, false}, {{4, 6, 1, 0}, false}, {{2, 2, 1, 0}, false},
        {{5, 5, 0, 0}, false}, {{4, 4, 0, 0}, false}, {{4, 4, -1, 0}, false},
    };
    for (const CoverCase& c : cases)
    {
        EXPECT_EQ(BoardModel::Covers(c.Upper, lower), c.Covers)
            << "upper at " << c.Upper.X << "," << c.Upper.Y << "," << c.Upper.Z;
        // The case at 4,4,0 shares the cell of the lower tile, and FromTiles refuses two tiles in
        // one cell, so only the static check can answer it.
        if (c.Upper.X == lower.X && c.Upper.Y == lower.Y && c.Upper.Z == lower.Z)
            continue;
        auto model = BoardModel::FromTiles({lower, c.Upper});
        ASSERT_TRUE(model.has_value());
        EXPECT_EQ(model->IsCovered(0), c.Covers);
        EXPECT_EQ(model->IsFree(0), !c.Covers);
        // The case on layer -1 is left out because there the roles turn round: tile 0 at 4,4,0
        // lies over tile 1 and covers it.
        if (c.Upper.Z >= lower.Z)
        {
            EXPECT_TRUE(model->IsFree(1)) << "a tile is never covered by a lower or equal layer";
        }
    }
}

TEST(BoardModelCovering, TakingTheLastCoveringTileUncoversAtOnce)
{
    // Tile 0 lies under tiles 1 and 2; tile 3 lies over tile 1 only.
    auto model = BoardModel::FromTiles({{4, 4, 0, 1}, {5, 3, 1, 2}, {3, 5, 2, 3}, {6, 2, 2, 4}});
    ASSERT_TRUE(model.has_value());
    // Tile 3 at 6,2 is two away from tile 0 in x, so it covers tile 1 but not tile 0. Tile 2
    // likewise misses tile 1, which leaves tiles 2 and 3 free.
    EXPECT_EQ(model->FreeTiles(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(model->Tap(0)) << "a covered tile cannot be taken";
    EXPECT_FALSE(model->Tap(1));
    // This removes one of the two tiles over tile 0. One cover is enough to keep it blocked, so it
    // must not come free yet.
    ASSERT_TRUE(model->Tap(2));
    EXPECT_TRUE(model->IsCovered(0)) << "still covered by the tile at 5,3,1";
    EXPECT_TRUE(model->IsCovered(1));
    ASSERT_TRUE(model->Tap(3));
    EXPECT_TRUE(model->IsFree(1));
    EXPECT_TRUE(model->IsCovered(0));
    // Tile 1 was the last cover of tile 0, so the same tap that takes it must also free tile 0,
    // with no separate update in between.
    ASSERT_TRUE(model->Tap(1));
    EXPECT_TRUE(model->IsFree(0));
    EXPECT_FALSE(model->Tap(1)) << "a tile in the holder cannot be tapped again";
}

// FindTile gives the index in the list handed to FromTiles, or -1 when no tile has exactly that x,
// y and z. TapCell returns false both for a covered tile and for a cell without a tile; the call
// for 0,0,0 is repeated at the end, when the tile above is gone, and then succeeds.
TEST(BoardModelCovering, TapCellFindsTheTileByItsCell)
{
    auto model = BoardModel::FromTiles({{0, 0, 0, 1}, {1, 1, 1, 2}});
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->FindTile(1, 1, 1), 1);
    EXPECT_EQ(model->FindTile(1, 1, 0), -1);
    EXPECT_FALSE(model->TapCell(0, 0, 0));
    EXPECT_FALSE(model->TapCell(9, 9, 9));
    EXPECT_TRUE(model->TapCell(1, 1, 1));
    EXPECT_TRUE(model->TapCell(0, 0, 0));
}

// The two tiles show different pictures, 0 and 3, so it is the cell alone that makes them clash.
// The error text names the cell as x_y_z.
TEST(BoardModelCovering, TwoTilesInOneCellAreRefused)
{
    std::string error;
    EXPECT_FALSE(BoardModel::FromTiles({{2, 2, 1, 0}, {2, 2, 1, 3}}, &error).has_value());
    EXPECT_NE(error.find("2_2_1"), std::string::npos);
}

// Taps lists pictures, not tile indices. Holder is what must be left, from left to right, after
// the last tap.
struct HolderCase
{
    const char* Name;
    std::vector<int> Taps;
    std::vector<int> Holder;
    MatchResult Result;
};

// A tapped picture goes right behind the last equal one in the holder, or to the end when there is
// none, and three equal ones leave at once. Tapping A onto A B C therefore shifts B and C right
// and gives A A B C.
TEST(BoardModelHolder, InsertionTriplesAndResultAfterEveryTapSequence)
{
    constexpr int A = 1, B = 2, C = 3, D = 4, E = 5;
    // The loss is judged after a triple has left. With A A B B C C in the holder, a D makes seven
    // and loses, but a third C also fills the seventh place, clears, and leaves four. In the case
    // ending in B then B, the holder goes from A A B C to A A B B C, and the last B clears to A A
    // C.
    const std::vector<HolderCase> cases = {
        {"A B C + A", {A, B, C, A}, {A, A, B, C}, MatchResult::Playing},
        {"A A B + A clears", {A, A, B, A}, {B}, MatchResult::Playing},
        {"A B A stands together", {A, B, A}, {A, A, B}, MatchResult::Playing},
        {"A B C B A", {A, B, C, B, A}, {A, A, B, B, C}, MatchResult::Playing},
        {"A A B B C C + D loses", {A, A, B, B, C, C, D}, {A, A, B, B, C, C, D}, MatchResult::Lost},
        {"A A B B C C + C clears", {A, A, B, B, C, C, C}, {A, A, B, B}, MatchResult::Playing},
        {"A B C D E + A", {A, B, C, D, E, A}, {A, A, B, C, D, E}, MatchResult::Playing},
        {"A A B C B then B", {A, A, B, C, B, B}, {A, A, C}, MatchResult::Playing},
        {"after a clear the picture starts a new group", {A, A, A, B, A}, {B, A}, MatchResult::Playing},
    };
    for (const HolderCase& c : cases)
    {
        // Enough tiles of every picture so the board is never emptied by the taps.
        std::vector<int> pictures;
        // This gives thirty tiles against at most seven taps. An emptied board would turn the
        // expected Playing into Won.
        for (int p : {A, B, C, D, E})
            for (int k = 0; k < 6; ++k)
                pictures.push_back(p);
        BoardModel model = FlatBoard(pictures);
        for (int p : c.Taps)
            TapPicture(model, p);
        EXPECT_EQ(model.Holder(), c.Holder) << c.Name;
        EXPECT_EQ(model.Result(), c.Result) << c.Name;
        EXPECT_EQ(model.HolderSize(), static_cast<int>(c.Holder.size())) << c.Name;
    }
}

// Plays 200 random games with three tiles of each of eight pictures and checks the holder after
// every tap. The fixed seed makes each run play the same games, so a failure can be repeated.
TEST(BoardModelHolder, EqualPicturesAlwaysStandTogether)
{
    std::mt19937 rng(7);
    for (int game = 0; game < 200; ++game)
    {
        std::vector<int> pictures;
        for (int p = 0; p < 8; ++p)
            for (int k = 0; k < 3; ++k)
                pictures.push_back(p);
        BoardModel model = FlatBoard(pictures);
        while (model.Result() == MatchResult::Playing)
        {
            // The list is never empty here: all tiles of a flat board are free, and a board
            // without tiles no longer counts as Playing. The remainder below therefore never
            // divides by zero.
            const std::vector<int> free = model.FreeTiles();
            ASSERT_TRUE(model.Tap(free[rng() % free.size()]));
            const std::vector<int> holder = model.Holder();
            for (size_t i = 0; i < holder.size(); ++i)
            {
                // Neighbours have nothing between them, so the second index starts two further on.
                // For each equal pair, everything between must show the same picture: A B A fails
                // at the B.
                for (size_t j = i + 2; j < holder.size(); ++j)
                {
                    if (holder[i] != holder[j])
                        continue;
                    for (size_t k = i + 1; k < j; ++k)
                        ASSERT_EQ(holder[k], holder[i]) << "pictures split in the holder";
                }
            }
        }
    }
}

TEST(BoardModelResult, LastTileCompletingATripleWins)
{
    // Tile 2 at 1,0,1 is one away in x from both tiles below it, so it covers both and has to be
    // tapped first.
    auto model = BoardModel::FromTiles({{0, 0, 0, 1}, {2, 0, 0, 1}, {1, 0, 1, 1}});
    ASSERT_TRUE(model.has_value());
    ASSERT_TRUE(model->Tap(2));
    ASSERT_TRUE(model->Tap(0));
    EXPECT_EQ(model->Result(), MatchResult::Playing);
    // This tap empties the board and completes the triple together, so the win must come with an
    // empty holder.
    ASSERT_TRUE(model->Tap(1));
    EXPECT_EQ(model->Result(), MatchResult::Won);
    EXPECT_TRUE(model->Holder().empty());
    EXPECT_FALSE(model->Tap(1)) << "nothing is taken after the end";
}

// A win depends on the board being empty, not on the holder: two tiles of picture 4 can never
// become a triple here, and the match is still won.
TEST(BoardModelResult, EmptyBoardWinsWithAnIncompletePairInTheHolder)
{
    BoardModel model = FlatBoard({4, 4});
    ASSERT_TRUE(model.Tap(0));
    ASSERT_TRUE(model.Tap(1));
    EXPECT_EQ(model.Result(), MatchResult::Won);
    EXPECT_EQ(model.Holder(), (std::vector<int>{4, 4}));
}

// The seventh of seven different pictures empties the board and fills the holder in the same tap,
// so the conditions for a win and a loss hold together. The loss has to take precedence.
TEST(BoardModelResult, LossIsCheckedBeforeWin)
{
    BoardModel model = FlatBoard({0, 1, 2, 3, 4, 5, 6});
    for (int t = 0; t < 7; ++t)
        ASSERT_TRUE(model.Tap(t));
    EXPECT_EQ(model.TilesOnBoard(), 0);
    EXPECT_EQ(model.Result(), MatchResult::Lost);
}

// An empty tile list is a valid board, not an error, and its result is settled without a tap.
TEST(BoardModelResult, AnEmptyBoardIsWonFromTheStart)
{
    auto model = BoardModel::FromTiles({});
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->Result(), MatchResult::Won);
    EXPECT_TRUE(model->FreeTiles().empty());
}

TEST(BoardModelState, AMidMatchBoardKeepsItsHolderAndPlaysOn)
{
    // Holder A A B (B is a picture no board tile shows any more); the board holds A and C tiles.
    auto model = BoardModel::FromState({{0, 0, 0, 1}, {2, 0, 0, 3}, {1, 0, 1, 3}}, {1, 1, 2});
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->Holder(), (std::vector<int>{1, 1, 2}));
    // HolderCount takes a picture, not a slot: picture 2 stands once in the holder.
    EXPECT_EQ(model->HolderCount(2), 1);
    EXPECT_EQ(model->Result(), MatchResult::Playing);
    EXPECT_EQ(model->FreeTiles(), (std::vector<int>{2}));
    // Tile 2 covers both lower tiles, so it goes first. Its picture 3 is not yet in the holder and
    // joins at the end.
    ASSERT_TRUE(model->TapCell(1, 0, 1));
    EXPECT_EQ(model->Holder(), (std::vector<int>{1, 1, 2, 3}));
    // The third tile of picture 1 joins the two that came with the given state, so a triple may be
    // made of tiles from before and after the start.
    ASSERT_TRUE(model->TapCell(0, 0, 0));
    EXPECT_EQ(model->Holder(), (std::vector<int>{2, 3}));
    // The last tile leaves 2, 3, 3 in the holder, and the empty board still wins.
    ASSERT_TRUE(model->TapCell(2, 0, 0));
    EXPECT_EQ(model->Result(), MatchResult::Won);
}

// FromState accepts a holder in any order and brings it into the form that tapping would give: 5 6
// 5 becomes 5 5 6, and 5 5 5 6 becomes 6. The result is judged on what remains once triples are
// gone, so nine given tiles with one triple leave six and the match plays on, although the first
// seven of them hold no triple.
TEST(BoardModelState, HolderStatesFollowTheInsertionRule)
{
    struct Case
    {
        std::vector<int> Given;
        std::vector<int> Holder;
        MatchResult Result;
    };
    const std::vector<Case> cases = {
        {{}, {}, MatchResult::Playing},
        {{5, 5, 6}, {5, 5, 6}, MatchResult::Playing},
        {{5, 6, 5}, {5, 5, 6}, MatchResult::Playing},
        {{5, 5, 5, 6}, {6}, MatchResult::Playing},
        {{1, 1, 2, 2, 3, 3, 4}, {1, 1, 2, 2, 3, 3, 4}, MatchResult::Lost},
        // A triple still clearing in slots it occupies: six tiles beside it, then the losing seventh.
        {{1, 1, 2, 2, 3, 3, 4, 4, 4}, {1, 1, 2, 2, 3, 3}, MatchResult::Playing},
        {{1, 1, 2, 2, 3, 3, 4, 4, 4, 5}, {1, 1, 2, 2, 3, 3, 5}, MatchResult::Lost},
        {{4, 4, 4, 1, 1, 2, 2, 3, 3, 5}, {1, 1, 2, 2, 3, 3, 5}, MatchResult::Lost},
        // Two triples and a pair of one picture: the pair stays.
        {{6, 6, 6, 6, 6, 6, 6, 6}, {6, 6}, MatchResult::Playing},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the messages of one case from counting against the
        // next.
        orbis::LogCapture log;
        // The one board tile shows picture 9, which no given holder contains. It keeps the board
        // from being empty, which would otherwise turn the Playing cases into wins.
        auto model = BoardModel::FromState({{0, 0, 0, 9}}, c.Given);
        ASSERT_TRUE(model.has_value());
        EXPECT_TRUE(log.Messages().empty()) << "a holder a match can reach is modelled without a log line";
        EXPECT_EQ(model->Holder(), c.Holder);
        EXPECT_EQ(model->Result(), c.Result);
    }
    auto won = BoardModel::FromState({}, {4, 4});
    ASSERT_TRUE(won.has_value());
    EXPECT_EQ(won->Result(), MatchResult::Won);
    std::string error;
    // Eight different pictures contain no triple to remove, so they exceed the seven places and
    // the state is refused with an error instead of being modelled as lost.
    EXPECT_FALSE(BoardModel::FromState({}, {1, 2, 3, 4, 5, 6, 7, 8}, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(BoardModelSearch, RevertRestoresEveryPartOfTheState)
{
    // A small pyramid: 3 x 3 base, 2 x 2 middle, one on top, mixed pictures.
    std::vector<BoardTile> tiles;
    int picture = 0;
    // Each layer starts one further in and ends one earlier, giving 9, 4 and 1 tiles. The offset
    // of one makes every upper tile overlap four tiles of the layer below, so taps change several
    // cover counts at once.
    for (int z = 0; z < 3; ++z)
        for (int x = z; x <= 4 - z; x += 2)
            for (int y = z; y <= 4 - z; y += 2)
                tiles.push_back(BoardTile{x, y, z, (picture++) % 4});
    auto start = BoardModel::FromTiles(tiles);
    ASSERT_TRUE(start.has_value());
    std::mt19937 rng(3);
    for (int run = 0; run < 50; ++run)
    {
        // Each run plays on a copy, so the start board stays untouched as the reference for the
        // comparison.
        BoardModel model = *start;
        std::vector<TapRecord> records;
        // Playing to the end puts the tap that wins or loses among the records, so Revert must
        // also undo a final result.
        while (model.Result() == MatchResult::Playing)
        {
            const std::vector<int> free = model.FreeTiles();
            TapRecord record;
            model.TapForSearch(free[rng() % free.size()], record);
            records.push_back(record);
        }
        // The newest tap is undone first, since a record fits only the state its own tap left
        // behind.
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            model.Revert(*it);
        EXPECT_EQ(model.BoardSet(), start->BoardSet());
        EXPECT_EQ(model.FreeSet(), start->FreeSet());
        EXPECT_EQ(model.Holder(), start->Holder());
        EXPECT_EQ(model.StateHash(), start->StateHash());
        EXPECT_EQ(model.Result(), MatchResult::Playing);
        // The exact counts are compared, not just whether a tile is covered. A count that is one
        // too low still reads as covered now, but would free the tile too early in later play.
        for (int t = 0; t < model.TileCount(); ++t)
            EXPECT_EQ(model.CoverCount(t), start->CoverCount(t));
    }
}

// The source model has tile 1 in its holder, yet the new model starts with both tiles on the
// board, an empty holder and tile 0 covered again. The pictures are given in the order of the tile
// indices.
TEST(BoardModelSearch, WithPicturesKeepsTheCellsAndStartsAfresh)
{
    auto model = BoardModel::FromTiles({{0, 0, 0, 1}, {1, 1, 1, 2}});
    ASSERT_TRUE(model.has_value());
    ASSERT_TRUE(model->Tap(1));
    const BoardModel other = model->WithPictures({7, 8});
    EXPECT_EQ(other.Tile(0), (BoardTile{0, 0, 0, 7}));
    EXPECT_EQ(other.Tile(1), (BoardTile{1, 1, 1, 8}));
    EXPECT_EQ(other.TilesOnBoard(), 2);
    EXPECT_TRUE(other.Holder().empty());
    EXPECT_TRUE(other.IsCovered(0));
}

} // namespace
} // namespace vorta::solver
