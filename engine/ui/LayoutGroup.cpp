/*
 * Supplies what the concrete groups share: collecting the children to arrange, storing the group's
 * totals per axis, and turning an offset from the top-left corner into anchors and positions.
 * CalculateLayoutInputHorizontal rebuilds the child list at the start of a pass, and derived
 * classes then reuse it for both axes. GetStartOffset places a block of content by padding and
 * alignment, and its result is in the form SetChildAlongAxis expects as pos.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldHelpers.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

RectTransform* LayoutGroup::GetRectTransform() const { return UiCast<RectTransform>(&GetTransform()); }

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Built afresh each time, so children removed or switched off since the last pass drop out of
    // the list of raw pointers.
    m_RectChildren.clear();
    for (const auto& child : GetSceneObject().GetChildren())
    {
        // An object waiting to be destroyed is still among the children, but must no longer take
        // up space.
        if (!child->IsActiveSelf() || child->IsDestroyRequested())
        {
            continue;
        }
        auto* rect = UiCast<RectTransform>(&child->GetTransform());
        if (rect == nullptr || LayoutUtility::IgnoresLayout(*child))
        {
            continue;
        }
        m_RectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    (axis == 0 ? m_TotalMin.x : m_TotalMin.y) = totalMin;
    (axis == 0 ? m_TotalPreferred.x : m_TotalPreferred.y) = totalPreferred;
    (axis == 0 ? m_TotalFlexible.x : m_TotalFlexible.y) = totalFlexible;
}

float LayoutGroup::RectSize(int axis) const
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        // Without a RectTransform the group counts as having no size.
        return 0.0f;
    }
    const Vec2 size = rect->GetSize();
    return axis == 0 ? size.x : size.y;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    const int index = static_cast<int>(ChildAlignment);
    // Relies on the enum listing three columns per row, top row first: index 5 gives 1.0 across
    // (right) and 0.5 down (middle).
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float requiredSpace = requiredSpaceWithoutPadding + (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
    const float surplusSpace = RectSize(axis) - requiredSpace;
    // A width of 400 with padding 10 on both sides and content of 180 leaves 200; centred, the
    // content starts at 110. When the content is too large the surplus is negative, so centred
    // content overflows equally at both ends of the padded area.
    return (axis == 0 ? Padding.Left : Padding.Top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor)
{
    const Vec2 sizeDelta = child.GetSizeDelta();
    // Passes the current size back in, so the child moves without being resized.
    SetChildAlongAxis(child, axis, pos, axis == 0 ? sizeDelta.x : sizeDelta.y, scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor)
{
    // Anchored to the left (x) or top (y) edge of the group, its scaled extent starting at pos.
    Vec2 anchorMin = child.GetAnchorMin();
    Vec2 anchorMax = child.GetAnchorMax();
    Vec2 sizeDelta = child.GetSizeDelta();
    Vec2 anchored = child.GetAnchoredPosition();
    const Vec2 pivot = child.GetPivot();
    if (axis == 0)
    {
        anchorMin.x = anchorMax.x = 0.0f;
        sizeDelta.x = size;
        // The position refers to the pivot, so the scaled distance from the left edge to the pivot
        // is added: pos 10, size 100, pivot 0.5 and scale 2 give 110.
        anchored.x = pos + size * pivot.x * scaleFactor;
    }
    else
    {
        anchorMin.y = anchorMax.y = 1.0f;
        sizeDelta.y = size;
        // Positions count downwards from the top while y grows upwards, hence the minus signs and
        // the distance from the pivot to the top edge: pos 10, size 100 and pivot 0.5 at scale 1
        // give -60.
        anchored.y = -pos - size * (1.0f - pivot.y) * scaleFactor;
    }
    // The other axis is written back with the values just read, so each pass leaves it alone.
    child.SetPlacement(anchorMin, anchorMax, pivot, anchored, sizeDelta);
}

void LayoutGroup::ReadFields(FieldReader& fields)
{
    if (const FieldReader::Json* raw = fields.Raw("padding"))
    {
        // The array form needs exactly four numbers; otherwise the padding stays unchanged and a
        // warning follows.
        if (raw->is_array() && raw->size() == 4 && (*raw)[0].is_number() && (*raw)[1].is_number() &&
            (*raw)[2].is_number() && (*raw)[3].is_number())
        {
            Padding = {(*raw)[0].get<float>(), (*raw)[1].get<float>(), (*raw)[2].get<float>(), (*raw)[3].get<float>()};
        }
        else if (raw->is_object())
        {
            // In the object form, a missing or non-numeric side keeps its current value, so a file
            // can set just one side.
            auto get = [raw](const char* key, float fallback) {
                auto it = raw->find(key);
                return it != raw->end() && it->is_number() ? it->get<float>() : fallback;
            };
            Padding = {get("left", Padding.Left), get("right", Padding.Right), get("top", Padding.Top),
                       get("bottom", Padding.Bottom)};
        }
        else
        {
            fields.WarnType("padding", "[left, right, top, bottom]");
        }
    }
    ReadEnumField(fields, "childAlignment", ChildAlignment,
                  {{"UpperLeft", Alignment::UpperLeft},
                   {"UpperCenter", Alignment::UpperCenter},
                   {"UpperRight", Alignment::UpperRight},
                   {"MiddleLeft", Alignment::MiddleLeft},
                   {"MiddleCenter", Alignment::MiddleCenter},
                   {"MiddleRight", Alignment::MiddleRight},
                   {"LowerLeft", Alignment::LowerLeft},
                   {"LowerCenter", Alignment::LowerCenter},
                   {"LowerRight", Alignment::LowerRight}});
}

} // namespace orbis
