// Covering, the dark cover kept in step with it, press feedback and the rules that turn a tap into a
// selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/services/Analysis.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

namespace
{
// A screen point just outside a tile (to the left of its face).
orbis::Vec2 OffTile(MatchHarness& h, const Tile& tile)
{
    // Works in screen space. The distance between two projected points one world unit apart gives
    // the pixels per unit, and 1.5 tile widths from the centre is one whole width beyond the left
    // edge.
    const orbis::Vec2 centre = h.ScreenOf(tile);
    const orbis::Camera* camera = orbis::Camera::GetMain();
    const float unit = camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x;
    return {centre.x - 1.5f * unit * h.Map().GetTileSize().x, centre.y};
}
} // namespace

// Each case puts a second tile near the one at 4,4,0. It covers when its layer is higher and it is
// at most one cell away on both axes: 5,3,1 does, 6,4,1 is two cells off in x, and 5,5,0 is on the
// same layer. A gap between the layers does not matter, as 3,3,3 shows.
TEST(Covering, OnlyTilesOfHigherLayersWithinOneCellCover)
{
    struct Case
    {
        int X, Y, Z;
        bool Covers;
    };
    const Case cases[] = {{5, 3, 1, true}, {3, 5, 2, true},  {6, 4, 1, false}, {5, 5, 0, false},
                          {4, 4, 1, true}, {2, 2, 1, false}, {3, 3, 3, true}};
    MatchHarness h;
    for (const Case& c : cases)
    {
        LevelSpec level;
        level.Fixed(4, 4, 0, 1).Fixed(c.X, c.Y, c.Z, 2);
        h.Create(level);
        // Looked up after Create in each round, because every case builds its own board.
        Tile* tile = h.At(4, 4, 0);
        EXPECT_EQ(h.Map().IsTileBlocked(*tile), c.Covers) << c.X << "," << c.Y << "," << c.Z;
        EXPECT_EQ(tile->IsCovered(), c.Covers) << "the cover is shown exactly when covered";
        // Covering works downwards only, so the second tile is free in every case.
        EXPECT_FALSE(h.At(c.X, c.Y, c.Z)->IsCovered());
    }
}

// 0,0,0 lies under one tile and 6,0,0 under two, each one cell away on both axes. The tile at
// 12,0,0 is never taken, so the board does not run empty during the test.
TEST(Covering, TakingTheOnlyCoverUncoversAtOnceAndTwoCoversMustBothLeave)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(0, 0, 0, 1)
        .Fixed(1, 1, 1, 2)
        .Fixed(6, 0, 0, 3)
        .Fixed(5, 1, 1, 4)
        .Fixed(7, 1, 2, 5)
        .Fixed(12, 0, 0, 6);
    h.StartLevel(level);
    TileMap& map = h.Map();
    Tile* single = h.At(0, 0, 0);
    Tile* twice = h.At(6, 0, 0);
    ASSERT_TRUE(single->IsCovered());
    ASSERT_TRUE(twice->IsCovered());

    // Moves the tile without a tap. No frame runs before the next check, so the cover has to be
    // updated inside this call and not by a later tick.
    map.SetTilesToHolder({h.At(1, 1, 1)});
    EXPECT_FALSE(single->IsCovered()) << "uncovered in the same step";
    map.SetTilesToHolder({h.At(7, 1, 2)});
    EXPECT_TRUE(twice->IsCovered()) << "still under 5_1_1";
    // 5_1_1 was under 7_1_2; now free, it leaves too.
    EXPECT_FALSE(h.At(5, 1, 1)->IsCovered());
    map.SetTilesToHolder({h.At(5, 1, 1)});
    EXPECT_FALSE(twice->IsCovered());
}

// Both arguments are references kept by the coroutine, so the caller must keep them alive until
// done is set. That happens only once the undo has run to its end, which gives the test something
// to wait for.
orbis::Routine UndoThen_Co(TileMap& map, bool& done)
{
    co_await map.Undo_Co(false);
    done = true;
}

TEST(Covering, ATilePutBackOnTheBoardCoversAgain)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(0, 0, 0, 1).Fixed(1, 1, 1, 2).Fixed(8, 0, 0, 3);
    h.StartLevel(level);
    TileMap& map = h.Map();
    Tile* below = h.At(0, 0, 0);
    Tile* above = h.At(1, 1, 1);
    map.SetTilesToHolder({above});
    // Makes sure the tile was really uncovered, so that the cover seen after the undo is a new
    // one.
    ASSERT_FALSE(below->IsCovered());
    // An undo puts the tile back on the board (its layer and the cover grid) and re-evaluates below.
    bool done = false;
    h.Manager().StartRoutine(UndoThen_Co(map, done));
    // The undo takes several steps, so frames are run until it reports its end; the limit turns a
    // hang into a failure.
    ASSERT_TRUE(h.Game().RunUntil([&] { return done; }, 5.0));
    EXPECT_EQ(map.GetTilesOnMatch().at(above->CellZ), std::vector<Tile*>{above});
    EXPECT_TRUE(below->IsCovered());
}

TEST(Tapping, APressOnAFreeTileEnlargesItUntilReleaseAndATappedCoveredTileOnlyWobbles)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(0, 0, 0, 1).Fixed(1, 1, 1, 2).Fixed(8, 0, 0, 3).Fixed(12, 0, 0, 4);
    h.StartLevel(level);
    Tile* free = h.At(8, 0, 0);
    Tile* covered = h.At(0, 0, 0);
    // Remembered so that the release can be shown to restore the drawing order exactly.
    const int boardOrder = free->MainBoard->GetSortingOrder();

    free->OnPointerDown({});
    EXPECT_TRUE(free->IsClickDown);
    EXPECT_NEAR(free->GetTransform().GetLocalScale().x, Tile::PRESSED_SCALE, 1e-5f);
    EXPECT_GT(free->MainBoard->GetSortingOrder(), h.At(1, 1, 1)->MainBoard->GetSortingOrder())
        << "a pressed tile draws above every board tile";
    // Holds the press for longer than a short tap, so that where it is released decides. The empty
    // event passed to the release has no tile under the pointer.
    h.Game().RunFor(0.5);
    free->OnPointerUp({});
    EXPECT_FALSE(free->IsClickDown);
    EXPECT_NEAR(free->GetTransform().GetLocalScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(free->MainBoard->GetSortingOrder(), boardOrder);
    EXPECT_TRUE(h.Map().GetTilesOnHolder().empty()) << "a long press released off the tile does not select";

    // Taken before the tap, as the wobble must leave the tile exactly where it was.
    const orbis::Vec3 at = covered->GetTransform().GetLocalPosition();
    covered->OnPointerDown({});
    EXPECT_FALSE(covered->IsClickDown);
    EXPECT_NEAR(covered->GetTransform().GetLocalScale().x, 1.0f, 1e-5f);
    covered->OnPointerUp({});
    covered->OnPointerClick({});
    EXPECT_TRUE(h.Map().GetTilesOnHolder().empty()) << "a covered tile never takes a tap";
    // It answers the tap with a short wobble, and ends straight where it was.
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        h.Game().Tick();
        // The wobble swings to both sides, so the size of the angle counts. It is sampled once a
        // frame and the peak may fall between two frames, which is why half the full swing is
        // enough below.
        widest = std::max(widest, std::abs(covered->GetTransform().GetLocalRotation()));
    }
    EXPECT_GT(widest, Tile::COVERED_SHAKE_DEGREES / 2.0f) << "no feedback for the tap";
    h.Game().RunFor(0.5);
    // Compared with exactly 0: an angle that is only nearly straight would add up over repeated
    // taps.
    EXPECT_EQ(covered->GetTransform().GetLocalRotation(), 0.0f);
    EXPECT_EQ(covered->GetTransform().GetLocalPosition().x, at.x);
    EXPECT_EQ(covered->GetTransform().GetLocalPosition().y, at.y);
}

// The time limit lies between the two presses used here: 0.2 s selects even when released off the
// tile, 0.5 s only when released over it.
TEST(Tapping, AShortPressSelectsWhereverItIsReleasedAndALongOneOnlyOverTheTile)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(4, 0, 0, 1).Fixed(8, 0, 0, 2).Fixed(12, 0, 0, 3).Fixed(16, 0, 0, 4);
    h.StartLevel(level);
    Tile* a = h.At(4, 0, 0);
    Tile* b = h.At(8, 0, 0);
    Tile* c = h.At(12, 0, 0);

    h.TapScreen(h.ScreenOf(*a), 0.2, OffTile(h, *a));
    ASSERT_EQ(h.Map().GetTilesOnHolder().size(), 1u) << "0.2 s released off the tile selects it";
    EXPECT_EQ(h.Map().GetTilesOnHolder()[0], a);

    h.TapScreen(h.ScreenOf(*b), 0.5, OffTile(h, *b));
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 1u) << "0.5 s released off the tile does not";
    // The refused press must still be undone in full, or the tile would stay enlarged on the
    // board.
    EXPECT_FALSE(b->IsClickDown);
    EXPECT_NEAR(b->GetTransform().GetLocalScale().x, 1.0f, 1e-5f);

    h.TapScreen(h.ScreenOf(*c), 0.5);
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 2u) << "a long press released over the tile selects it";
    EXPECT_EQ(h.Map().GetTilesOnHolder()[1], c);
}

// A short press already selects on release, so the click that follows must not select again. This
// is tried once by calling the handlers directly and once through real input, where the click is
// sent by the input module.
TEST(Tapping, EachPressIsHandledOnceAndTheClickAfterAShortPressChangesNothing)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(4, 0, 0, 1).Fixed(8, 0, 0, 1).Fixed(12, 0, 0, 2);
    h.StartLevel(level);
    Tile* a = h.At(4, 0, 0);
    a->OnPointerDown({});
    a->OnPointerUp({});
    a->OnPointerClick({});
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 1u);
    // The history is checked as well as the holder, because a second entry for the same tile would
    // upset a later undo.
    EXPECT_EQ(h.Map().GetLastClickHistory().size(), 1u);
    // Through the input module the click event follows the release over the tile: still one selection.
    Tile* b = h.At(8, 0, 0);
    h.Tap(*b);
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 2u);
    EXPECT_EQ(h.Map().GetLastClickHistory().size(), 2u);
}

// Each condition is tried on the same tile and then lifted. The last press succeeds, which shows
// that the flags refused the earlier ones and not the tile or the board.
TEST(Tapping, TapsAreIgnoredWhileTheGateIsClosedOrTheGameHasEnded)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(4, 0, 0, 1).Fixed(8, 0, 0, 2).Fixed(12, 0, 0, 3);
    h.StartLevel(level);
    Tile* a = h.At(4, 0, 0);
    // A static flag shared by the whole UI, so it has to be opened again before the next part.
    UIManager::IsUIClickable = false;
    a->OnPointerDown({});
    a->OnPointerUp({});
    EXPECT_TRUE(h.Map().GetTilesOnHolder().empty());
    UIManager::IsUIClickable = true;
    h.Manager().IsMatchGameLose = true;
    a->OnPointerDown({});
    EXPECT_FALSE(a->IsClickDown) << "no press feedback once the game has ended";
    a->OnPointerUp({});
    EXPECT_TRUE(h.Map().GetTilesOnHolder().empty());
    h.Manager().IsMatchGameLose = false;
    a->OnPointerDown({});
    a->OnPointerUp({});
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 1u);
}

TEST(Tapping, WhereTilesOverlapTheUpperTileTakesTheTap)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(4, 4, 0, 1).Fixed(5, 5, 1, 2).Fixed(12, 0, 0, 3);
    h.StartLevel(level);
    Tile* below = h.At(4, 4, 0);
    Tile* above = h.At(5, 5, 1);
    // A point inside both tiles, nearer the centre of the lower one.
    const orbis::Vec2 a = h.ScreenOf(*below);
    const orbis::Vec2 b = h.ScreenOf(*above);
    // The point lies 0.4 of the way to the upper tile's centre, leaving 0.6 to go. A choice by the
    // nearest centre would pick the lower tile, so only the layer can explain the result.
    const orbis::Vec2 shared{a.x + (b.x - a.x) * 0.4f, a.y + (b.y - a.y) * 0.4f};
    h.TapScreen(shared);
    ASSERT_EQ(h.Map().GetTilesOnHolder().size(), 1u);
    EXPECT_EQ(h.Map().GetTilesOnHolder()[0], above);
    EXPECT_FALSE(below->IsCovered());
    // Holder tiles take no taps.
    h.Settle();
    // The position is asked for again after the tile has settled, so that the tap lands on it in
    // the holder and not on its old place.
    h.TapScreen(h.ScreenOf(*above));
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 1u);
    EXPECT_FALSE(above->Collider->IsEnabled());
}

// The flag is true when the board starts and the first selection clears it. The event depends on
// it, so two taps must still leave a single levelBegin3 among the recorded events.
TEST(Tapping, OnlyTheFirstSelectionOfABoardIsTheFirstTap)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(4, 0, 0, 1).Fixed(8, 0, 0, 2).Fixed(12, 0, 0, 3);
    h.StartLevel(level);
    ASSERT_TRUE(h.Manager().IsFirstSelectCardClick);
    h.Tap(*h.At(4, 0, 0));
    EXPECT_FALSE(h.Manager().IsFirstSelectCardClick);
    h.Tap(*h.At(8, 0, 0));
    EXPECT_FALSE(h.Manager().IsFirstSelectCardClick);
    EXPECT_EQ(h.Map().GetTilesOnHolder().size(), 2u);
    int sent = 0;
    for (const AnalysisEvent& event : Analysis::Instance()->GetRecordedEvents())
    {
        if (event.EventType == "levelBegin3")
        {
            ++sent;
            ASSERT_FALSE(event.Params.empty());
            EXPECT_EQ(event.Params[0], "1") << "the main level number (saved index + 1)";
        }
    }
    EXPECT_EQ(sent, 1);
}

// Outside the activity the id comes from the main level; within it, IsPlayingLevel1 alone decides
// between the two fixed ids, and the flag can be switched without starting a board.
TEST(Tapping, TheChallengeBoardsReportTheirOwnLevelIds)
{
    MatchHarness h;
    TileManager& manager = h.Manager();
    EXPECT_EQ(manager.GetAnalysisLevelId(), "1");
    manager.SetActivity(true);
    manager.IsPlayingLevel1 = true;
    EXPECT_EQ(manager.GetAnalysisLevelId(), "100001");
    manager.IsPlayingLevel1 = false;
    EXPECT_EQ(manager.GetAnalysisLevelId(), "100002");
}

TEST(Tapping, InputOpensOnlyWhenThePlayStartsAndCoversEveryBoardTile)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(4, 4, 0, 1).Fixed(5, 5, 1, 2).Fixed(12, 0, 0, 3);
    // Create only builds the board, while StartLevel would also open the input, so the closed
    // state can be seen here.
    h.Create(level);
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        EXPECT_FALSE(tile->Collider->IsEnabled());
    }
    h.Manager().EnableOperate(true);
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        // Covered tiles need their colliders too: without one, a tap could not reach them and they
        // could not answer it with a wobble.
        EXPECT_TRUE(tile->Collider->IsEnabled()) << "covered tiles included";
    }
    EXPECT_TRUE(UIManager::IsUIClickable);
    // Closing reverses both halves together, the tile colliders and the shared UI gate.
    h.Manager().EnableOperate(false);
    EXPECT_FALSE(h.At(12, 0, 0)->Collider->IsEnabled());
    EXPECT_FALSE(UIManager::IsUIClickable);
}
