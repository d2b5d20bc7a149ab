// Pointer dispatch: which collider takes a tap, clicks, bubbling, hover, drags, keys and touches.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/ColliderRaycaster.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

namespace orbis
{
namespace
{

using Events = std::vector<std::string>;

// Writes "name:event" for every pointer event it gets.
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler
{
public:
    explicit Recorder(Events* log) : m_Log(log) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { m_Log->push_back(GetName() + ":" + what); }
    Events* m_Log;
};

// Only clicks (no down handler): a button.
class ClickOnly final : public Component, public IPointerClickHandler
{
public:
    explicit ClickOnly(Events* log) : m_Log(log) {}
    void OnPointerClick(const PointerEventData& data) override
    {
        // The count is written only from the second click on, so a single click stays
        // "button:click" and a double click becomes "button:click2".
        m_Log->push_back(GetName() + ":click" + (data.ClickCount > 1 ? std::to_string(data.ClickCount) : ""));
    }

private:
    Events* m_Log;
};

// A scroll-view-like drag receiver.
class Dragger final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    explicit Dragger(Events* log) : m_Log(log) {}
    void OnBeginDrag(const PointerEventData&) override { m_Log->push_back(GetName() + ":begin-drag"); }
    void OnDrag(const PointerEventData& data) override
    {
        m_Log->push_back(GetName() + ":drag " + std::to_string(static_cast<int>(data.Delta.y)));
    }
    void OnEndDrag(const PointerEventData&) override { m_Log->push_back(GetName() + ":end-drag"); }

private:
    Events* m_Log;
};

// Gives each test an engine with an InputModule and one orthographic camera. A test places
// objects, injects input, ticks the engine so that the input is dispatched, and compares Take()
// with the exact list of events.
class PointerInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen size is global and another test may have changed it; ScreenOf counts on the
        // default of 720 x 1280.
        Screen::Reset();
        m_Engine.Get().AddModule(std::make_unique<InputModule>());
        SceneObject& cameraObject = SceneObject::Create("Camera");
        // The camera sits at z = -10 and the tiles lie at larger z, so a smaller z means nearer: z
        // = 0 beats z = 2.
        cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        m_Camera = &cameraObject.AddComponent<Camera>();
        // 720 x 1280 pixels, 100 pixels per unit, world origin at the screen's centre (360, 640).
        m_Camera->SetOrthographicSize(6.4f);
    }

    // The position is local, so it is a world position only without a transformed parent. The
    // Recorder sits beside the collider, so the tile itself handles presses, clicks and hover.
    SceneObject& Tile(const std::string& name, Vec3 at, Transform* parent = nullptr, Vec2 size = {1.0f, 1.0f})
    {
        SceneObject& object = SceneObject::Create(name, parent);
        object.GetTransform().SetLocalPosition(at);
        object.AddComponent<BoxCollider2D>().SetSize(size);
        object.AddComponent<Recorder>(&m_Events);
        return object;
    }
    // Turns world units into pixels for the camera of SetUp: half the view is 6.4 units for 640
    // pixels, hence 100 pixels per unit. World (1, 0) gives (460, 640). This must change together
    // with the orthographic size or the screen size.
    static Vec2 ScreenOf(float worldX, float worldY) { return {360.0f + worldX * 100.0f, 640.0f + worldY * 100.0f}; }
    void Tap(float x, float y)
    {
        Input::InjectTap(ScreenOf(x, y));
        m_Engine.Tick();
    }
    Events Take()
    {
        Events out = std::move(m_Events);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly; the next
        // Take() then returns only newer events.
        m_Events.clear();
        return out;
    }

    testing_support::TestEngine m_Engine;
    Camera* m_Camera = nullptr;
    Events m_Events;
};

TEST_F(PointerInput, TheNearestColliderTakesTheTapAlone)
{
    Tile("far", {0.0f, 0.0f, 2.0f});
    // Far spans -0.5 to 0.5, middle -0.4 to 0.6 and near -0.2 to 0.8, so (0.2, 0.2) lies in all
    // three. Near is created second, so creation order cannot make it win.
    Tile("near", {0.3f, 0.3f, 0.0f});
    Tile("middle", {0.1f, 0.1f, 1.0f});
    Tap(0.2f, 0.2f);
    EXPECT_EQ(Take(), (Events{"near:enter", "near:down", "near:up", "near:click"}));
    // Where only the far one lies, it takes the tap.
    Tap(-0.45f, -0.45f);
    // The pointer stays over a tile after its tap, so near gets its exit only now. At -0.45 the
    // tap lies outside middle and near, which begin at -0.4 and -0.2.
    EXPECT_EQ(Take(), (Events{"near:exit", "far:enter", "far:down", "far:up", "far:click"}));
}

TEST_F(PointerInput, OnEqualDepthTheTopmostDrawnObjectWins)
{
    auto texture = Texture::FromImage(Image(100, 100, {255, 255, 255, 255}), "white");
    auto sprite = Sprite::FromTexture(texture);
    auto withFace = [&](const std::string& name, float x, int order) {
        SceneObject& tile = Tile(name, {x, 0.0f, 0.0f});
        // The renderer sits on a child, not on the object with the collider, so the sorting order
        // has to be found below the tile.
        SceneObject& face = SceneObject::Create("face", &tile.GetTransform());
        auto& renderer = face.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetSortingOrder(order);
    };
    withFace("low-order", 0.0f, 10);
    withFace("high-order", 0.5f, 20);
    withFace("mid-order", 0.25f, 15);
    // All three boxes have z = 0 and contain x = 0.3: low-order spans -0.5 to 0.5, high-order 0 to
    // 1, mid-order -0.25 to 0.75. Depth cannot decide, so the sorting order does, 20 against 15
    // and 10.
    Tap(0.3f, 0.0f);
    EXPECT_EQ(Take(), (Events{"high-order:enter", "high-order:down", "high-order:up", "high-order:click"}));
}

TEST_F(PointerInput, ClickOnlyWhenDownAndUpHitTheSameObject)
{
    Tile("a", {-1.0f, 0.0f, 0.0f});
    Tile("b", {1.0f, 0.0f, 0.0f});
    // Press on a, release on b: a gets its up (wherever the release is), nobody gets a click.
    Input::InjectPointerDown(ScreenOf(-1.0f, 0.0f));
    m_Engine.Tick();
    Input::InjectPointerUp(ScreenOf(1.0f, 0.0f));
    m_Engine.Tick();
    // Hover moves before the release is delivered, which is why a:exit and b:enter come ahead of
    // a:up.
    EXPECT_EQ(Take(), (Events{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}));
    // Press on b, wander off and come back, release on b: a click.
    Input::InjectPointerDown(ScreenOf(1.0f, 0.0f));
    // x = 3 lies outside b, which ends at 1.5. The down and this move share one frame and are
    // still handled in the order injected.
    Input::InjectPointerMove(ScreenOf(3.0f, 0.0f));
    m_Engine.Tick();
    Input::InjectPointerMove(ScreenOf(1.1f, 0.1f));
    Input::InjectPointerUp(ScreenOf(1.1f, 0.1f));
    m_Engine.Tick();
    EXPECT_EQ(Take(), (Events{"b:down", "b:exit", "b:enter", "b:up", "b:click"}));
    // Press on empty space, release on a: nothing but hover.
    Input::InjectPointerDown(ScreenOf(0.0f, 3.0f));
    Input::InjectPointerUp(ScreenOf(-1.0f, 0.0f));
    m_Engine.Tick();
    EXPECT_EQ(Take(), (Events{"b:exit", "a:enter"}));
}

TEST_F(PointerInput, EventsBubbleToTheNearestParentWithAHandler)
{
    // The button has no collider of its own. The first tap hits the nearer label and climbs
    // through icon to button; the second, at 0.4, lies beyond the label's half width of 0.1 and
    // hits the icon.
    SceneObject& button = SceneObject::Create("button");
    button.AddComponent<ClickOnly>(&m_Events);
    SceneObject& icon = SceneObject::Create("icon", &button.GetTransform());
    icon.AddComponent<BoxCollider2D>();
    SceneObject& label = SceneObject::Create("label", &icon.GetTransform());
    label.GetTransform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    label.AddComponent<BoxCollider2D>().SetSize({0.2f, 0.2f});
    Tap(0.0f, 0.0f);
    // Lets the double-click time run out; otherwise the second tap would be logged as
    // "button:click2".
    m_Engine.Tick(30);
    Tap(0.4f, 0.4f);
    EXPECT_EQ(Take(), (Events{"button:click", "button:click"}));
}

TEST_F(PointerInput, QuickSecondClickCountsAsDoubleClick)
{
    SceneObject& button = SceneObject::Create("button");
    button.AddComponent<BoxCollider2D>();
    button.AddComponent<ClickOnly>(&m_Events);
    Tap(0.0f, 0.0f);
    Tap(0.0f, 0.0f);
    m_Engine.Tick(30);
    Tap(0.0f, 0.0f);
    EXPECT_EQ(Take(), (Events{"button:click", "button:click2", "button:click"}));
}

TEST_F(PointerInput, DisabledInactiveAndUnseenCollidersAreNotHit)
{
    // The three excluded tiles are nearer to the camera than "seen", so any one of them would take
    // the tap if its check were dropped.
    SceneObject& disabled = Tile("disabled", {0.0f, 0.0f, -3.0f});
    disabled.GetComponent<BoxCollider2D>()->SetEnabled(false);
    SceneObject& inactive = Tile("inactive", {0.0f, 0.0f, -2.0f});
    inactive.SetActive(false);
    SceneObject& otherLayer = Tile("other-layer", {0.0f, 0.0f, -1.0f});
    otherLayer.SetLayer(8);
    m_Camera->SetCullingMask(~(1u << 8));
    Tile("seen", {0.0f, 0.0f, 0.0f});
    Tap(0.0f, 0.0f);
    EXPECT_EQ(Take(), (Events{"seen:enter", "seen:down", "seen:up", "seen:click"}));
    // A collider scaled to nothing covers nothing.
    SceneObject& collapsed = Tile("collapsed", {0.0f, 0.0f, -5.0f});
    collapsed.GetTransform().SetLocalScale(0.0f);
    EXPECT_EQ(ColliderRaycaster::HitAt({0.0f, 0.0f}, m_Camera)->GetName(), "seen");
}

TEST_F(PointerInput, ColliderFollowsRotationScaleAndOffset)
{
    // The box is 2 by 0.2 before the transform. Rotated, scaled and offset, its centre is (1, 1.5)
    // and it covers x from 0.8 to 1.2 and y from 0.5 to 2.5; the points tested lie just inside or
    // outside these edges.
    SceneObject& bar = Tile("bar", {1.0f, 1.0f, 0.0f}, nullptr, {2.0f, 0.2f});
    bar.GetTransform().SetLocalRotation(90.0f);
    bar.GetTransform().SetLocalScale(Vec3{1.0f, 2.0f, 1.0f});
    bar.GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0.0f});
    // Turned upright: local x runs along world y; the offset moves it 0.5 up; y scaled to 0.4 wide.
    EXPECT_TRUE(bar.GetComponent<BoxCollider2D>()->OverlapPoint({1.0f, 2.4f}));
    EXPECT_TRUE(bar.GetComponent<BoxCollider2D>()->OverlapPoint({1.19f, 0.6f}));
    EXPECT_FALSE(bar.GetComponent<BoxCollider2D>()->OverlapPoint({1.0f, 0.4f}));
    EXPECT_FALSE(bar.GetComponent<BoxCollider2D>()->OverlapPoint({1.25f, 1.5f}));
}

TEST_F(PointerInput, ADragByAnotherObjectCancelsTheClick)
{
    SceneObject& list = SceneObject::Create("list");
    list.AddComponent<Dragger>(&m_Events);
    // The item handles presses but not drags, so a drag started on it goes up to its parent list.
    Tile("item", {0.0f, 0.0f, 0.0f}, &list.GetTransform());
    // A small wobble is no drag.
    Input::InjectPointerDown(ScreenOf(0.0f, 0.0f));
    Input::InjectPointerMove(ScreenOf(0.0f, 0.05f));
    Input::InjectPointerUp(ScreenOf(0.0f, 0.05f));
    m_Engine.Tick();
    EXPECT_EQ(Take(), (Events{"item:enter", "item:down", "item:up", "item:click"}));
    // A real drag: the list takes it, the item is released at once and not clicked.
    Input::InjectPointerDown(ScreenOf(0.0f, 0.0f));
    m_Engine.Tick();
    Input::InjectPointerMove(ScreenOf(0.0f, 0.3f));
    m_Engine.Tick();
    Input::InjectPointerMove(ScreenOf(0.0f, 0.4f));
    m_Engine.Tick();
    Input::InjectPointerUp(ScreenOf(0.0f, 0.4f));
    m_Engine.Tick();
    // The pointer never left the item, whose box reaches up to 0.5, so there is no new item:enter.
    // The first drag reports the full 30 pixels, including the distance that triggered it. The
    // release adds only end-drag, as the item already had its up.
    EXPECT_EQ(Take(), (Events{"item:down", "list:begin-drag", "item:up", "list:drag 30", "list:drag 10", "list:end-drag"}));
}

TEST_F(PointerInput, TouchesCountAndEachFingerPressesOnItsOwn)
{
    Tile("left", {-1.0f, 0.0f, 0.0f});
    Tile("right", {1.0f, 0.0f, 0.0f});
    Input::InjectPointerDown(ScreenOf(-1.0f, 0.0f), 0);
    Input::InjectPointerDown(ScreenOf(1.0f, 0.0f), 1);
    m_Engine.Tick();
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::InjectPointerUp(ScreenOf(-1.0f, 0.0f), 0);
    m_Engine.Tick();
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::InjectPointerUp(ScreenOf(1.0f, 0.0f), 1);
    m_Engine.Tick();
    EXPECT_EQ(Input::TouchCount(), 0);
    // A lifted finger leaves the object it was over.
    EXPECT_EQ(Take(), (Events{"left:enter", "left:down", "right:enter", "right:down", "left:up", "left:click",
                              "left:exit", "right:up", "right:click", "right:exit"}));
}

TEST_F(PointerInput, KeysAreDownForOneFrameAndHeldUntilReleased)
{
    Input::InjectKeyDown(SDLK_BACKQUOTE);
    m_Engine.Tick();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_BACKQUOTE));
    EXPECT_TRUE(Input::GetKey(SDLK_BACKQUOTE));
    EXPECT_FALSE(Input::GetKeyDown(SDLK_a));
    // No new input: the down state lasts for one frame, while the held state stays until a key-up
    // arrives.
    m_Engine.Tick();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_BACKQUOTE));
    EXPECT_TRUE(Input::GetKey(SDLK_BACKQUOTE));
    Input::InjectKeyUp(SDLK_BACKQUOTE);
    m_Engine.Tick();
    EXPECT_TRUE(Input::GetKeyUp(SDLK_BACKQUOTE));
    EXPECT_FALSE(Input::GetKey(SDLK_BACKQUOTE));
}

// Stands in for the UI toolkit: everything left of the screen's middle is a UI button.
class HalfScreenUi final : public PointerRaycaster
{
public:
    explicit HalfScreenUi(SceneObject* target) : m_Target(target) {}
    // Gets screen pixels, not world units; 360 is half of the default width of 720. An empty
    // result passes the question on to the colliders.
    std::optional<RaycastHit> Raycast(Vec2 screen) override
    {
        if (screen.x >= 360.0f)
        {
            return std::nullopt;
        }
        return RaycastHit{m_Target, {screen.x, screen.y, 0.0f}, nullptr};
    }

private:
    SceneObject* m_Target;
};

TEST_F(PointerInput, TheUiRaycasterIsAskedBeforeTheColliders)
{
    SceneObject& uiButton = SceneObject::Create("ui-button");
    uiButton.AddComponent<ClickOnly>(&m_Events);
    Tile("board-left", {-1.0f, 0.0f, 0.0f});
    Tile("board-right", {1.0f, 0.0f, 0.0f});
    HalfScreenUi ui(&uiButton);
    // The module is given a pointer to a local, so RemoveRaycaster has to run before ui goes out
    // of scope.
    InputModule::AddRaycaster(&ui);
    Tap(-1.0f, 0.0f);
    Tap(1.0f, 0.0f);
    InputModule::RemoveRaycaster(&ui);
    Tap(-1.0f, 0.0f);
    EXPECT_EQ(Take(), (Events{"ui-button:click", "board-right:enter", "board-right:down", "board-right:up",
                              "board-right:click", "board-right:exit", "board-left:enter", "board-left:down",
                              "board-left:up", "board-left:click"}));
}

TEST(InputCoordinates, WindowPointsBecomeScreenPixelsOnHighDpi)
{
    // 1440 x 2560 pixels at scale 2 make a window of 720 x 1280 points. Window y runs down and
    // screen y up, so the point (100, 0) becomes x = 200 and y = 2560 - 0.
    Screen::SetSize(1440, 2560, 2.0f);
    EXPECT_EQ(Input::WindowToScreen(100.0f, 0.0f), (Vec2{200.0f, 2560.0f}));
    EXPECT_EQ(Input::WindowToScreen(360.0f, 640.0f), (Vec2{720.0f, 1280.0f}));
    // Touch positions are fractions of the screen: 0.25 x 1440 = 360 and (1 - 0.75) x 2560 = 640.
    EXPECT_EQ(Input::TouchToScreen(0.25f, 0.75f), (Vec2{360.0f, 640.0f}));
    // This test does not use the fixture, so it restores the global size itself.
    Screen::Reset();
}

} // namespace
} // namespace orbis

namespace orbis
{
namespace
{

// Real SDL events through the render module's event pump.
class SdlPointerEvents : public PointerInput
{
protected:
    // The base SetUp runs last, so its Screen::Reset leaves the default size in place after the
    // render module is created. If creation fails, the assertion ends SetUp and the test body is
    // skipped.
    void SetUp() override
    {
        RenderSettings settings;
        settings.Window.Headless = true;
        auto module = RenderModule::Create(settings);
        ASSERT_NE(module, nullptr);
        m_Engine.Get().AddModule(std::move(module));
        PointerInput::SetUp();
    }
    // SDL_PushEvent copies the event into its queue, so the address of the parameter is enough. It
    // returns 1 only when the event was queued; 0 means that a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static SDL_Event Mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlPointerEvents, MouseAndTouchEventsFromSdlReachTheColliders)
{
    Tile("upper", {0.0f, 3.0f, 0.0f});
    Tile("lower", {0.0f, -3.0f, 0.0f});
    // Window y grows downwards: 300 pixels from the top is 3.4 units above the middle.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 360, 300));
    Push(Mouse(SDL_MOUSEBUTTONUP, 360, 300));
    m_Engine.Tick();
    EXPECT_EQ(Take(), (Events{"upper:enter", "upper:down", "upper:up", "upper:click"}));
    // Mouse events SDL makes up from touches are ignored; the touch itself counts.
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 360, 980);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    Push(synthetic);
    // 980 pixels from the top is 3.4 units below the middle, inside lower, which spans -3.5 to
    // -2.5.
    Push(Finger(SDL_FINGERDOWN, 42, 0.5f, 980.0f / 1280.0f));
    m_Engine.Tick();
    EXPECT_EQ(Input::TouchCount(), 1);
    Push(Finger(SDL_FINGERUP, 42, 0.5f, 980.0f / 1280.0f));
    m_Engine.Tick();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Had the synthetic mouse press been taken, the mouse pointer would have left the upper tile
    // and logged "upper:exit".
    EXPECT_EQ(Take(), (Events{"lower:enter", "lower:down", "lower:up", "lower:click", "lower:exit"}));
}

TEST_F(SdlPointerEvents, KeysFromSdlAreSeenForOneFrame)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKQUOTE;
    Push(key);
    m_Engine.Tick();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_BACKQUOTE));
    // A key held down makes SDL send further key-downs marked as repeats; these keep the key held
    // but must not count as a new press.
    key.key.repeat = 1;
    Push(key);
    m_Engine.Tick();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_BACKQUOTE));
    EXPECT_TRUE(Input::GetKey(SDLK_BACKQUOTE));
}

} // namespace
} // namespace orbis
