// The match screen on the shapes players have: tall phones from 9:23 to tablets at 3:4, and desktop windows
// that are square or landscape, where the portrait game is shown centred with a backdrop beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/Constants.h"
#include "game/app/SceneFSMManager.h"
#include "game/match/Tile.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/ui/AdaptationCamera2D.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{
// One window case. Name becomes the suffix of the test's name and part of the screenshot's file
// name, so it must be unique in the list and hold only letters, digits and underscores.
struct WindowShape
{
    const char* Name;
    int Width;
    int Height;
};

// GoogleTest finds this overload by the argument's type and uses it when it prints the parameter.
// Without it a failing case would be described by the struct's raw bytes.
void PrintTo(const WindowShape& shape, std::ostream* os) { *os << shape.Width << " x " << shape.Height; }

class MatchScreenShapes : public ::testing::TestWithParam<WindowShape>
{
protected:
    // The game in a headless window of the case's size, on the match screen of level 1.
    void SetUp() override
    {
        const WindowShape shape = GetParam();
        auto options = e2e::ReturningPlayerOptions();
        // Puts the render module into the engine before the game's own boot runs, so the window
        // already has the case's size when the game starts. The shape is captured by value, so the
        // closure does not depend on this function's local.
        options.Boot = [shape](orbis::Engine& engine)
        {
            orbis::RenderSettings render;
            render.Window.Width = shape.Width;
            render.Window.Height = shape.Height;
            render.Window.Headless = true;
            if (auto module = orbis::RenderModule::Create(render))
            {
                engine.AddModule(std::move(module));
            }
            // Takes the stock boot from a fresh set of options, because options.Boot is now this
            // very lambda and calling it would recurse without end.
            return e2e::ReturningPlayerOptions().Boot(engine);
        };
        game = std::make_unique<orbis::testing::Harness>(options);
        ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 10.0));
        game->RunFor(0.5);
        auto* story = game->Find<CheerMainUI>();
        ASSERT_NE(story, nullptr);
        ASSERT_TRUE(game->Tap(story->LevelButton->GetSceneObject().GetPath()));
        // The state's name alone is not enough: the tile manager must exist and report its holder
        // check active before the tests measure the board. The tests then use
        // TileManager::Instance() without a null check, relying on this wait.
        ASSERT_TRUE(game->RunUntil(
            []
            {
                const TileManager* m = TileManager::Instance();
                return Ready("FSM_TileMatch") && m != nullptr && m->IsHolderCheckActive();
            },
            20.0));
        game->RunFor(0.5);
    }
    void TearDown() override
    {
        // The flag is static and outlives the harness. Left true, it could satisfy that part of
        // Ready() in the next case before its own game had opened input.
        UIManager::IsUIClickable = false;
        game.reset();
    }
    // True once a state has been fully entered and takes input. The null check comes first because
    // the waits also poll at moments when the manager may not exist yet.
    static bool Ready(const std::string& state)
    {
        const SceneFSMManager* fsm = SceneFSMManager::Instance();
        return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() &&
               fsm->GetCurrentFSMName() == state && UIManager::IsUIClickable;
    }
    // A world rectangle in screen pixels through the board's camera.
    static orbis::Rect OnScreen(const orbis::Camera& camera, const orbis::Rect& world)
    {
        // Projects the lowest and highest corners and takes their difference, so corners at x = 40
        // and x = 680 give a width of 640 pixels. This describes the whole rectangle only while
        // the camera looks at the board without rotation.
        const orbis::Vec3 low = camera.WorldToScreenPoint({world.x, world.y, 0.0f});
        const orbis::Vec3 high = camera.WorldToScreenPoint({world.XMax(), world.YMax(), 0.0f});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Held by pointer because the options depend on the test parameter, and so that TearDown can
    // end the game at a chosen moment.
    std::unique_ptr<orbis::testing::Harness> game;
};

// Tolerance for rounding in the projections: an edge at -0.4 still counts as on screen, one at
// -0.6 does not.
constexpr float PIXEL_SLACK = 0.5f;

// The world bounds of a tile's picture.
bool BoundsOf(const Tile& tile, orbis::Rect& bounds)
{
    // Uses the first sprite renderer found on the tile or below it. With none the result is false
    // and bounds stays as it was, so callers assert the result before they read the rectangle.
    const auto* renderer = tile.GetSceneObject().GetComponentInChildren<orbis::SpriteRenderer>();
    return renderer != nullptr && renderer->GetWorldBounds(bounds);
}

TEST_P(MatchScreenShapes, EverySlotTheBoardAndBothBarsAreOnScreenAndApart)
{
    const WindowShape shape = GetParam();
    // The size of the game's view, which can be narrower than the window. The window must match
    // the case exactly, while the view only has to respect the aspect limit: a 1280 x 720 window
    // has an aspect of 1.78, far from portrait.
    const orbis::Vec2 view = orbis::Screen::Size();
    EXPECT_EQ(orbis::Screen::WindowWidth(), shape.Width);
    EXPECT_EQ(orbis::Screen::WindowHeight(), shape.Height);
    EXPECT_LE(view.x / view.y, Constants::MAX_VIEW_ASPECT + 0.01f) << "the game keeps a portrait view";

    TileMap* map = TileManager::Instance()->TileMap.Get();
    ASSERT_NE(map, nullptr);
    const orbis::Camera* camera = map->MatchCamera->GetCamera();
    ASSERT_NE(camera, nullptr);
    // Screen y grows upwards here, so the top bar's position must be the larger of the two.
    // Together they bound the strip that the holder, the slots and the tiles have to fit in.
    const float barTop = UIManager::Instance()->GetUISideScreenPos(Constants::UI_SIDE_TOP).y;
    const float barBottom = UIManager::Instance()->GetUISideScreenPos(Constants::UI_SIDE_BOTTOM).y;
    EXPECT_GT(barTop, barBottom) << "the top bar and the booster bar are apart";
    EXPECT_LE(barTop, view.y + PIXEL_SLACK);
    EXPECT_GE(barBottom, -PIXEL_SLACK);

    // Something that must lie wholly inside the view and between the bars.
    auto expectBetweenTheBars = [&](const orbis::Rect& r, const std::string& what)
    {
        // Expectations rather than assertions, so one run reports every side that sticks out, with
        // the item's name.
        EXPECT_GE(r.x, -PIXEL_SLACK) << what;
        EXPECT_LE(r.XMax(), view.x + PIXEL_SLACK) << what;
        EXPECT_GE(r.y, barBottom - PIXEL_SLACK) << what;
        EXPECT_LE(r.YMax(), barTop + PIXEL_SLACK) << what;
    };
    orbis::Rect holder;
    ASSERT_TRUE(map->HolderBoard->GetWorldBounds(holder));
    expectBetweenTheBars(OnScreen(*camera, holder), "the holder bar");
    // The seven slots: a board tile's size (the holder and the board share their scale) around each centre.
    ASSERT_FALSE(map->GetAllTiles().empty());
    orbis::Rect tileBounds;
    // One tile's bounds serve for all slots; only the size is used, never the tile's own position.
    ASSERT_TRUE(BoundsOf(*map->GetAllTiles().front(), tileBounds));
    for (int slot = 0; slot < Constants::MAX_COUNT_IN_HOLDER; ++slot)
    {
        const orbis::Vec3 centre = map->GetPosInHolder(slot);
        const float halfW = tileBounds.width / 2.0f;
        const float halfH = tileBounds.height / 2.0f;
        // A rectangle starts at its low corner, so the slot's centre is moved back by half a tile.
        // A centre at x = 3 with a tile 1 wide gives x = 2.5 and a width of 1.
        expectBetweenTheBars(OnScreen(*camera, {centre.x - halfW, centre.y - halfH, 2.0f * halfW, 2.0f * halfH}),
                             "slot " + std::to_string(slot + 1));
    }
    for (const Tile* tile : map->GetAllTiles())
    {
        orbis::Rect bounds;
        ASSERT_TRUE(BoundsOf(*tile, bounds));
        expectBetweenTheBars(OnScreen(*camera, bounds), "a board tile");
    }
}

// The holder's share of the view's width on a 9:16 phone (level 1, measured): wider views keep at least this.
constexpr float PHONE_HOLDER_SHARE = 0.87f;
// This is 0.5625. The test below adds 0.01 to it, so a 720 x 1280 view counts as a phone despite
// rounding, while a 3:4 view at 0.75 counts as wide.
constexpr float PHONE_ASPECT = 9.0f / 16.0f;

TEST_P(MatchScreenShapes, AViewWiderThanAPhoneGivesTheBoardAtLeastAPhonesShareOfItsWidth)
{
    const orbis::Vec2 view = orbis::Screen::Size();
    TileMap* map = TileManager::Instance()->TileMap.Get();
    ASSERT_NE(map, nullptr);
    orbis::Rect holder;
    ASSERT_TRUE(map->HolderBoard->GetWorldBounds(holder));
    // Both widths are in screen pixels, so the share does not depend on resolution: a holder 640
    // wide in a view of 720 gives about 0.89.
    const float share = OnScreen(*map->MatchCamera->GetCamera(), holder).width / view.x;
    if (view.x / view.y < PHONE_ASPECT + 0.01f)
    {
        // A phone: the board's width is the view's.
        EXPECT_GT(share, PHONE_HOLDER_SHARE - 0.01f);
        return;
    }
    EXPECT_GE(share, PHONE_HOLDER_SHARE) << "the board shrinks into the middle of a wide view";
    // And its tiles grow with it.
    orbis::Rect tile;
    ASSERT_TRUE(BoundsOf(*map->GetAllTiles().front(), tile));
    // A second check on the tiles themselves, since a wide holder bar alone would not prove that
    // they grew. In a view 720 wide a tile must exceed 72 pixels.
    EXPECT_GT(OnScreen(*map->MatchCamera->GetCamera(), tile).width, view.x / 10.0f);
}

TEST_P(MatchScreenShapes, AWindowPointMapsIntoTheViewAndTheBandsShowTheBackdrop)
{
    const WindowShape shape = GetParam();
    const orbis::Rect view = orbis::Screen::ViewInWindow();
    // WindowToScreen takes window points while the shape and the view are in pixels, hence the
    // divisions by k. With k = 2, the middle of a 1280 wide window is pixel 640, passed as 320.
    const float k = orbis::Screen::PixelsPerPoint();
    // The window's middle is the view's middle; the view's left edge is its x = 0.
    const orbis::Vec2 middle = orbis::Input::WindowToScreen(shape.Width / 2.0f / k, shape.Height / 2.0f / k);
    EXPECT_NEAR(middle.x, view.width / 2.0f, 1.0f);
    EXPECT_NEAR(middle.y, view.height / 2.0f, 1.0f);
    EXPECT_NEAR(orbis::Input::WindowToScreen(view.x / k, 0.0f).x, 0.0f, 1.0f);

    orbis::Image frame;
    // The captured frame covers the whole window, bands included, so pixels below are addressed in
    // window coordinates and not in view coordinates.
    ASSERT_TRUE(orbis::RenderModule::Instance()->CaptureFrame(frame));
    ASSERT_EQ(frame.Width(), shape.Width);
    ASSERT_EQ(frame.Height(), shape.Height);
    if (orbis::Screen::IsLetterboxed())
    {
        const orbis::Color backdrop = orbis::Color::FromHex(orbis::RenderSettings::DEFAULT_BACKDROP);
        // view.x is also the width of the left band, so half of it lands in the band's middle,
        // away from the view's edge. A view starting at 400 is sampled at x = 200.
        const orbis::Rgba8 band = frame.At(static_cast<int>(view.x / 2.0f), shape.Height / 2);
        // The backdrop's channels run from 0 to 1 and the frame's from 0 to 255; a difference of
        // one step is allowed for rounding.
        EXPECT_NEAR(band.r, backdrop.r * 255.0f, 1.0f);
        EXPECT_NEAR(band.g, backdrop.g * 255.0f, 1.0f);
        EXPECT_NEAR(band.b, backdrop.b * 255.0f, 1.0f);
        EXPECT_FALSE(frame.At(shape.Width / 2, shape.Height / 2) == band) << "the game is drawn in the view";
    }
    else
    {
        EXPECT_EQ(view.width, static_cast<float>(shape.Width));
    }
    // Pictures are written only when the variable is set. The shape's name keeps the cases from
    // overwriting each other's file.
    if (const char* folder = std::getenv("VORTA_SCREENSHOTS"))
    {
        frame.SavePng(std::string(folder) + "/match_" + shape.Name + ".png");
    }
}

// Each shape runs through all three tests above. SmallLandscape has the same 16:9 aspect as
// Landscape16x9, so it tests size rather than shape.
INSTANTIATE_TEST_SUITE_P(Windows, MatchScreenShapes,
                         ::testing::Values(WindowShape{"Phone9x23", 500, 1280}, WindowShape{"Phone9x20", 576, 1280},
                                           WindowShape{"Phone9x19", 590, 1280},
                                           WindowShape{"Phone9x16", 720, 1280}, WindowShape{"Tablet3x4", 960, 1280},
                                           WindowShape{"Square", 720, 720}, WindowShape{"Landscape16x9", 1280, 720},
                                           WindowShape{"SmallLandscape", 720, 405}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) { return std::string(info.param.Name); });
} // namespace
