/*
 * Drives two buttons with injected pointer input and checks which events reach the listeners, in
 * which order, and which tint the button's graphic ends up with. Input is first queued through the
 * static Input functions, and the following World.Engine.Tick() delivers it, so expectations come
 * after a tick. The fixture's listeners append to one shared list, which lets a test check the
 * order of events and the silence of the other button in a single comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

// Two buttons side by side on an overlay canvas at scale 1 (canvas units are screen pixels): A is
// centred at screen (520, 1280), B at (920, 1280), each 200 x 200.
struct ButtonInput : ::testing::Test
{
    UiWorld World;
    Button* A = nullptr;
    Button* B = nullptr;
    // Calls in the order the listeners ran, written as the button's name, a colon and the kind,
    // such as "A:down".
    std::vector<std::string> Events;

    static constexpr Vec2 ON_A{520.0f, 1280.0f};
    static constexpr Vec2 ON_B{920.0f, 1280.0f};
    // Outside both buttons: A spans x 420..620 and B x 820..1020, both at y 1180..1380.
    static constexpr Vec2 NOWHERE{100.0f, 100.0f};

    void SetUp() override
    {
        World.AddInputAndUi();
        Canvas& canvas = World.MakeCanvas();
        A = &MakeButton("A", canvas, {-200, 0});
        B = &MakeButton("B", canvas, {200, 0});
        // One frame runs before a test injects anything, so the tests start from a world that has
        // already been updated once.
        World.Engine.Tick();
    }

    Button& MakeButton(const std::string& name, Canvas& canvas, Vec2 centre)
    {
        UIImage& image = MakeImage(name, canvas.GetRectTransform(), centre, {200, 200});
        auto& button = image.GetSceneObject().AddComponent<Button>();
        // The name is captured by copy: the parameter refers to a temporary string made in SetUp,
        // which is gone by the time a listener runs.
        button.OnClick.AddListener([this, name] { Events.push_back(name + ":click"); });
        button.OnDown.AddListener([this, name](const PointerEventData&) { Events.push_back(name + ":down"); });
        button.OnUp.AddListener([this, name](const PointerEventData&) { Events.push_back(name + ":up"); });
        return button;
    }
};

TEST_F(ButtonInput, ClicksWhenDownAndUpAreOnTheSameButton)
{
    Input::InjectPointerDown(ON_A);
    World.Engine.Tick();
    EXPECT_TRUE(A->IsPressed());
    Input::InjectPointerUp(ON_A);
    World.Engine.Tick();
    // The release is reported before the click that it completes.
    EXPECT_EQ(Events, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
    EXPECT_FALSE(A->IsPressed());
}

TEST_F(ButtonInput, ReleasingOverAnotherButtonClicksNeither)
{
    Input::InjectPointerDown(ON_A);
    World.Engine.Tick();
    Input::InjectPointerMove(ON_B);
    World.Engine.Tick();
    Input::InjectPointerUp(ON_B);
    World.Engine.Tick();
    // The pressed button hears its release; nobody clicks.
    EXPECT_EQ(Events, (std::vector<std::string>{"A:down", "A:up"}));
}

TEST_F(ButtonInput, ComingBackOntoThePressedButtonStillClicks)
{
    Input::InjectPointerDown(ON_A);
    World.Engine.Tick();
    // The pointer leaves while still held down. The press survives this, because the click depends
    // on where the release happens.
    Input::InjectPointerMove(NOWHERE);
    World.Engine.Tick();
    Input::InjectPointerMove(ON_A);
    World.Engine.Tick();
    Input::InjectPointerUp(ON_A);
    World.Engine.Tick();
    EXPECT_EQ(Events, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(ButtonInput, NotInteractableButtonsIgnoreThePointer)
{
    A->Interactable = false;
    // A tap holds both the press and the release, so a single tick is enough to deliver a whole
    // click.
    Input::InjectTap(ON_A);
    World.Engine.Tick();
    EXPECT_TRUE(Events.empty());

    // The button's own flag is restored first, so that the second half tests the group's flag
    // alone.
    A->Interactable = true;
    A->GetSceneObject().AddComponent<CanvasGroup>().Interactable = false;
    Input::InjectTap(ON_A);
    World.Engine.Tick();
    EXPECT_TRUE(Events.empty());
    // Pressing from code obeys the group too and reports the refusal by returning false.
    EXPECT_FALSE(A->Press());
}

TEST_F(ButtonInput, ClickListenersCanBeReplaced)
{
    int count = 0;
    // This also removes the fixture's click recorder. The down and up recorders stay, so the last
    // check counts "A:click" entries instead of expecting an empty list.
    A->OnClick.RemoveAllListeners();
    A->OnClick.AddListener([&count] { ++count; });
    Input::InjectTap(ON_A);
    World.Engine.Tick();
    Input::InjectTap(ON_A);
    World.Engine.Tick();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "A:click"), 0);
}

TEST_F(ButtonInput, HoverTintsTheTargetGraphicAndPressDarkensIt)
{
    Graphic* graphic = A->TargetGraphic.Get();
    ASSERT_NE(graphic, nullptr);
    Input::InjectPointerMove(ON_A);
    World.Engine.Tick();
    EXPECT_TRUE(A->IsHovered());
    EXPECT_EQ(graphic->GetTintMultiplier(), A->HighlightedColor);
    Input::InjectPointerDown(ON_A);
    World.Engine.Tick();
    // The colours are compared exactly after one tick, so a tint has to be fully applied in the
    // frame that changes the state.
    EXPECT_EQ(graphic->GetTintMultiplier(), A->PressedColor);
    // Release and move are queued together and handled in the same tick, which must end in the
    // normal colour, not the highlighted one.
    Input::InjectPointerUp(ON_A);
    Input::InjectPointerMove(NOWHERE);
    World.Engine.Tick();
    EXPECT_FALSE(A->IsHovered());
    EXPECT_EQ(graphic->GetTintMultiplier(), A->NormalColor);
    A->Interactable = false;
    World.Engine.Tick();
    EXPECT_EQ(graphic->GetTintMultiplier(), A->DisabledColor);
}

TEST_F(ButtonInput, EventTriggerCallsTheListenersOfEachKind)
{
    // The area is centred on B and 50 units wide, so it covers x 895..945 and lies under ON_B.
    UIImage& area = MakeImage("Area", &B->GetTransform(), {0, 0}, {50, 50});
    auto& trigger = area.GetSceneObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger.On(EventTrigger::EventKind::PointerDown).AddListener([&seen](const PointerEventData&) { seen.push_back("down"); });
    trigger.On(EventTrigger::EventKind::PointerClick).AddListener([&seen](const PointerEventData&) { seen.push_back("click"); });
    trigger.On(EventTrigger::EventKind::PointerExit).AddListener([&seen](const PointerEventData&) { seen.push_back("exit"); });
    Input::InjectTap(ON_B);
    World.Engine.Tick();
    Input::InjectPointerMove(NOWHERE);
    World.Engine.Tick();
    // The trigger sits on a child of B and takes the events; B itself does not click.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click", "exit"}));
    // B hears neither the press nor the release, since its down and up recorders write to this
    // list as well.
    EXPECT_TRUE(Events.empty());
    EXPECT_FALSE(trigger.HasListeners(EventTrigger::EventKind::PointerUp));
}

} // namespace
