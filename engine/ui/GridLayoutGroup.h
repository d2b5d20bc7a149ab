// Arranges the children in a grid of equal cells.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace orbis
{

// Every child gets CellSize; cells are filled from StartCorner along StartAxis, wrapping into the next
// row (or column) when the rectangle is full, or after ConstraintCount columns (rows) with a fixed
// constraint. The block of used cells is placed inside the padding by ChildAlignment.
// File fields (besides LayoutGroup's): "cellSize", "spacing" ([x, y]), "startCorner" ("UpperLeft",
// "UpperRight", "LowerLeft", "LowerRight"), "startAxis" ("Horizontal", "Vertical"), "constraint"
// ("Flexible", "FixedColumnCount", "FixedRowCount"), "constraintCount".
class GridLayoutGroup final : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    enum class Axis
    {
        Horizontal,
        Vertical,
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    Vec2 CellSize{100.0f, 100.0f};
    Vec2 Spacing{};
    Corner StartCorner = Corner::UpperLeft;
    Axis StartAxis = Axis::Horizontal;
    Constraint GridConstraint = Constraint::Flexible;
    int ConstraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void ReadFields(FieldReader& fields) override;

private:
    void SetCellsAlongAxis(int axis);
};

} // namespace orbis
