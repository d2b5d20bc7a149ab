/*
 * Turns a list of children into rows and columns in two stages: the calculate methods report how
 * much room the grid wants, then the set methods write sizes and positions into the children. The
 * base class's width calculation fills m_RectChildren, which the other steps read, so it has to
 * run first. The height wanted can depend on the width the group has already been given, and cells
 * reach their final places in the vertical pass, when both sides are known.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldHelpers.h"

namespace orbis
{

namespace
{
// Keeps an exact fit (width for 3 cells) from being counted as 2.999 cells.
constexpr float FIT_EPSILON = 0.001f;
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_RectChildren.size());
    // ConstraintCount is stored as read from the file, so 0 or a negative value counts as 1 here,
    // which also keeps the divisions by it defined.
    const int constraint = std::max(1, ConstraintCount);
    int minColumns = 0;
    int preferredColumns = 0;
    if (GridConstraint == Constraint::FixedColumnCount)
    {
        minColumns = preferredColumns = constraint;
    }
    else if (GridConstraint == Constraint::FixedRowCount)
    {
        // Rounds up so that a partly filled column still counts: 7 children in 3 rows give 2.33
        // and thus 3 columns, while 6 give exactly 2.
        minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(count) / constraint - FIT_EPSILON));
    }
    else
    {
        minColumns = 1;
        // Prefers a block that is about square: 10 children have a root of 3.16, so 4 columns are
        // asked for. The minimum stays at a single column because the grid can wrap.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings one spacing, but the last has no gap after it, so one is taken off: 3
    // columns of 100 with spacing 10 need 320 plus padding. The -1 reports no opinion on flexible
    // size.
    SetLayoutInputForAxis(Padding.Horizontal() + (CellSize.x + Spacing.x) * minColumns - Spacing.x,
                          Padding.Horizontal() + (CellSize.x + Spacing.x) * preferredColumns - Spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(m_RectChildren.size());
    const int constraint = std::max(1, ConstraintCount);
    int minRows = 0;
    if (GridConstraint == Constraint::FixedColumnCount)
    {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / constraint - FIT_EPSILON));
    }
    else if (GridConstraint == Constraint::FixedRowCount)
    {
        minRows = constraint;
    }
    else
    {
        // Uses the group's current width, so the horizontal layout must have been applied before
        // this runs.
        const float width = RectSize(0);
        // One spacing is added to the inner width because n cells have n - 1 gaps: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110, which is 3 columns.
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - Padding.Horizontal() + Spacing.x + FIT_EPSILON) / (CellSize.x + Spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / cellCountX));
    }
    const float minSpace = Padding.Vertical() + (CellSize.y + Spacing.y) * minRows - Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const int count = static_cast<int>(m_RectChildren.size());
    if (axis == 0)
    {
        // The width pass only gives every child the cell size; positions need both axes.
        for (RectTransform* child : m_RectChildren)
        {
            // The zero offsets are provisional; the vertical pass overwrites them.
            SetChildAlongAxis(*child, 0, 0.0f, CellSize.x, 1.0f);
            SetChildAlongAxis(*child, 1, 0.0f, CellSize.y, 1.0f);
        }
        return;
    }
    // Without this exit the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (count == 0)
    {
        return;
    }
    const float width = RectSize(0);
    const float height = RectSize(1);
    const int constraint = std::max(1, ConstraintCount);
    int cellCountX = 1;
    int cellCountY = 1;
    if (GridConstraint == Constraint::FixedColumnCount)
    {
        cellCountX = constraint;
        if (count > cellCountX)
        {
            // Integer division rounded up: 7 children in 3 columns make 2 full rows and 1 started
            // row.
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
        }
    }
    else if (GridConstraint == Constraint::FixedRowCount)
    {
        cellCountY = constraint;
        if (count > cellCountY)
        {
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
        }
    }
    else
    {
        // When cell plus spacing is zero or less, any number of cells fits, so the count is
        // unlimited and the division is avoided.
        cellCountX = CellSize.x + Spacing.x <= 0.0f
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((width - Padding.Horizontal() + Spacing.x + FIT_EPSILON) /
                                                                   (CellSize.x + Spacing.x))));
        cellCountY = CellSize.y + Spacing.y <= 0.0f
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((height - Padding.Vertical() + Spacing.y + FIT_EPSILON) /
                                                                   (CellSize.y + Spacing.y))));
    }

    // Splits the corner's enum value into two flags: LowerLeft is 2, giving 0 for x (left) and 1
    // for y (bottom).
    const int cornerX = static_cast<int>(StartCorner) % 2;
    const int cornerY = static_cast<int>(StartCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualCellCountX = 0;
    int actualCellCountY = 0;
    if (StartAxis == Axis::Horizontal)
    {
        cellsPerMainAxis = cellCountX;
        // Shrinks the grid to the cells in use, so that alignment works on the visible block: 2
        // children in a row with space for 5 count as 2 columns.
        actualCellCountX = std::clamp(cellCountX, 1, count);
        actualCellCountY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(static_cast<float>(count) / cellsPerMainAxis)));
    }
    else
    {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, count);
        actualCellCountX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(static_cast<float>(count) / cellsPerMainAxis)));
    }

    const Vec2 required{actualCellCountX * CellSize.x + (actualCellCountX - 1) * Spacing.x,
                        actualCellCountY * CellSize.y + (actualCellCountY - 1) * Spacing.y};
    const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i)
    {
        int posX = 0;
        int posY = 0;
        if (StartAxis == Axis::Horizontal)
        {
            // With 3 cells per row, child 4 lands in column 1 of row 1, both counted from 0.
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        }
        else
        {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        if (cornerX == 1)
        {
            // Mirrors the column for a right-hand start: among 3 columns, 0 becomes 2 and 2
            // becomes 0.
            posX = actualCellCountX - 1 - posX;
        }
        if (cornerY == 1)
        {
            posY = actualCellCountY - 1 - posY;
        }
        RectTransform& child = *m_RectChildren[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (CellSize.x + Spacing.x) * posX, CellSize.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (CellSize.y + Spacing.y) * posY, CellSize.y, 1.0f);
    }
}

void GridLayoutGroup::ReadFields(FieldReader& fields)
{
    LayoutGroup::ReadFields(fields);
    fields.Read("cellSize", CellSize);
    fields.Read("spacing", Spacing);
    ReadEnumField(fields, "startCorner", StartCorner,
                  {{"UpperLeft", Corner::UpperLeft},
                   {"UpperRight", Corner::UpperRight},
                   {"LowerLeft", Corner::LowerLeft},
                   {"LowerRight", Corner::LowerRight}});
    ReadEnumField(fields, "startAxis", StartAxis, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
    ReadEnumField(fields, "constraint", GridConstraint,
                  {{"Flexible", Constraint::Flexible},
                   {"FixedColumnCount", Constraint::FixedColumnCount},
                   {"FixedRowCount", Constraint::FixedRowCount}});
    fields.Read("constraintCount", ConstraintCount);
}

} // namespace orbis
