/*
 * Drives a vertical scroll list with injected pointer events and reads back how far its content
 * has moved. An injected event is followed by an engine tick before the result is checked, since
 * the UI handles input during the tick. The content hangs from the top edge of the view, so its
 * anchored y is 0 at the top and grows to 1000 - 400 = 600 at the bottom. The normalised position
 * runs the other way, from 1 at the top to 0 at the bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

// A vertical list: a 300 x 400 viewport centred on the screen (x 570..870, y 1080..1480 in screen
// pixels at scale 1) showing the top of a 300 x 1000 content, with a button on the content's first row.
struct ScrollList : ::testing::Test
{
    // Declared first, so the world is built before the pointers below are filled; they point to
    // objects in its scene and own nothing.
    UiWorld World;
    ScrollRect* Scroll = nullptr;
    RectTransform* Content = nullptr;
    int Clicks = 0;

    static constexpr float VIEW_X = 720.0f;
    // The view's centre is at 1280 and half its height is 200.
    static constexpr float VIEW_TOP = 1480.0f;

    void SetUp() override
    {
        World.AddInputAndUi();
        Canvas& canvas = World.MakeCanvas();
        UIImage& view = MakeImage("Scroll", canvas.GetRectTransform(), {0, 0}, {300, 400}, Color::Clear());
        view.GetSceneObject().AddComponent<RectMask>();
        // Anchors and pivot at the top keep the content's upper edge on the view's edge while y is
        // 0.
        Content = &MakeRect("Content", &view.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000});
        UIImage& row = MakeImage("Row", Content, {0, 0}, {300, 100});
        auto* rowRect = dynamic_cast<RectTransform*>(&row.GetTransform());
        // MakeImage centres the row, so it is placed again along the content's top edge. It then
        // covers screen y 1380..1480, and VIEW_TOP - 50 is its middle.
        rowRect->SetPlacement({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
        row.GetSceneObject().AddComponent<Button>().OnClick.AddListener([this] { ++Clicks; });
        Scroll = &view.GetSceneObject().AddComponent<ScrollRect>();
        Scroll->Content.Reset(Content);
        Scroll->Horizontal = false;
        World.Engine.Tick();
    }

    // Presses, moves in equal steps and releases, with one tick per event so that the motion is
    // spread over frames. From 1180 to 1380 in 10 steps the pointer moves 20 per tick, and the
    // last step lands exactly on toY.
    void Drag(float fromY, float toY, int steps)
    {
        Input::InjectPointerDown({VIEW_X, fromY});
        World.Engine.Tick();
        for (int i = 1; i <= steps; ++i)
        {
            Input::InjectPointerMove({VIEW_X, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps)});
            World.Engine.Tick();
        }
        Input::InjectPointerUp({VIEW_X, toY});
        World.Engine.Tick();
    }
};

TEST_F(ScrollList, TapOnAnItemClicksIt)
{
    Input::InjectTap({VIEW_X, VIEW_TOP - 50.0f});
    World.Engine.Tick();
    EXPECT_EQ(Clicks, 1);
    EXPECT_FLOAT_EQ(Content->GetAnchoredPosition().y, 0.0f);
}

TEST_F(ScrollList, DraggingUpScrollsTheContentWithThePointerAndNoClickFollows)
{
    Scroll->Inertia = false;
    Input::InjectPointerDown({VIEW_X, VIEW_TOP - 50.0f});
    World.Engine.Tick();
    // Past the drag threshold: the drag starts here.
    Input::InjectPointerMove({VIEW_X, VIEW_TOP - 30.0f});
    World.Engine.Tick();
    Input::InjectPointerMove({VIEW_X, VIEW_TOP + 170.0f});
    World.Engine.Tick();
    EXPECT_TRUE(Scroll->IsDragging());
    // Only the 200 units after the drag started count; the first 20, spent on crossing the
    // threshold, do not scroll.
    EXPECT_NEAR(Content->GetAnchoredPosition().y, 200.0f, 0.01f);
    Input::InjectPointerUp({VIEW_X, VIEW_TOP + 170.0f});
    World.Engine.Tick();
    EXPECT_FALSE(Scroll->IsDragging());
    // The press began on the row's button, but the drag cancels its click.
    EXPECT_EQ(Clicks, 0);
    EXPECT_NEAR(Content->GetAnchoredPosition().y, 200.0f, 0.01f);
    // 200 of the 600 hidden units scrolled from the top.
    EXPECT_NEAR(Scroll->GetVerticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-4f);
}

TEST_F(ScrollList, InertiaCarriesTheContentOnAndSlowsDown)
{
    Drag(VIEW_TOP - 300.0f, VIEW_TOP - 100.0f, 10);
    const float released = Content->GetAnchoredPosition().y;
    EXPECT_GT(Scroll->GetVelocity().y, 0.0f);
    World.Engine.Tick(10);
    const float later = Content->GetAnchoredPosition().y;
    EXPECT_GT(later, released);
    World.Engine.Tick(600);
    // Compared exactly: the velocity has to be cut to zero in the end, not merely decay towards
    // it.
    EXPECT_EQ(Scroll->GetVelocity().y, 0.0f);
    // It never leaves the content's range for long: it rests within the scrollable 600 units.
    EXPECT_GE(Content->GetAnchoredPosition().y, 0.0f);
    EXPECT_LE(Content->GetAnchoredPosition().y, 600.0f + 0.01f);
}

TEST_F(ScrollList, ElasticEdgeResistsAndSpringsBack)
{
    Scroll->Inertia = false;
    Input::InjectPointerDown({VIEW_X, VIEW_TOP - 100.0f});
    World.Engine.Tick();
    Input::InjectPointerMove({VIEW_X, VIEW_TOP - 120.0f});
    World.Engine.Tick();
    // Pulling the top of the content 200 units down moves it less than 200.
    Input::InjectPointerMove({VIEW_X, VIEW_TOP - 320.0f});
    World.Engine.Tick();
    const float pulled = Content->GetAnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f);
    Input::InjectPointerUp({VIEW_X, VIEW_TOP - 320.0f});
    World.Engine.Tick(60);
    // The spring works with inertia switched off, and 60 ticks are enough for it to settle.
    EXPECT_NEAR(Content->GetAnchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollList, ClampedContentStopsAtTheEdge)
{
    Scroll->Movement = ScrollRect::MovementType::Clamped;
    Scroll->Inertia = false;
    // Asks for 1200 units, twice the scrollable range, and leaves the view on the way.
    Drag(VIEW_TOP - 300.0f, VIEW_TOP + 900.0f, 12);
    EXPECT_NEAR(Content->GetAnchoredPosition().y, 600.0f, 0.01f);
    EXPECT_NEAR(Scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollList, NormalisedPositionMovesTheContent)
{
    std::vector<float> seen;
    Scroll->OnValueChanged.AddListener([&seen](Vec2 p) { seen.push_back(p.y); });
    Scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Content->GetAnchoredPosition().y, 600.0f, 0.01f);
    Scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Content->GetAnchoredPosition().y, 300.0f, 0.01f);
    EXPECT_NEAR(Scroll->GetVerticalNormalizedPosition(), 0.5f, 1e-4f);
    // Each set notifies once, at once and without a tick; reading the position back adds nothing.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.0f, 1e-4f);
}

TEST_F(ScrollList, ContentShorterThanTheViewRestsAtItsPivotEnd)
{
    // A content of 150 in a view of 400 hides nothing, so asking for the bottom must not push it
    // away from the top, where its pivot is.
    Content->SetSizeDelta({0, 150});
    Scroll->SetVerticalNormalizedPosition(0.0f);
    World.Engine.Tick(30);
    EXPECT_NEAR(Content->GetAnchoredPosition().y, 0.0f, 0.5f);
}

} // namespace
