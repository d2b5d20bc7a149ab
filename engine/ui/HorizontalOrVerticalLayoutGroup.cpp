/*
 * Measures and places children along one line, with the same code serving rows and columns:
 * isVertical gives the direction of the group and axis the side being worked on. CalcAlongAxis
 * combines the children's sizes into totals for the group, and SetChildrenAlongAxis later divides
 * the size actually received on the basis of those totals. Both get their figures from
 * GetChildSizes with the same flags, so measuring and placing agree. The calculation for an axis
 * must therefore come before the placement on it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace orbis
{

namespace
{
// Overloaded because size deltas are Vec2 while local scales are Vec3.
float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(Vec3 v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    // A child whose size is not controlled reports its present size as both minimum and preferred,
    // so a lack of room never reduces the cell it is given.
    if (!controlSize)
    {
        min = Along(child.GetSizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    }
    else
    {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (forceExpand)
    {
        // Applies to uncontrolled children too: their cell grows although they do not, and the
        // alignment then places them inside it.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = axis == 0 ? Padding.Horizontal() : Padding.Vertical();
    const bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool useScale = axis == 0 ? ChildScaleWidth : ChildScaleHeight;
    const bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the group: the width of a column or the height of a row.
    // There the largest child decides; along the group the children add up.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_RectChildren)
    {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? Along(child->GetLocalScale(), axis) : 1.0f;
        if (alongOtherAxis)
        {
            // Padding is added per child before comparing, since totalMin already starts with the
            // padding in it.
            totalMin = std::max(min * scale + combinedPadding, totalMin);
            totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            // Scale applies to the sizes and not to the spacing or the flexible weight.
            totalMin += min * scale + Spacing;
            totalPreferred += preferred * scale + Spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, so the last one is removed: three children of 50
    // with spacing 10 make 180, then 170. An empty group has no gap to remove.
    if (!alongOtherAxis && !m_RectChildren.empty())
    {
        totalMin -= Spacing;
        totalPreferred -= Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = RectSize(axis);
    const bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool useScale = axis == 0 ? ChildScaleWidth : ChildScaleHeight;
    const bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = static_cast<int>(m_RectChildren.size());

    // Reversing changes which child is taken at each step, not where the line starts: with 3
    // children, step 0 takes child 2.
    auto childAt = [this, count](int i) -> RectTransform& {
        return *m_RectChildren[static_cast<std::size_t>(ReverseArrangement ? count - 1 - i : i)];
    };

    if (alongOtherAxis)
    {
        const float innerSize = size - (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
        for (int i = 0; i < count; ++i)
        {
            RectTransform& child = childAt(i);
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? Along(child.GetLocalScale(), axis) : 1.0f;
            // A flexible child may fill the inner size, others stop at their preferred size: with
            // 200 inside, minimum 50 and preferred 120, the result is 120, or 200 if flexible. The
            // inner std::max keeps the upper bound from falling below the minimum.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float startOffset = GetStartOffset(axis, required * scale);
            if (controlSize)
            {
                SetChildAlongAxis(child, axis, startOffset, required, scale);
            }
            else
            {
                // The child keeps its size and moves within its cell: a cell of 200, a child of
                // 100 and centre alignment shift it by 50.
                const float offsetInCell = (required - Along(child.GetSizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? Padding.Left : Padding.Top;
    float itemFlexibleMultiplier = 0.0f;
    const float totalMin = GetMinSize(axis);
    const float totalPreferred = GetPreferredSize(axis);
    const float totalFlexible = GetFlexibleSize(axis);
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f)
    {
        if (totalFlexible == 0.0f)
        {
            // Nobody takes the surplus, so the whole line is aligned as a block. Padding is
            // subtracted because GetStartOffset adds it again.
            pos = GetStartOffset(axis, totalPreferred - (axis == 0 ? Padding.Horizontal() : Padding.Vertical()));
        }
        else if (totalFlexible > 0.0f)
        {
            // Space per unit of flexible size: a surplus of 120 over a total of 3 gives 40, so a
            // child with weight 2 grows by 80.
            itemFlexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero and leave nothing to interpolate. Otherwise, a minimum of
    // 100, a preferred size of 300 and a real size of 200 give 0.5, putting each child halfway
    // between its own two sizes.
    if (totalMin != totalPreferred)
    {
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    }
    for (int i = 0; i < count; ++i)
    {
        RectTransform& child = childAt(i);
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? Along(child.GetLocalScale(), axis) : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize)
        {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        }
        else
        {
            const float offsetInCell = (childSize - Along(child.GetSizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the cell and not by the child's own size, so an uncontrolled child still
        // takes up its full share of the line.
        pos += childSize * scale + Spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ReadFields(FieldReader& fields)
{
    LayoutGroup::ReadFields(fields);
    fields.Read("spacing", Spacing);
    fields.Read("childControlWidth", ChildControlWidth);
    fields.Read("childControlHeight", ChildControlHeight);
    fields.Read("childForceExpandWidth", ChildForceExpandWidth);
    fields.Read("childForceExpandHeight", ChildForceExpandHeight);
    fields.Read("childScaleWidth", ChildScaleWidth);
    fields.Read("childScaleHeight", ChildScaleHeight);
    fields.Read("reverseArrangement", ReverseArrangement);
}

} // namespace orbis
