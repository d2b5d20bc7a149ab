#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

// The name of the object hit at a screen point, or "" for none.
std::string HitAt(Vec2 screen)
{
    UiModule::UpdateCanvases();
    const std::optional<GraphicRaycaster::Hit> hit = GraphicRaycaster::FindTopmost(screen);
    return hit ? hit->Target->GetName() : std::string();
}

// A 1440 x 2560 screen with an overlay canvas at scale 1: canvas units are screen pixels and the canvas
// centre (720, 1280) is the origin of its children.
struct RaycastOrder : ::testing::Test
{
    UiWorld World;
    Canvas* Root = nullptr;
    Transform* RootTransform = nullptr;
    void SetUp() override
    {
        Root = &World.MakeCanvas();
        RootTransform = Root->GetRectTransform();
    }
};

TEST_F(RaycastOrder, TheLastDrawnTargetUnderThePointWins)
{
    UIImage& back = MakeImage("Back", RootTransform, {0, 0}, {400, 400});
    MakeImage("Front", RootTransform, {100, 0}, {200, 200});
    MakeImage("Child", &back.GetTransform(), {-150, 0}, {50, 50});

    EXPECT_EQ(HitAt({820, 1280}), "Front");
    EXPECT_EQ(HitAt({600, 1380}), "Back");
    // A child draws over its parent, but under the parent's later sibling.
    EXPECT_EQ(HitAt({570, 1280}), "Child");
    EXPECT_EQ(HitAt({100, 100}), "");
}

TEST_F(RaycastOrder, GraphicsThatAreNotRaycastTargetsLetThePointerThrough)
{
    MakeImage("Back", RootTransform, {0, 0}, {400, 400});
    UIImage& label = MakeImage("Label", RootTransform, {0, 0}, {200, 200});
    label.RaycastTarget = false;
    EXPECT_EQ(HitAt({720, 1280}), "Back");
}

TEST_F(RaycastOrder, CanvasGroupThatDoesNotBlockRaycastsHidesItsWholeSubtree)
{
    MakeImage("Back", RootTransform, {0, 0}, {400, 400});
    RectTransform& panel = MakeRect("Panel", RootTransform, {600, 600});
    auto& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    MakeImage("Button", &panel, {0, 0}, {100, 100});
    RectTransform& inner = MakeRect("Inner", &panel, {600, 600});
    inner.GetSceneObject().AddComponent<CanvasGroup>().BlocksRaycasts = true;
    MakeImage("InnerButton", &inner, {50, 0}, {20, 20});
    EXPECT_EQ(HitAt({770, 1280}), "InnerButton");

    group.BlocksRaycasts = false;
    // A group below cannot switch raycasts back on; only the image outside the group is hit.
    EXPECT_EQ(HitAt({720, 1280}), "Back");
    EXPECT_EQ(HitAt({770, 1280}), "Back");

    inner.GetSceneObject().GetComponent<CanvasGroup>()->IgnoreParentGroups = true;
    EXPECT_EQ(HitAt({770, 1280}), "InnerButton");
}

TEST_F(RaycastOrder, InactiveObjectsAndDisabledGraphicsAreNotHit)
{
    MakeImage("Back", RootTransform, {0, 0}, {400, 400});
    UIImage& hidden = MakeImage("Hidden", RootTransform, {0, 0}, {100, 100});
    hidden.GetSceneObject().SetActive(false);
    EXPECT_EQ(HitAt({720, 1280}), "Back");
    hidden.GetSceneObject().SetActive(true);
    EXPECT_EQ(HitAt({720, 1280}), "Hidden");
    hidden.SetEnabled(false);
    EXPECT_EQ(HitAt({720, 1280}), "Back");
}

TEST_F(RaycastOrder, RectMaskCutsOffHitsOutsideItsRectangle)
{
    RectTransform& viewport = MakeRect("Viewport", RootTransform, {200, 200});
    viewport.GetSceneObject().AddComponent<RectMask>();
    // A long item that reaches far outside the viewport.
    MakeImage("Item", &viewport, {0, 0}, {1000, 50});
    EXPECT_EQ(HitAt({720, 1280}), "Item");
    EXPECT_EQ(HitAt({1100, 1280}), "");
}

TEST_F(RaycastOrder, HigherSortingOrderCanvasWinsRegardlessOfCreationOrder)
{
    MakeImage("Low", RootTransform, {0, 0}, {400, 400});
    Canvas& popup = World.MakeCanvas("Popup");
    MakeImage("High", popup.GetRectTransform(), {0, 0}, {400, 400});
    EXPECT_EQ(HitAt({720, 1280}), "High");

    Root->SetSortingOrder(10);
    EXPECT_EQ(HitAt({720, 1280}), "Low");
}

TEST_F(RaycastOrder, NestedCanvasWithOverrideSortingSortsOnItsOwn)
{
    RectTransform& panel = MakeRect("Panel", RootTransform, {400, 400});
    auto& nested = panel.GetSceneObject().AddComponent<Canvas>();
    MakeImage("InPanel", &panel, {0, 0}, {400, 400});
    // Drawn after the panel in hierarchy order: on top while the panel sorts with its root.
    MakeImage("After", RootTransform, {0, 0}, {400, 400});
    EXPECT_EQ(HitAt({720, 1280}), "After");

    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(5);
    EXPECT_EQ(HitAt({720, 1280}), "InPanel");
}

TEST_F(RaycastOrder, RotatedAndScaledRectanglesAreTestedInTheirOwnSpace)
{
    UIImage& bar = MakeImage("Bar", RootTransform, {0, 0}, {400, 40});
    bar.GetTransform().SetLocalRotation(90.0f);
    EXPECT_EQ(HitAt({720, 1450}), "Bar");
    EXPECT_EQ(HitAt({900, 1280}), "");
    bar.GetTransform().SetLocalScale(0.5f);
    EXPECT_EQ(HitAt({720, 1450}), "");
    EXPECT_EQ(HitAt({720, 1360}), "Bar");
}

TEST_F(RaycastOrder, ARectangleScaledToNothingCatchesNoPointer)
{
    MakeImage("Back", RootTransform, {0, 0}, {400, 400});
    // A panel about to grow in from scale 0 sits on top of everything.
    RectTransform& scaleRoot = MakeRect("ScaleRoot", RootTransform, {1440, 2560});
    scaleRoot.SetLocalScale(Vec3{0.0f, 0.0f, 0.0f});
    MakeImage("Blocker", &scaleRoot, {0, 0}, {1440, 2560});
    EXPECT_EQ(HitAt({720, 1280}), "Back");
    EXPECT_EQ(HitAt({10, 10}), "");
    scaleRoot.SetLocalScale(1.0f);
    EXPECT_EQ(HitAt({10, 10}), "Blocker");
}

} // namespace
