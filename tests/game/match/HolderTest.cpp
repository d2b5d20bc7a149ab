// The holder: where tiles are inserted, slots, travel, triples clearing, the history and the game result.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

namespace
{
// A free row of tiles with the given fixed picture IDs, in columns 0, 2, 4, ... plus one spare tile far
// away (ID 30) so that the board does not empty.
LevelSpec Row(const std::vector<int>& ids, bool spare = true)
{
    LevelSpec level;
    // The width has to hold the longest row used here: ten tiles at two columns each reach column
    // 18.
    level.Width = 40;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        // Neighbours are two columns apart on one layer, so no tile covers another and each can be
        // taken in any order.
        level.Fixed(static_cast<int>(i) * 2, 0, 0, ids[i]);
    }
    if (spare)
    {
        level.Fixed(0, 10, 0, 30);
    }
    return level;
}

// Sends the tiles at columns 2 * index of row 0 into the holder, one insertion each.
void Insert(MatchHarness& h, std::initializer_list<int> indices)
{
    for (int index : indices)
    {
        // One call per tile gives each its own history entry, unlike a single call with several
        // tiles. The calls go past the input gate, so they work even after input has been stopped.
        h.Map().SetTilesToHolder({h.At(index * 2, 0, 0)});
    }
}

// Picture index of a fixed picture ID on the current board.
int PictureOf(MatchHarness& h, int column)
{
    // The holder and the history store picture indices, not the IDs written in the level, so
    // expected values are read from the tiles. The lookup uses the original board cell and still
    // finds a tile after it has moved to the holder.
    return h.At(column * 2, 0, 0)->SpriteIndex;
}
} // namespace

TEST(Holder, ATileGoesRightAfterTheLastTileOfItsPicture)
{
    MatchHarness h;
    h.StartLevel(Row({1, 2, 3, 1}));
    Insert(h, {0, 1, 2});
    Insert(h, {3});
    const int A = PictureOf(h, 0), B = PictureOf(h, 1), C = PictureOf(h, 2);
    EXPECT_EQ(h.HolderPictures(), (std::vector<int>{A, A, B, C}));
    EXPECT_EQ(h.Map().GetLastClickHistory(), (std::vector<int>{A, B, C, A}));
    // The move order stands one above the number of tiles inserted: four tiles give 5.
    EXPECT_EQ(h.Map().GetMoveOrder(), 5);
    // Lifted tiles draw over the board in order of arrival.
    const auto& holder = h.Map().GetTilesOnHolder();
    // Index 1 holds the tile that arrived last, because it was placed directly behind the first A.
    // Its sorting order follows its arrival and not its slot.
    EXPECT_EQ(holder[1]->MainBoard->GetSortingOrder(), (5 + 5) * 10);
    EXPECT_GT(holder[1]->MainBoard->GetSortingOrder(), holder[0]->MainBoard->GetSortingOrder());
}

TEST(Holder, EqualPicturesStandTogetherWhateverTheOrderOfTaps)
{
    MatchHarness h;
    h.StartLevel(Row({1, 2, 1, 3, 2, 1, 3}));
    // Index 5, the third tile of picture 1, is left out so that no triple forms. The holder grows
    // as A, AB, AAB, AABC, AABBC, AABBCC.
    Insert(h, {0, 1, 2, 3, 4, 6});
    const int A = PictureOf(h, 0), B = PictureOf(h, 1), C = PictureOf(h, 3);
    EXPECT_EQ(h.HolderPictures(), (std::vector<int>{A, A, B, B, C, C}));
}

TEST(Holder, TilesTravelToTheirSlotsAt30UnitsPerSecond)
{
    MatchHarness h;
    h.StartLevel(Row({1, 2}));
    TileMap& map = h.Map();
    Tile* tile = h.At(0, 0, 0);
    map.SetTilesToHolder({tile});
    // Parent and collider change within the insertion itself, before any frame has moved the tile.
    EXPECT_EQ(tile->GetTransform().GetParent(), map.TileRootOnHolder.Get());
    EXPECT_FALSE(tile->Collider->IsEnabled());
    const orbis::Vec3 target = map.GetPosInHolder(0);
    const orbis::Vec3 start = tile->GetTransform().GetPosition();
    const float distance = orbis::Vec2::Distance(start.XY(), target.XY());
    // The tile must be far enough away not to arrive within one frame. An arrival would cut the
    // step short and the speed measured below would come out too low.
    ASSERT_GT(distance, 1.0f);
    h.Game().Tick();
    const orbis::Vec3 after = tile->GetTransform().GetPosition();
    EXPECT_NEAR(distance - orbis::Vec2::Distance(after.XY(), target.XY()), orbis::Time::DeltaTime() * 30.0f,
                1e-3f);
    EXPECT_TRUE(h.Manager().IsTilesMove);
    ASSERT_TRUE(h.Settle());
    // Exact equality is intended: the tile has to end on the slot position itself, not merely
    // close to it.
    EXPECT_EQ(tile->GetTransform().GetPosition(), target);
    EXPECT_NEAR(tile->GetTransform().GetLocalScale().x, 1.0f, 1e-5f);

    // Slot geometry: one tile width apart, scaled with the board.
    const float s = map.GetPixcelScale();
    const orbis::Vec3 p = map.TileRootOnHolder->GetPosition();
    EXPECT_NEAR(map.GetPosInHolder(0).x,
                p.x - (map.GetHolderWidth() * s / 2 - 0.03f) + 2 * s * map.GetCellOffset().x, 1e-4f);
    EXPECT_NEAR(map.GetPosInHolder(3).x - map.GetPosInHolder(2).x, 2 * s * map.GetCellOffset().x, 1e-4f);
    EXPECT_FLOAT_EQ(map.GetPosInHolder(5).y, p.y);
    // The seven slots lie on the drawn bar.
    const float half = map.HolderBoard->GetSize().x * s / 2;
    const float barX = map.HolderBoard->GetTransform().GetPosition().x;
    // Checking the outer edges of slots 0 and 6 is enough, because the slots between them are
    // evenly spaced.
    EXPECT_GT(map.GetPosInHolder(0).x - map.GetTileSize().x * s / 2, barX - half - 1e-3f);
    EXPECT_LT(map.GetPosInHolder(6).x + map.GetTileSize().x * s / 2, barX + half + 1e-3f);
}

TEST(Holder, AThirdEqualTileClearsTheTripleOnceItStandsAndTheRestSlideLeft)
{
    MatchHarness h;
    h.StartLevel(Row({1, 1, 2, 1}));
    Insert(h, {0, 1, 2});
    // The first three tiles come to rest here, so afterwards the third A is the one tile whose
    // arrival can start the clearing.
    ASSERT_TRUE(h.Settle());
    Insert(h, {3});
    const int A = PictureOf(h, 0), B = PictureOf(h, 2);
    EXPECT_EQ(h.HolderPictures(), (std::vector<int>{A, A, A, B}));
    Tile* b = h.At(4, 0, 0);
    // Nothing clears while the new tile travels.
    h.Game().Tick();
    EXPECT_TRUE(std::none_of(h.Map().GetTilesOnHolder().begin(), h.Map().GetTilesOnHolder().end(),
                             [](const Tile* t) { return t->IsDissapear; }));
    // Slot 0 holds an A, so its flag marks the moment the triple starts to shrink.
    ASSERT_TRUE(h.Game().RunUntil([&] { return h.Map().GetTilesOnHolder()[0]->IsDissapear; }, 2.0));
    // The triple shrinks in 0.2 s and stays in the holder meanwhile.
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 4u);
    h.Game().RunFor(0.1);
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 4u);
    EXPECT_TRUE(h.Manager().IsTilesMove);
    // Together with the 0.1 s above this makes 0.25 s, just past the 0.2 s shrink, so the three
    // tiles have left the holder.
    h.Game().RunFor(0.15);
    EXPECT_EQ(h.HolderPictures(), (std::vector<int>{B}));
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(b->GetTransform().GetPosition(), h.Map().GetPosInHolder(0));
    // The group of a cleared picture is removed from the map altogether, not left behind as an
    // empty entry.
    EXPECT_TRUE(h.Map().GetSameSpriteTilesOnHolder().count(A) == 0);
    EXPECT_NEAR(h.At(0, 0, 0)->GetTransform().GetLocalScale().x, 0.0f, 1e-4f) << "cleared tiles stay, shrunk";
    EXPECT_FALSE(h.Manager().IsGameEnd());
}

TEST(Holder, SevenTilesThatCannotClearStopInputAtOnceAndLoseAtRest)
{
    MatchHarness h;
    // Three pairs and a single make 2 + 2 + 2 + 1 = 7 with no triple among them. Six tiles must
    // still leave input open.
    h.StartLevel(Row({1, 1, 2, 2, 3, 3, 4}));
    Insert(h, {0, 1, 2, 3, 4, 5});
    EXPECT_TRUE(UIManager::IsUIClickable);
    Insert(h, {6});
    EXPECT_FALSE(UIManager::IsUIClickable) << "input stops with the losing insertion";
    EXPECT_FALSE(h.At(0, 10, 0)->Collider->IsEnabled());
    EXPECT_FALSE(h.Manager().IsMatchGameLose) << "the loss waits for the holder to rest";
    ASSERT_TRUE(h.Game().RunUntil([&] { return h.Manager().IsMatchGameLose; }, 3.0));
    EXPECT_FALSE(h.Manager().IsMatchGameWin);
    EXPECT_FALSE(h.Manager().IsTilesMove);
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 7u);
    // The game keeps running after the loss to show that the holder check ends by itself and does
    // not go on each frame.
    h.Game().RunFor(1.0);
    EXPECT_FALSE(h.Manager().IsHolderCheckActive()) << "the check stops once the game has ended";
}

TEST(Holder, ASeventhTileThatCompletesATripleDoesNotLose)
{
    MatchHarness h;
    // Seven tiles again, but the three of the last picture count nothing, which leaves 2 + 2 = 4.
    h.StartLevel(Row({1, 1, 2, 2, 3, 3, 3}));
    Insert(h, {0, 1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(UIManager::IsUIClickable);
    ASSERT_TRUE(h.Settle());
    const int A = PictureOf(h, 0), B = PictureOf(h, 2);
    EXPECT_EQ(h.HolderPictures(), (std::vector<int>{A, A, B, B}));
    EXPECT_FALSE(h.Manager().IsGameEnd());
}

TEST(Holder, AClearingTripleStillInTheHolderCountsNothingTowardsTheLoss)
{
    MatchHarness h;
    h.StartLevel(Row({1, 1, 2, 2, 3, 3, 4, 4, 4, 5}));
    Insert(h, {0, 1, 2, 3, 4, 5});
    ASSERT_TRUE(h.Settle());
    // The first of these already makes seven tiles that cannot clear, and input stops. No frame
    // runs between the insertions, so the triple is complete before a loss could be declared.
    Insert(h, {6, 7, 8});
    ASSERT_TRUE(h.Game().RunUntil(
        [&]
        {
            const auto& holder = h.Map().GetTilesOnHolder();
            return std::any_of(holder.begin(), holder.end(), [](const Tile* t) { return t->IsDissapear; });
        },
        2.0));
    ASSERT_EQ(h.Map().GetTilesOnHolder().size(), 9u);
    // 2 + 2 + 2 + 0 + 1 = 7.
    Insert(h, {9});
    EXPECT_EQ(h.Map().SetGameResult(), std::make_pair(true, false));
    EXPECT_FALSE(UIManager::IsUIClickable);
    ASSERT_TRUE(h.Game().RunUntil([&] { return h.Manager().IsMatchGameLose; }, 3.0));
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 7u) << "the triple left before the loss was declared";
}

TEST(Holder, TakingTheLastTileWhileItCompletesATripleWinsAfterTheTripleHasCleared)
{
    MatchHarness h;
    // No spare tile here: the third insertion has to empty the board.
    h.StartLevel(Row({1, 1, 1}, false));
    Insert(h, {0, 1});
    ASSERT_TRUE(h.Settle());
    Insert(h, {2});
    EXPECT_FALSE(UIManager::IsUIClickable) << "the board is empty: input stops at once";
    // The holder is sampled inside the condition, on the first frame that shows the win. Looking
    // after the run could not tell which of the two came first.
    bool clearedFirst = false;
    ASSERT_TRUE(h.Game().RunUntil(
        [&]
        {
            if (h.Manager().IsMatchGameWin)
            {
                clearedFirst = h.Map().GetTilesOnHolder().empty();
                return true;
            }
            return false;
        },
        3.0));
    EXPECT_TRUE(clearedFirst) << "won only once the triple has gone and the holder rests";
    EXPECT_FALSE(h.Manager().IsMatchGameLose);
}

TEST(Holder, AnEmptyBoardWinsEvenWithTilesLeftInTheHolder)
{
    MatchHarness h;
    // The two equal tiles can no longer become a triple, yet the empty board decides the result
    // and the leftovers do not matter.
    h.StartLevel(Row({1, 1}, false));
    Insert(h, {0, 1});
    ASSERT_TRUE(h.Game().RunUntil([&] { return h.Manager().IsMatchGameWin; }, 3.0));
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 2u);
}

TEST(Holder, SeveralTilesOfAHintGoInTogetherWithOneHistoryEntry)
{
    MatchHarness h;
    // The fourth tile stays on the board, so the two equal ones do not complete a triple.
    h.StartLevel(Row({2, 1, 1, 1}));
    Insert(h, {0});
    h.Map().SetTilesToHolder({h.At(2, 0, 0), h.At(4, 0, 0)});
    const int A = PictureOf(h, 1), B = PictureOf(h, 0);
    EXPECT_EQ(h.HolderPictures(), (std::vector<int>{B, A, A}));
    EXPECT_EQ(h.Map().GetLastClickHistory(), (std::vector<int>{B, A}));
    // The history counts insertions but the move order counts tiles: 1 + 2 tiles give 4, against
    // two history entries.
    EXPECT_EQ(h.Map().GetMoveOrder(), 4);
    EXPECT_TRUE(h.Map().IsTilesAvailableToUndo());
}

TEST(Holder, InsertingNothingIsRefused)
{
    MatchHarness h;
    h.StartLevel(Row({1, 2}));
    // An empty list is logged and dropped before it can touch the history, so there is nothing to
    // undo afterwards.
    h.Map().SetTilesToHolder({});
    EXPECT_TRUE(h.Log().Contains("no tiles !!!!"));
    EXPECT_TRUE(h.Map().GetLastClickHistory().empty());
    EXPECT_FALSE(h.Map().IsTilesAvailableToUndo());
}
