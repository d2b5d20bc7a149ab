// Hint, undo and shuffle on a live board, the revive that reuses them, and the booster record.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/routine/Routine.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

namespace
{
// Tiles on layer 0 in columns 0, 2, 4, ... of row 0 with the given fixed picture IDs (board order: the
// rightmost column first), and a spare row far above so the board never empties.
LevelSpec Row(const std::vector<int>& ids, const std::vector<int>& spare = {30})
{
    LevelSpec level;
    level.Width = 60;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        level.Fixed(static_cast<int>(i) * 2, 0, 0, ids[i]);
    }
    for (std::size_t i = 0; i < spare.size(); ++i)
    {
        // Row 12 is far enough from row 0 that the spare tiles neither cover the tested tiles nor
        // are covered by them.
        level.Fixed(static_cast<int>(i) * 2, 12, 0, spare[i]);
    }
    return level;
}

// Finds a tile by the cell it was built at, so index 3 means x 6. The search goes through all
// tiles, so it also finds one that has since moved to the holder.
Tile* Column(MatchHarness& h, int index)
{
    return h.At(index * 2, 0, 0);
}

// The flag is set only after the awaited routine has returned, which gives RunToEnd something to
// poll. The flag must outlive this routine.
orbis::Routine RunAndFlag(TileMap* map, orbis::Routine (TileMap::*routine)(bool), bool* flag)
{
    co_await (map->*routine)(false);
    *flag = true;
}

// Runs a board routine (without paying) to its end, hosted by the match controller.
bool RunToEnd(MatchHarness& h, orbis::Routine (TileMap::*routine)(bool), double timeout = 10.0)
{
    bool done = false;
    h.Manager().StartRoutine(RunAndFlag(&h.Map(), routine, &done));
    // False means the routine was still running at the timeout.
    return h.Game().RunUntil([&] { return done; }, timeout);
}

// Counts only tiles in the board's layer lists. Those in the holder are left out, so a tile moving
// there lowers its picture's count by one.
std::map<int, int> BoardPictureCounts(MatchHarness& h)
{
    std::map<int, int> counts;
    for (const auto& [layer, tiles] : h.Map().GetTilesOnMatch())
    {
        for (const Tile* tile : tiles)
        {
            ++counts[tile->SpriteIndex];
        }
    }
    return counts;
}

// Goes by the tile's parent transform, so it tells where the tile hangs in the scene whatever the
// board's lists say.
bool OnBoard(MatchHarness& h, const Tile* tile)
{
    return tile->GetTransform().GetParent() == h.Map().TileRootOnMatch.Get();
}
} // namespace

TEST(Hint, HolderAABTakesTheFirstAOfTheBoardAndTheTripleClears)
{
    MatchHarness h;
    // Columns: A A B A(covered below another tile) A; board order walks the layer-1 tile first.
    LevelSpec level = Row({1, 1, 2, 1, 1});
    level.Fixed(6, 1, 1, 3); // covers column 3 (x 6)
    h.StartLevel(level);
    Tile* covered = Column(h, 3);
    ASSERT_TRUE(covered->IsCovered());
    // Each call is one insertion that needs no tap. The pictures enter as A, B, A, leaving the
    // holder one A short of a triple, with columns 3 and 4 as the candidates.
    h.Map().SetTilesToHolder({Column(h, 0)});
    h.Map().SetTilesToHolder({Column(h, 2)});
    h.Map().SetTilesToHolder({Column(h, 1)});
    ASSERT_TRUE(h.Settle());
    const int A = Column(h, 0)->SpriteIndex;
    ASSERT_TRUE(RunToEnd(h, &TileMap::Hint_Co));
    // Board order in a layer runs from the highest column: column 4 (x 8) comes before column 3.
    EXPECT_FALSE(OnBoard(h, Column(h, 4)));
    EXPECT_TRUE(OnBoard(h, covered));
    ASSERT_TRUE(h.Settle());
    // The hinted A completes the triple, and once it has cleared only the B is left.
    EXPECT_EQ(h.HolderPictures(), (std::vector<int>{Column(h, 2)->SpriteIndex})) << "the A triple cleared";
    EXPECT_NE(A, Column(h, 2)->SpriteIndex);
}

TEST(Hint, TakesCoveredTilesWhenTheyComeFirstInBoardOrder)
{
    MatchHarness h;
    // The only A tiles left on the board lie under higher tiles.
    LevelSpec level = Row({1, 2, 1, 1});
    // These two tiles lie over columns 2 and 3, the only places with another A. The holder has one
    // A, so the hint needs both and has to take them from under their covers.
    level.Fixed(4, 1, 1, 3);
    level.Fixed(6, 1, 1, 4);
    h.StartLevel(level);
    h.Map().SetTilesToHolder({Column(h, 0)});
    ASSERT_TRUE(Column(h, 2)->IsCovered());
    ASSERT_TRUE(RunToEnd(h, &TileMap::Hint_Co));
    EXPECT_FALSE(OnBoard(h, Column(h, 2)));
    EXPECT_FALSE(OnBoard(h, Column(h, 3)));
}

TEST(Hint, HolderABTargetsTheFirstPictureThatEntered)
{
    MatchHarness h;
    // A and B will each have one tile in the holder and two on the board, so the counts cannot
    // decide between them and only the order of entry can.
    h.StartLevel(Row({1, 2, 1, 1, 2}));
    h.Map().SetTilesToHolder({Column(h, 0)}); // A
    h.Map().SetTilesToHolder({Column(h, 1)}); // B
    ASSERT_TRUE(h.Settle());
    ASSERT_TRUE(RunToEnd(h, &TileMap::Hint_Co));
    EXPECT_FALSE(OnBoard(h, Column(h, 2)));
    EXPECT_FALSE(OnBoard(h, Column(h, 3)));
    EXPECT_TRUE(OnBoard(h, Column(h, 4))) << "no B tile is taken";
    // Two insertions by hand plus one for the hint make three, although the hint moved two tiles.
    EXPECT_EQ(h.Map().GetLastClickHistory().size(), 3u) << "the hint is one insertion";
}

TEST(Hint, APictureEnteringTakesThePlaceItsPredecessorFreed)
{
    MatchHarness h;
    // A A A clear, then C enters and takes A's first place ahead of B: C (1 tile) and B (1 tile) tie, C wins.
    h.StartLevel(Row({1, 1, 1, 2, 3, 2, 3, 3}));
    // The entries run A, B, A, A, so B is already in the holder when the A triple completes and
    // clears.
    h.Map().SetTilesToHolder({Column(h, 0)});
    h.Map().SetTilesToHolder({Column(h, 3)}); // B
    h.Map().SetTilesToHolder({Column(h, 1)});
    h.Map().SetTilesToHolder({Column(h, 2)});
    ASSERT_TRUE(h.Settle());
    h.Map().SetTilesToHolder({Column(h, 4)}); // C
    ASSERT_TRUE(h.Settle());
    const int B = Column(h, 3)->SpriteIndex, C = Column(h, 4)->SpriteIndex;
    // B has been in the holder longer, yet C is listed first, because it filled the place A left
    // at the front. The hint then takes the two remaining C tiles and leaves the B in column 5.
    EXPECT_EQ(h.Map().GetSameSpriteOrder(), (std::vector<int>{C, B}));
    ASSERT_TRUE(RunToEnd(h, &TileMap::Hint_Co));
    EXPECT_FALSE(OnBoard(h, Column(h, 6)));
    EXPECT_FALSE(OnBoard(h, Column(h, 7)));
    EXPECT_TRUE(OnBoard(h, Column(h, 5)));
}

TEST(Hint, EmptyHolderTakesThreeTilesOfTheFirstBoardTilesPicture)
{
    MatchHarness h;
    // Picture 2 lies in columns 1, 3 and 4, exactly the three tiles needed. The spare tile stands
    // at x 0, so it does not come first in board order.
    h.StartLevel(Row({1, 2, 1, 2, 2}));
    // Board order starts at the highest column: column 4 shows picture 2.
    ASSERT_TRUE(RunToEnd(h, &TileMap::Hint_Co));
    EXPECT_FALSE(OnBoard(h, Column(h, 4)));
    EXPECT_FALSE(OnBoard(h, Column(h, 3)));
    EXPECT_FALSE(OnBoard(h, Column(h, 1)));
    EXPECT_TRUE(OnBoard(h, Column(h, 0)));
}

TEST(Hint, WithoutATileOfTheTargetNothingIsTakenAndTheLogSaysSo)
{
    MatchHarness h;
    h.StartLevel(Row({1, 2}));
    h.Map().SetTilesToHolder({Column(h, 0)});
    // The routine must still run to its end when it finds nothing, or a caller waiting for it
    // would hang.
    ASSERT_TRUE(RunToEnd(h, &TileMap::Hint_Co));
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 1u);
    EXPECT_TRUE(h.Log().Contains("cann't find any tiles !!!!"));
}

TEST(Hint, ARequestWhileATripleClearsIsIgnored)
{
    MatchHarness h;
    h.StartLevel(Row({1, 1, 1, 2, 2, 2}));
    h.Map().SetTilesToHolder({Column(h, 0)});
    h.Map().SetTilesToHolder({Column(h, 1)});
    h.Map().SetTilesToHolder({Column(h, 2)});
    // Stops the game at the moment the triple is marked as disappearing but is still listed in the
    // holder.
    ASSERT_TRUE(h.Game().RunUntil([&] { return h.Map().GetTilesOnHolder().front()->IsDissapear; }, 5.0));
    // Tiles are moving while the input gate is open, so a closed gate cannot be the reason why the
    // request has no effect.
    ASSERT_TRUE(h.Manager().IsTilesMove);
    ASSERT_TRUE(UIManager::IsUIClickable);
    h.Manager().OnUseBooster(InventoryItemType::Hint);
    // Two frames give a hint that was started after all the time to take its tiles, so the check
    // below would notice it.
    h.Game().Tick(2);
    EXPECT_TRUE(OnBoard(h, Column(h, 3)));
    EXPECT_TRUE(UIManager::IsUIClickable) << "an ignored request leaves the gate as it was";
}

TEST(Undo, AfterTapsABAUndoReturnsTheLastAThenBThenTheOtherA)
{
    MatchHarness h;
    h.StartLevel(Row({1, 2, 1}));
    Tile* firstA = Column(h, 0);
    Tile* b = Column(h, 1);
    Tile* secondA = Column(h, 2);
    for (Tile* tile : {firstA, b, secondA})
    {
        h.Map().SetTilesToHolder({tile});
    }
    ASSERT_TRUE(h.Settle());
    // Equal pictures stand together, so the second A moves in ahead of B although it entered last.
    // Holder order and entry order now differ, and the undo has to follow the entries.
    ASSERT_EQ(h.Map().GetTilesOnHolder(), (std::vector<Tile*>{firstA, secondA, b}));
    const int moveOrder = h.Map().GetMoveOrder();
    ASSERT_TRUE(RunToEnd(h, &TileMap::Undo_Co));
    EXPECT_TRUE(OnBoard(h, secondA)) << "the A that stands last in the holder goes back";
    EXPECT_EQ(h.Map().GetMoveOrder(), moveOrder - 1);
    // The tile must be back at its own place on the board and able to take taps again, not merely
    // back under the board's root.
    EXPECT_NEAR(secondA->GetTransform().GetLocalPosition().x, secondA->LocalPosOnMatch.x, 1e-4f);
    EXPECT_TRUE(secondA->Collider->IsEnabled());
    ASSERT_TRUE(RunToEnd(h, &TileMap::Undo_Co));
    EXPECT_TRUE(OnBoard(h, b));
    ASSERT_TRUE(RunToEnd(h, &TileMap::Undo_Co));
    EXPECT_TRUE(OnBoard(h, firstA));
    EXPECT_TRUE(h.Map().GetTilesOnHolder().empty());
    // The holder is kept both as a slot list and grouped by picture. Undo has to empty the two
    // together.
    EXPECT_TRUE(h.Map().GetSameSpriteTilesOnHolder().empty());
}

TEST(Undo, ATripleThatClearedIsSkipped)
{
    MatchHarness h;
    h.StartLevel(Row({2, 1, 1, 1}));
    Tile* b = Column(h, 0);
    // B enters before the three A tiles, so its entry is the oldest in the history and the cleared
    // triple's entries are newer.
    h.Map().SetTilesToHolder({b});
    for (int i : {1, 2, 3})
    {
        h.Map().SetTilesToHolder({Column(h, i)});
    }
    ASSERT_TRUE(h.Settle());
    ASSERT_EQ(h.Map().GetTilesOnHolder(), (std::vector<Tile*>{b}));
    ASSERT_TRUE(RunToEnd(h, &TileMap::Undo_Co));
    EXPECT_TRUE(OnBoard(h, b));
    // One undo reaches B and leaves no history, so the entries of the cleared tiles cannot come up
    // in a later undo.
    EXPECT_TRUE(h.Map().GetLastClickHistory().empty());
}

TEST(Undo, ATileBackOnTheBoardCoversTheTilesBelowAgain)
{
    MatchHarness h;
    LevelSpec level = Row({1, 2});
    level.Fixed(1, 1, 1, 3); // over columns 0 and 1
    h.StartLevel(level);
    Tile* top = h.At(1, 1, 1);
    ASSERT_TRUE(Column(h, 0)->IsCovered());
    h.Map().SetTilesToHolder({top});
    // The cover is lifted as soon as the tile is sent to the holder. No frame has run since the
    // call above.
    ASSERT_FALSE(Column(h, 0)->IsCovered());
    ASSERT_TRUE(h.Settle());
    ASSERT_TRUE(RunToEnd(h, &TileMap::Undo_Co));
    EXPECT_TRUE(Column(h, 0)->IsCovered());
    EXPECT_TRUE(Column(h, 1)->IsCovered());
    EXPECT_FALSE(top->IsCovered());
}

TEST(Undo, AnEmptyHolderDoesNothing)
{
    MatchHarness h;
    h.StartLevel(Row({1, 2}));
    ASSERT_TRUE(RunToEnd(h, &TileMap::Undo_Co));
    // The first layer still holds its three tiles: two in the row and the spare one.
    EXPECT_EQ(h.Map().GetTilesOnMatch().begin()->second.size(), 3u);
}

TEST(Shuffle, KeepsThePictureCountsOfTheBoardAndLeavesTheHolderAlone)
{
    MatchHarness h;
    // Counts from one to three and pictures shared between the two rows make a lost or doubled
    // picture show up in the comparison.
    h.StartLevel(Row({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5}, {5, 6, 6, 7}));
    // Column 11 has picture 5, which stays on the board once more in the spare row, so the holder
    // and the board share a picture while the shuffle runs.
    h.Map().SetTilesToHolder({Column(h, 11)});
    ASSERT_TRUE(h.Settle());
    const auto before = BoardPictureCounts(h);
    const auto holder = h.HolderPictures();
    std::vector<orbis::Vec3> places;
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        // The places are copied before the shuffle and later matched by index, which relies on
        // GetAllTiles keeping its order.
        places.push_back(tile->LocalPosOnMatch);
    }
    ASSERT_TRUE(RunToEnd(h, &TileMap::Shuffle_Co));
    EXPECT_EQ(BoardPictureCounts(h), before);
    EXPECT_EQ(h.HolderPictures(), holder);
    for (std::size_t i = 0; i < h.Map().GetAllTiles().size(); ++i)
    {
        const Tile* tile = h.Map().GetAllTiles()[i];
        // The tile in the holder is skipped, as it is not at its board place.
        if (OnBoard(h, tile))
        {
            EXPECT_NEAR(tile->GetTransform().GetLocalPosition().x, places[i].x, 1e-3f) << tile->GetName();
            EXPECT_NEAR(tile->GetTransform().GetLocalPosition().y, places[i].y, 1e-3f) << tile->GetName();
            // The tile shows the picture it was dealt.
            ASSERT_LT(static_cast<std::size_t>(tile->SpriteIndex), h.Map().GetTileSprites().size());
            EXPECT_EQ(tile->MainBoardIcon->GetSprite(), h.Map().GetTileSprites()[tile->SpriteIndex]);
        }
    }
}

TEST(Shuffle, TilesCircleAwayFromTheirPlacesWhileItRuns)
{
    MatchHarness h;
    h.StartLevel(Row({1, 1, 1, 2, 2, 2}));
    Tile* tile = Column(h, 0);
    const orbis::Vec3 place = tile->GetTransform().GetLocalPosition();
    const float radius =
        h.Map().GetHolderWidth() * h.Map().GetPixcelScale() / TileMap::SHUFFLE_RADIUS_DIVISOR;
    // Started without waiting for the end, because the test looks at the tile in the middle of the
    // movement.
    h.Manager().StartRoutine(h.Map().Shuffle_Co(false));
    h.Game().RunFor(1.5);
    const orbis::Vec3 p = tile->GetTransform().GetLocalPosition();
    // Mid-way the tile runs on the circling path around the board's centre (x = r sin ax, y = r cos ay, r
    // between its own distance and the target radius).
    const float r0 = std::sqrt(place.x * place.x + place.y * place.y);
    // Sine and cosine never exceed 1, so neither coordinate can pass the larger of the two radii.
    // The small addition allows for float rounding.
    const float r = std::max(r0, radius) + 1e-3f;
    EXPECT_LE(std::abs(p.x), r);
    EXPECT_LE(std::abs(p.y), r);
    EXPECT_EQ(p.z, place.z);
    // The bounds above would also hold for a tile that never moved, so this asks for a real shift
    // away from its place.
    EXPECT_GT(std::abs(p.x - place.x) + std::abs(p.y - place.y), 0.1f);
}

TEST(Revive, TwoTilesInTheHolderGoBackAndTheThirdUndoFindsNothing)
{
    MatchHarness h;
    h.StartLevel(Row({1, 2, 3, 3, 1, 2}));
    h.Map().SetTilesToHolder({Column(h, 0)});
    h.Map().SetTilesToHolder({Column(h, 1)});
    ASSERT_TRUE(h.Settle());
    // Counted while two tiles are in the holder, so it covers the other four of the row and the
    // spare one.
    const auto counts = BoardPictureCounts(h);
    h.Manager().PlayOnLose();
    EXPECT_EQ(h.Manager().ReviveCount, 1);
    EXPECT_FALSE(UIManager::IsUIClickable) << "input is closed while the revive runs";
    // The gate opening again marks the end of the revive, so the board is not read before then.
    ASSERT_TRUE(h.Game().RunUntil([&] { return UIManager::IsUIClickable; }, 10.0));
    EXPECT_TRUE(h.Map().GetTilesOnHolder().empty());
    EXPECT_TRUE(OnBoard(h, Column(h, 0)));
    EXPECT_TRUE(OnBoard(h, Column(h, 1)));
    auto after = counts;
    ++after[Column(h, 0)->SpriteIndex];
    ++after[Column(h, 1)->SpriteIndex];
    EXPECT_EQ(BoardPictureCounts(h), after) << "the reshuffle keeps each picture's count on the board";
    EXPECT_TRUE(h.Manager().IsHolderCheckActive());
    EXPECT_FALSE(h.Manager().IsGameEnd());
    // The revive asks for more undos than there are tiles to return, and the surplus one must pass
    // without this message.
    EXPECT_FALSE(h.Log().Contains("cann't find last click tile !!!!"));
}

TEST(BoosterRecord, CountsInFirstUseOrderAndFormsTheAnalyticsTexts)
{
    MatchHarness h;
    TileManager& m = h.Manager();
    m.ClearUsedBoosterRecord();
    // With nothing recorded the total is the text "0" and the list is empty.
    EXPECT_EQ(m.SetInMatchUsedBoosterStr(), (std::pair<std::string, std::string>{"0", ""}));
    m.RecordUsedBooster(InventoryItemType::Hint, 1);
    m.RecordUsedBooster(InventoryItemType::Undo, 1);
    m.RecordUsedBooster(InventoryItemType::Hint, 1);
    // The first text is the total, 2 + 1 = 3. In the second, repeated uses add up under one name,
    // and Hint stays ahead of Undo because it was used first.
    EXPECT_EQ(m.SetInMatchUsedBoosterStr(), (std::pair<std::string, std::string>{"3", "Hint:2|Undo:1"}));
    m.ClearUsedBoosterRecord();
    EXPECT_EQ(m.SetInMatchUsedBoosterStr().second, "");
}
