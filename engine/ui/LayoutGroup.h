// Base of the components that arrange their children: padding, child alignment and the child list.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"

namespace orbis
{

class RectTransform;

// The children a layout group arranges are its active children with a RectTransform that do not ask to
// be ignored (LayoutElement.IgnoreLayout), in sibling order. A group also reports the size its children
// need (ILayoutElement), so a ContentSizeFitter or an enclosing group can size it.
// File fields: "padding" ([left, right, top, bottom] or {"left":..}), "childAlignment" ("UpperLeft",
// "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
// "LowerCenter", "LowerRight").
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController
{
public:
    struct Offsets
    {
        float Left = 0.0f;
        float Right = 0.0f;
        float Top = 0.0f;
        float Bottom = 0.0f;
        float Horizontal() const { return Left + Right; }
        float Vertical() const { return Top + Bottom; }
    };
    enum class Alignment
    {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    Offsets Padding;
    Alignment ChildAlignment = Alignment::UpperLeft;

    // Collects the children to arrange; subclasses then compute their width needs.
    void CalculateLayoutInputHorizontal() override;
    float GetMinSize(int axis) const override { return axis == 0 ? m_TotalMin.x : m_TotalMin.y; }
    float GetPreferredSize(int axis) const override { return axis == 0 ? m_TotalPreferred.x : m_TotalPreferred.y; }
    float GetFlexibleSize(int axis) const override { return axis == 0 ? m_TotalFlexible.x : m_TotalFlexible.y; }

    RectTransform* GetRectTransform() const;
    // The children arranged by the last pass.
    const std::vector<RectTransform*>& RectChildren() const { return m_RectChildren; }

    void ReadFields(FieldReader& fields) override;

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of the given size starts along an axis (from the left or the top), by alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis (x from the left, y from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Places a child at pos from the left (axis 0) or the top (axis 1), optionally setting its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);
    float RectSize(int axis) const;

    std::vector<RectTransform*> m_RectChildren;
    Vec2 m_TotalMin{};
    Vec2 m_TotalPreferred{};
    Vec2 m_TotalFlexible{};
};

} // namespace orbis
