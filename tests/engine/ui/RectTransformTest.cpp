/*
 * Checks how a rectangle's size and place follow from its anchors, pivot, anchored position and
 * size delta, and how they react when the parent is resized, re-pivoted or replaced. Each test
 * builds its own UiWorld first, hangs rectangles under a root made without a parent, changes one
 * thing and compares plain numbers. Many roots have their pivot in the lower-left corner and sit
 * at the origin, so world coordinates read directly as coordinates in the parent's space. The last
 * test reads the same values from prefab JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

constexpr float EPS = 1e-3f;

// Compares the axes separately, so a failure message names the one that is off.
void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, EPS) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, EPS) << what << " y";
}

// Inputs first, then the expected results. The cases below fill it by position with unnamed
// braces, so reordering the fields would silently change their meaning.
struct PlacementCase
{
    std::string Name;
    Vec2 AnchorMin;
    Vec2 AnchorMax;
    Vec2 Pivot;
    Vec2 AnchoredPosition;
    Vec2 SizeDelta;
    // Expected size and the lower-left / upper-right corners in the parent's space.
    Vec2 Size;
    Vec2 Min;
    Vec2 Max;
};

// GoogleTest finds this through argument lookup and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.Name; }

// The parent is 400 x 300 with its pivot in the lower-left corner, so its space runs 0..400 x 0..300.
class RectPlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(RectPlacement, RectAndCornersFollowAnchorsAndPivot)
{
    UiWorld world;
    const PlacementCase& c = GetParam();
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}, {400.0f, 300.0f});
    RectTransform& child = MakeRect("Child", &parent, c.AnchorMin, c.AnchorMax, c.Pivot, c.AnchoredPosition, c.SizeDelta);

    ExpectVec(child.GetSize(), c.Size, c.Name + " size");
    const Rect r = child.GetRect();
    // The pivot is the origin of the local rectangle, so its lower-left corner lies at minus pivot
    // times size: pivot (1, 1) with size 220 x 160 gives (-220, -160).
    ExpectVec({r.x, r.y}, {-c.Pivot.x * c.Size.x, -c.Pivot.y * c.Size.y}, c.Name + " local rect");
    Vec3 corners[4];
    child.GetWorldCorners(corners);
    ExpectVec(corners[0].XY(), c.Min, c.Name + " lower-left");
    ExpectVec(corners[2].XY(), c.Max, c.Name + " upper-right");
}

// Size is the span between the anchors plus the size delta, and the pivot sits at its own fraction
// of that span plus the anchored position. In the last case the anchors span x 100..300 and y
// 0..150. Adding (20, 10) gives 220 x 160, and the pivot (1, 1) lands on (300, 150), so the
// lower-left corner is (80, -10), outside the parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {150, 125}, {250, 175}},
        PlacementCase{"centred moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {100, 50}, {160, 105}, {260, 155}},
        PlacementCase{"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {80, 40}, {80, 40}, {5, 255}, {85, 295}},
        PlacementCase{"bottom-right corner, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-50, 30}, {100, 60}, {100, 60}, {300, 0}, {400, 60}},
        PlacementCase{"stretch all, zero delta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300}, {0, 0}, {400, 300}},
        PlacementCase{"stretch all, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {380, 280}, {10, 10}, {390, 290}},
        PlacementCase{"stretch width, top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {400, 60}, {0, 240}, {400, 300}},
        PlacementCase{"stretch height, left column, pivot left", {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {50, -100}, {50, 200}, {20, 50}, {70, 250}},
        PlacementCase{"anchors spanning the middle", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 150}, {100, 75}, {300, 225}},
        PlacementCase{"uneven anchors, pivot upper-right", {0.25f, 0}, {0.75f, 0.5f}, {1, 1}, {0, 0}, {20, 10}, {220, 160}, {80, -10}, {300, 150}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "centred moved" becomes
        // "centred_moved". Names must still differ after the replacement.
        std::string name = info.param.Name;
        for (char& ch : name)
        {
            // std::isalnum is undefined for negative values, which a plain char can hold, hence
            // the cast.
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

TEST(RectTransform, StretchedChildFollowsItsParentsSize)
{
    UiWorld world;
    RectTransform& parent = MakeRect("Parent", nullptr, {200.0f, 100.0f});
    RectTransform& child = MakeRect("Child", &parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-10.0f, -10.0f});
    RectTransform& grandchild = MakeRect("Grand", &child, {1, 1}, {1, 1}, {1, 1}, {}, {20.0f, 20.0f});
    // A stretched child is as large as its parent plus the size delta: 200 - 10 by 100 - 10.
    ExpectVec(child.GetSize(), {190, 90}, "before");

    parent.SetSizeDelta({400.0f, 300.0f});
    ExpectVec(child.GetSize(), {390, 290}, "after");
    // The grandchild sits in the child's upper-right corner and moves with it at once.
    Vec3 corners[4];
    grandchild.GetWorldCorners(corners);
    // Parent and child are both centred on the origin, so the child's upper-right corner is half
    // of 390 x 290.
    ExpectVec(corners[2].XY(), {195, 145}, "grandchild corner");
}

TEST(RectTransform, PivotChangeOfParentMovesAnchoredChildren)
{
    UiWorld world;
    RectTransform& parent = MakeRect("Parent", nullptr, {200.0f, 100.0f});
    RectTransform& child = MakeRect("Child", &parent, {0, 0}, {0, 0}, {0, 0}, {}, {10.0f, 10.0f});
    // The parent is centred on the origin, so its lower-left corner, the child's anchor, is at
    // (-100, -50).
    ExpectVec(child.GetPosition().XY(), {-100, -50}, "before");
    parent.SetPivot({0.0f, 0.0f});
    // The parent's rectangle now starts at its position: the child's corner anchor moved with it.
    ExpectVec(child.GetPosition().XY(), {0, 0}, "after");
    // Only the resolved position may change; the anchored position is the stored input and must
    // survive a pivot change.
    ExpectVec(child.GetAnchoredPosition(), {0, 0}, "anchored kept");
}

TEST(RectTransform, SettingPositionsUpdatesTheAnchoredPosition)
{
    UiWorld world;
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {400.0f, 300.0f});
    RectTransform& child = MakeRect("Child", &parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    // With an anchored position of zero the child's pivot sits on its anchor, the parent's
    // upper-right corner.
    ExpectVec(child.GetLocalPosition().XY(), {400, 300}, "start");

    child.SetLocalPosition({390.0f, 280.0f, 0.0f});
    // The setter works backwards from the anchor at (400, 300): 390 - 400 = -10 and 280 - 300 =
    // -20.
    ExpectVec(child.GetAnchoredPosition(), {-10, -20}, "local move");

    child.SetPosition({100.0f, 100.0f, 0.0f});
    ExpectVec(child.GetAnchoredPosition(), {-300, -200}, "world move");
    // The parent grows: the child keeps its distance from the corner it is anchored to.
    parent.SetSizeDelta({500.0f, 300.0f});
    // The anchor moves to (500, 300), and adding the kept (-300, -200) gives (200, 100).
    ExpectVec(child.GetLocalPosition().XY(), {200, 100}, "after resize");
}

TEST(RectTransform, OffsetsMoveOneCornerOnly)
{
    UiWorld world;
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {400.0f, 300.0f});
    // The uneven pivot matters: moving one corner changes the size, so the anchored position has
    // to be corrected by the pivot's share or the opposite corner would drift.
    RectTransform& child = MakeRect("Child", &parent, {0, 0}, {1, 1}, {0.3f, 0.7f}, {}, {});
    child.SetOffsetMin({10.0f, 20.0f});
    child.SetOffsetMax({-30.0f, -40.0f});
    Vec3 corners[4];
    child.GetWorldCorners(corners);
    ExpectVec(corners[0].XY(), {10, 20}, "lower-left");
    // The maximum offset is measured from the upper-right anchor: 400 - 30 = 370 and 300 - 40 =
    // 260.
    ExpectVec(corners[2].XY(), {370, 260}, "upper-right");
    ExpectVec(child.GetOffsetMin(), {10, 20}, "offset min read back");
    ExpectVec(child.GetOffsetMax(), {-30, -40}, "offset max read back");
}

TEST(RectTransform, InsetFromEdgesAndSizeWithCurrentAnchors)
{
    UiWorld world;
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {400.0f, 300.0f});
    RectTransform& child = MakeRect("Child", &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    // Each call settles one axis and must leave the other alone. Here x runs from 400 - 20 - 100 =
    // 280 to 380; the Top call then gives y from 300 - 5 - 50 = 245 to 295.
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 20.0f, 100.0f);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5.0f, 50.0f);
    Vec3 corners[4];
    child.GetWorldCorners(corners);
    ExpectVec(corners[0].XY(), {280, 245}, "lower-left");
    ExpectVec(corners[2].XY(), {380, 295}, "upper-right");

    RectTransform& stretched = MakeRect("Stretched", &parent, {0, 0}, {1, 0}, {0.5f, 0.5f}, {}, {0.0f, 10.0f});
    // Axis 0 is x. The anchors already span 400, so a width of 300 needs a size delta of -100.
    stretched.SetSizeWithCurrentAnchors(0, 300.0f);
    ExpectVec(stretched.GetSize(), {300, 10}, "size along x");
    ExpectVec(stretched.GetSizeDelta(), {-100, 10}, "delta absorbs the change");
}

TEST(RectTransform, ReparentingKeepingTheWorldPlaceRecomputesAnchoredValues)
{
    UiWorld world;
    RectTransform& a = MakeRect("A", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {400.0f, 300.0f});
    RectTransform& b = MakeRect("B", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000.0f, 0.0f}, {200.0f, 100.0f});
    RectTransform& child = MakeRect("Child", &a, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    const Vec3 before = child.GetPosition();
    // Passing true keeps the world position, so the anchored position must absorb the new anchor:
    // 200 - 1100 = -900 and 150 - 50 = 100.
    child.SetParent(&b, true);
    ExpectVec(child.GetPosition().XY(), before.XY(), "world place kept");
    // b's centre is at (1100, 50); the child sits at (200, 150) in world space.
    ExpectVec(child.GetAnchoredPosition(), {-900, 100}, "anchored relative to the new parent");
}

TEST(RectTransform, ReparentingWithoutWorldPlaceKeepsAnchoredValuesAfterRefresh)
{
    UiWorld world;
    RectTransform& a = MakeRect("A", nullptr, {400.0f, 300.0f});
    RectTransform& b = MakeRect("B", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {200.0f, 100.0f});
    RectTransform& child = MakeRect("Child", &a, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    child.SetParent(&b, false);
    // Passing false keeps the anchored values; the refresh resolves them against b, whose 200 x
    // 100 area now sets both size and centre.
    child.RefreshPlacement();
    ExpectVec(child.GetSize(), {200, 100}, "stretched over the new parent");
    ExpectVec(child.GetLocalPosition().XY(), {100, 50}, "centred in the new parent");
}

TEST(RectTransform, ReadsItsFieldsFromAPrefab)
{
    UiWorld world;
    // Comes before the prefab is instantiated, because the JSON names its components by type
    // string.
    RegisterUiComponents();
    RectTransform& root = MakeRect("Root", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {400.0f, 300.0f});
    const auto tree = nlohmann::ordered_json::parse(R"({
        "name": "Panel", "scale": [2, 2, 1],
        "components": [ { "type": "RectTransform", "fields": {
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, -10], "sizeDelta": [-40, 80] } } ],
        "children": [
            { "name": "Placed", "position": [30, 40],
              "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [10, 10] } } ] },
            { "name": "Offsets",
              "components": [ { "type": "RectTransform", "fields": {
                  "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [5, 5], "offsetMax": [-5, -5] } } ] } ] })");
    SceneObject* panel = Prefab::Instantiate(tree, &root, "test");
    ASSERT_NE(panel, nullptr);
    // The rectangle is the object's transform itself. The cast gives null for a plain transform,
    // and the assertion stops the test before it is used.
    auto* rect = dynamic_cast<RectTransform*>(&panel->GetTransform());
    ASSERT_NE(rect, nullptr);
    // The parent is 400 wide, so the width is 400 - 40 = 360. The node's scale of 2 does not enter
    // the size.
    ExpectVec(rect->GetSize(), {360, 80}, "size");
    // The anchor line is the parent's top edge with its middle at (200, 300); the anchored
    // position lowers that by 10.
    ExpectVec(rect->GetLocalPosition().XY(), {200, 290}, "local position");
    EXPECT_FLOAT_EQ(rect->GetLocalScale().x, 2.0f);

    auto* placed = dynamic_cast<RectTransform*>(&panel->Find("Placed")->GetTransform());
    ASSERT_NE(placed, nullptr);
    ExpectVec(placed->GetLocalPosition().XY(), {30, 40}, "a node position is kept");
    // The panel's rectangle spans (-180, -80)..(180, 0): the centre anchor is at (0, -40).
    ExpectVec(placed->GetAnchoredPosition(), {30, 80}, "and defines the anchored position");

    auto* offsets = dynamic_cast<RectTransform*>(&panel->Find("Offsets")->GetTransform());
    ASSERT_NE(offsets, nullptr);
    // Offsets of 5 on each side take 10 off the panel's 360 x 80.
    ExpectVec(offsets->GetSize(), {350, 70}, "inset by the offsets");
}

} // namespace
