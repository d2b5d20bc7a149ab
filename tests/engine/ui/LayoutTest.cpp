/*
 * Checks the layout groups and the size fitter by building small RectTransform trees, rebuilding
 * them and comparing each child's edges with numbers worked out by hand. A container has its pivot
 * in its upper-left corner, so expected edges read as distances from that corner, with y negative
 * downwards. Where a group controls sizes, the children get their wishes through a LayoutElement;
 * where it does not, their starting sizes count. Each test creates its UiWorld before any object.
 * The last test leaves out the explicit rebuild and relies on the canvas update instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

// Edges are sums of several floats, so they are compared with this tolerance rather than exactly.
constexpr float EPS = 1e-3f;

// Lower-left and upper-right corner of a child in its parent's space, the parent's pivot being its
// upper-left corner (so x grows right from 0 and y grows up to 0).
struct Box
{
    float X0, Y0, X1, Y1;
};

// The rect is measured from the child's own pivot and the local position says where that pivot
// lies, so their sum gives the edges. A 100 by 40 child with a central pivot at (60, -25) has a
// rect starting at (-50, -20) and gives {10, -45, 110, -5}. Scale and rotation are not taken into
// account.
Box BoxOf(const RectTransform& rect)
{
    const Vec3 p = rect.GetLocalPosition();
    const Rect r = rect.GetRect();
    return {p.x + r.x, p.y + r.y, p.x + r.XMax(), p.y + r.YMax()};
}

// The expected values come in the order left, bottom, right, top, so the more negative y stands
// before the less negative one.
void ExpectBox(const RectTransform& rect, Box expected, const std::string& what)
{
    const Box b = BoxOf(rect);
    EXPECT_NEAR(b.X0, expected.X0, EPS) << what << " left";
    EXPECT_NEAR(b.Y0, expected.Y0, EPS) << what << " bottom";
    EXPECT_NEAR(b.X1, expected.X1, EPS) << what << " right";
    EXPECT_NEAR(b.Y1, expected.Y1, EPS) << what << " top";
}

// A container whose pivot is its upper-left corner, with children of the given sizes.
struct Container
{
    RectTransform* Rect = nullptr;
    std::vector<RectTransform*> Children;
};

// Children are created in the order of the sizes, so an index in Children is also the place among
// the siblings. The container has no parent and can be rebuilt on its own.
Container MakeContainer(Vec2 size, const std::vector<Vec2>& childSizes)
{
    Container c;
    c.Rect = &MakeRect("Container", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {}, size);
    for (std::size_t i = 0; i < childSizes.size(); ++i)
    {
        c.Children.push_back(&MakeRect("Child" + std::to_string(i), c.Rect, childSizes[i]));
    }
    return c;
}

// The default flexible width of -1 gives the child no share of spare width unless the group forces
// expansion. The element is returned so that a test can add a minimum.
LayoutElement& Prefer(RectTransform& rect, float width, float height, float flexibleWidth = -1.0f)
{
    auto& e = rect.GetSceneObject().AddComponent<LayoutElement>();
    e.PreferredWidth = width;
    e.PreferredHeight = height;
    e.FlexibleWidth = flexibleWidth;
    return e;
}

TEST(HorizontalLayout, ChildrenKeepTheirSizesInARowWithPaddingAndSpacing)
{
    UiWorld world;
    Container c = MakeContainer({500.0f, 100.0f}, {{100, 40}, {50, 60}, {80, 20}});
    auto& group = c.Rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    // With control and expansion both off, the group only moves the children and leaves their
    // sizes alone.
    group.ChildControlWidth = group.ChildControlHeight = false;
    group.ChildForceExpandWidth = group.ChildForceExpandHeight = false;
    // The order is left, right, top, bottom.
    group.Padding = {10, 20, 5, 15};
    group.Spacing = 10;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);

    ExpectBox(*c.Children[0], {10, -45, 110, -5}, "first");
    // The first child ends at 110 and the spacing of 10 puts this one at 120; it ends at 170, so
    // the third starts at 180. Tops line up at -5, below the top padding.
    ExpectBox(*c.Children[1], {120, -65, 170, -5}, "second");
    ExpectBox(*c.Children[2], {180, -25, 260, -5}, "third");
    // The row needs 10 + 100 + 10 + 50 + 10 + 80 + 20 wide and 5 + 60 + 15 high.
    EXPECT_FLOAT_EQ(group.GetPreferredSize(0), 280.0f);
    // Axis 0 is the width and axis 1 the height. Along the row the sizes add up; across it only
    // the tallest child counts.
    EXPECT_FLOAT_EQ(group.GetPreferredSize(1), 80.0f);
}

TEST(HorizontalLayout, AlignmentPlacesTheRowAndEachChildInItsCell)
{
    UiWorld world;
    Container c = MakeContainer({500.0f, 100.0f}, {{100, 40}, {50, 60}});
    auto& group = c.Rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    group.ChildControlWidth = group.ChildControlHeight = false;
    group.ChildForceExpandWidth = group.ChildForceExpandHeight = false;
    group.ChildAlignment = LayoutGroup::Alignment::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    // 150 wide centred in 500 starts at 175; each child centred in the 100 high inner space.
    ExpectBox(*c.Children[0], {175, -70, 275, -30}, "first");
    // The 60 high child leaves 40 of the 100, so 20 lies above and below it; the 40 high one
    // leaves 30 on each side.
    ExpectBox(*c.Children[1], {275, -80, 325, -20}, "second");

    group.ChildAlignment = LayoutGroup::Alignment::LowerRight;
    // The new alignment is applied by this second rebuild. The row now starts at 500 - 150 = 350,
    // and both children stand on the bottom edge at -100.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    ExpectBox(*c.Children[0], {350, -100, 450, -60}, "first lower-right");
    ExpectBox(*c.Children[1], {450, -100, 500, -40}, "second lower-right");
}

TEST(HorizontalLayout, ControlledChildrenShareTheSurplusByFlexibleSize)
{
    UiWorld world;
    Container c = MakeContainer({400.0f, 50.0f}, {{10, 10}, {10, 10}, {10, 10}});
    auto& group = c.Rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    // Width control keeps its default, so the group sets the widths and the 10 by 10 starting
    // sizes have no effect.
    group.ChildForceExpandWidth = false;
    group.ChildForceExpandHeight = true;
    Prefer(*c.Children[0], 100, 20);
    Prefer(*c.Children[1], 50, 20, 1.0f);
    Prefer(*c.Children[2], 50, 20, 3.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    // 200 preferred in 400: the 200 surplus goes 1 : 3 to the flexible children; heights fill the row.
    ExpectBox(*c.Children[0], {0, -50, 100, 0}, "fixed");
    // 50 + 200 * 1/4 makes this child 100 wide, and 50 + 200 * 3/4 makes the next one 200 wide.
    // The first has no flexible width and stays at 100.
    ExpectBox(*c.Children[1], {100, -50, 200, 0}, "flexible 1");
    ExpectBox(*c.Children[2], {200, -50, 400, 0}, "flexible 3");
}

TEST(HorizontalLayout, ForceExpandSpreadsSpareWidthEvenly)
{
    UiWorld world;
    Container c = MakeContainer({300.0f, 50.0f}, {{10, 10}, {10, 10}});
    const auto& group = c.Rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    // The expected numbers rest on this default, so the test stops here if it changes.
    ASSERT_TRUE(group.ChildForceExpandWidth);
    Prefer(*c.Children[0], 100, 20);
    Prefer(*c.Children[1], 50, 20);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    // Each counts as flexible 1: 150 spare width split in two halves.
    ExpectBox(*c.Children[0], {0, -50, 175, 0}, "first");
    // Half of 150 is added to each preferred width: 100 + 75 = 175 and 50 + 75 = 125. The spare
    // width is shared equally, but the resulting widths are not equal.
    ExpectBox(*c.Children[1], {175, -50, 300, 0}, "second");
}

TEST(HorizontalLayout, TooLittleRoomShrinksControlledChildrenTowardsTheirMinimum)
{
    UiWorld world;
    Container c = MakeContainer({150.0f, 50.0f}, {{10, 10}, {10, 10}});
    auto& group = c.Rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    group.ChildForceExpandWidth = false;
    LayoutElement& a = Prefer(*c.Children[0], 100, 20);
    a.MinWidth = 50;
    LayoutElement& b = Prefer(*c.Children[1], 100, 20);
    b.MinWidth = 50;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    // Halfway between the minimum (100) and the preferred (200) total; the height is forced to expand.
    ExpectBox(*c.Children[0], {0, -50, 75, 0}, "first");
    // (150 - 100) / (200 - 100) = 0.5, so each child gets its minimum of 50 plus half of the 50 up
    // to its preferred width, which is 75.
    ExpectBox(*c.Children[1], {75, -50, 150, 0}, "second");
}

TEST(HorizontalLayout, InactiveAndIgnoredChildrenTakeNoPlace)
{
    UiWorld world;
    Container c = MakeContainer({500.0f, 100.0f}, {{100, 40}, {50, 60}, {80, 20}});
    auto& group = c.Rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    group.ChildControlWidth = group.ChildControlHeight = false;
    group.ChildForceExpandWidth = group.ChildForceExpandHeight = false;
    c.Children[0]->GetSceneObject().SetActive(false);
    c.Children[1]->GetSceneObject().AddComponent<LayoutElement>().Ignore = true;
    // Taken before the rebuild, because the ignored child must stay exactly where it was rather
    // than at some computed place.
    const Box ignoredBefore = BoxOf(*c.Children[1]);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    // Neither of the earlier siblings leaves a gap, so the third child starts at 0.
    ExpectBox(*c.Children[2], {0, -20, 80, 0}, "only child laid out");
    ExpectBox(*c.Children[1], ignoredBefore, "ignored child untouched");
}

TEST(HorizontalLayout, ReverseArrangementStartsFromTheLastChild)
{
    UiWorld world;
    Container c = MakeContainer({500.0f, 100.0f}, {{100, 40}, {50, 60}});
    auto& group = c.Rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    group.ChildControlWidth = group.ChildControlHeight = false;
    group.ChildForceExpandWidth = group.ChildForceExpandHeight = false;
    group.ReverseArrangement = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    // Only the placing is reversed; Children still holds the creation order, so index 1 is now
    // expected at the left edge.
    ExpectBox(*c.Children[1], {0, -60, 50, 0}, "last child first");
    ExpectBox(*c.Children[0], {50, -40, 150, 0}, "first child second");
}

TEST(VerticalLayout, ChildrenStackDownwardsAndStretchAcross)
{
    UiWorld world;
    Container c = MakeContainer({200.0f, 400.0f}, {{10, 10}, {10, 10}});
    auto& group = c.Rect->GetSceneObject().AddComponent<VerticalLayoutGroup>();
    // Without expansion in height the children keep their preferred heights, while across the
    // column they fill 200 - 4 - 6 = 190.
    group.ChildForceExpandHeight = false;
    group.ChildForceExpandWidth = true;
    group.Spacing = 8;
    group.Padding = {4, 6, 10, 0};
    Prefer(*c.Children[0], 50, 30);
    Prefer(*c.Children[1], 80, 60);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    ExpectBox(*c.Children[0], {4, -40, 194, -10}, "first");
    // The first child ends at 10 + 30 = 40 below the top; the spacing of 8 puts this one at 48,
    // and its 60 units end at 108.
    ExpectBox(*c.Children[1], {4, -108, 194, -48}, "second");
    EXPECT_FLOAT_EQ(group.GetPreferredSize(1), 10 + 30 + 8 + 60 + 0);
    // Across the column the widest child counts, not the sum of 50 and 80.
    EXPECT_FLOAT_EQ(group.GetPreferredSize(0), 4 + 80 + 6);
}

TEST(ContentSizeFitter, GrowsAVerticalListToItsChildren)
{
    UiWorld world;
    Container c = MakeContainer({200.0f, 10.0f}, {{10, 10}, {10, 10}, {10, 10}});
    auto& group = c.Rect->GetSceneObject().AddComponent<VerticalLayoutGroup>();
    group.ChildForceExpandHeight = false;
    group.Spacing = 5;
    for (RectTransform* child : c.Children)
    {
        Prefer(*child, 100, 40);
    }
    auto& fitter = c.Rect->GetSceneObject().AddComponent<ContentSizeFitter>();
    // Only the height is fitted: 3 * 40 + 2 * 5 = 130 replaces the starting 10, while the width
    // stays at 200.
    fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    EXPECT_FLOAT_EQ(c.Rect->GetSize().y, 130.0f);
    EXPECT_FLOAT_EQ(c.Rect->GetSize().x, 200.0f);
    // The pivot is at the top, so the list grows downwards and its upper edge stays at 0. The
    // child is 200 wide because the group still expands widths by default.
    ExpectBox(*c.Children[2], {0, -130, 200, -90}, "last child inside the grown list");

    // An inactive child gives up its spacing along with its height: 2 * 40 + 5 = 85.
    c.Children[1]->GetSceneObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    EXPECT_FLOAT_EQ(c.Rect->GetSize().y, 85.0f);
}

TEST(ContentSizeFitter, NestedFittersSizeInnerGroupsFirst)
{
    UiWorld world;
    // An outer row holding an inner column; both fit their content.
    Container outer = MakeContainer({10.0f, 10.0f}, {});
    auto& row = outer.Rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    row.ChildForceExpandWidth = row.ChildForceExpandHeight = false;
    row.Spacing = 10;
    auto& outerFit = outer.Rect->GetSceneObject().AddComponent<ContentSizeFitter>();
    outerFit.HorizontalFit = outerFit.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;

    // The column has no fitter of its own. The row asks it for its preferred size and applies
    // that, so the column's children must be measured before the row is.
    RectTransform& column = MakeRect("Column", outer.Rect, {5, 5});
    auto& col = column.GetSceneObject().AddComponent<VerticalLayoutGroup>();
    col.ChildForceExpandWidth = col.ChildForceExpandHeight = false;
    RectTransform& a = MakeRect("A", &column, {1, 1});
    // Stacked children give the column the larger width, 50, and the summed height, 20 + 25 = 45.
    Prefer(a, 30, 20);
    RectTransform& b = MakeRect("B", &column, {1, 1});
    Prefer(b, 50, 25);
    RectTransform& side = MakeRect("Side", outer.Rect, {1, 1});
    Prefer(side, 40, 10);

    LayoutRebuilder::ForceRebuildLayoutImmediate(*outer.Rect);
    EXPECT_FLOAT_EQ(column.GetSize().x, 50.0f);
    EXPECT_FLOAT_EQ(column.GetSize().y, 45.0f);
    EXPECT_FLOAT_EQ(outer.Rect->GetSize().x, 50.0f + 10.0f + 40.0f);
    EXPECT_FLOAT_EQ(outer.Rect->GetSize().y, 45.0f);
    // The column ends at 50 and the spacing of 10 leads to 60. The child keeps its preferred
    // height of 10 in the 45 high row, since expansion is off.
    ExpectBox(side, {60, -10, 100, 0}, "side after the column");
}

TEST(GridLayout, FlexibleGridWrapsAtTheWidth)
{
    UiWorld world;
    Container c = MakeContainer({250.0f, 300.0f}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto& grid = c.Rect->GetSceneObject().AddComponent<GridLayoutGroup>();
    // The grid gives each child the cell's size, so the children's own 1 by 1 does not matter.
    grid.CellSize = {70, 40};
    grid.Spacing = {10, 5};
    grid.Padding = {5, 5, 5, 5};
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    // (250 - 10 + 10) / 80 gives 3 columns.
    ExpectBox(*c.Children[0], {5, -45, 75, -5}, "cell 0");
    // One column step is 70 + 10 = 80, so the third cell starts at 5 + 2 * 80 = 165. The last
    // column needs no spacing after it, which is why one spacing is added back before dividing.
    ExpectBox(*c.Children[2], {165, -45, 235, -5}, "cell 2");
    // One row step is 40 + 5 = 45, which moves the top from -5 to -50.
    ExpectBox(*c.Children[3], {5, -90, 75, -50}, "cell 3 wraps");
    ExpectBox(*c.Children[4], {85, -90, 155, -50}, "cell 4");
    // Five cells in three columns need two rows, so the height depends on the container's width.
    EXPECT_FLOAT_EQ(grid.GetPreferredSize(1), 5 + 40 + 5 + 40 + 5);
}

TEST(GridLayout, FixedColumnsFromTheLowerRightFillingColumnsFirst)
{
    UiWorld world;
    Container c = MakeContainer({300.0f, 300.0f}, {{1, 1}, {1, 1}, {1, 1}});
    auto& grid = c.Rect->GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.CellSize = {50, 50};
    grid.GridConstraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.ConstraintCount = 2;
    // The corner and the axis decide which cell each child takes; the child alignment places the
    // whole block of cells in the container.
    grid.StartCorner = GridLayoutGroup::Corner::LowerRight;
    grid.StartAxis = GridLayoutGroup::Axis::Vertical;
    grid.ChildAlignment = LayoutGroup::Alignment::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    // 2 x 2 cells (100 x 100) centred in 300 x 300: from (100, -100) to (200, -200).
    // Columns fill first, starting at the lower right: 0 lower-right, 1 upper-right, 2 lower-left.
    ExpectBox(*c.Children[0], {150, -200, 200, -150}, "cell 0");
    ExpectBox(*c.Children[1], {150, -150, 200, -100}, "cell 1");
    // The first column is full after two cells, so the third child begins the next column to the
    // left. The upper-left cell stays empty.
    ExpectBox(*c.Children[2], {100, -200, 150, -150}, "cell 2");
    EXPECT_FLOAT_EQ(grid.GetPreferredSize(0), 100.0f);
}

TEST(GridLayout, FixedRowsGrowSideways)
{
    UiWorld world;
    Container c = MakeContainer({10.0f, 10.0f}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto& grid = c.Rect->GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.CellSize = {20, 30};
    grid.GridConstraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid.ConstraintCount = 2;
    auto& fitter = c.Rect->GetSceneObject().AddComponent<ContentSizeFitter>();
    // Five children in two rows need three columns, so the fitter replaces 10 by 10 with 3 * 20 =
    // 60 by 2 * 30 = 60.
    fitter.HorizontalFit = fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Rect);
    EXPECT_FLOAT_EQ(c.Rect->GetSize().x, 60.0f);
    EXPECT_FLOAT_EQ(c.Rect->GetSize().y, 60.0f);
    // Rows fill first by default: 0, 1 and 2 lie in the upper row, so 3 opens the lower one.
    ExpectBox(*c.Children[3], {0, -60, 20, -30}, "cell 3 in the second row");
}

TEST(Layout, CanvasesAreLaidOutOncePerFrameWithoutAnExplicitRebuild)
{
    UiWorld world;
    Canvas& canvas = world.MakeCanvas();
    RectTransform& list = MakeRect("List", canvas.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {}, {300, 10});
    auto& group = list.GetSceneObject().AddComponent<VerticalLayoutGroup>();
    group.ChildForceExpandHeight = false;
    RectTransform& item = MakeRect("Item", &list, {1, 1});
    Prefer(item, 100, 50);
    auto& fitter = list.GetSceneObject().AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UiModule::UpdateCanvases();
    // A single canvas update settles the fitted height, which grows from 10 to the item's 50, and
    // the item's place in it.
    EXPECT_FLOAT_EQ(list.GetSize().y, 50.0f);
    // The group expands widths by default, so the item gets the list's 300 rather than its
    // preferred 100.
    EXPECT_FLOAT_EQ(item.GetSize().x, 300.0f);
}

} // namespace
