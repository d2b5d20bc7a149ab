/*
 * Derives a rectangle and a local position from anchors, pivot, anchored position and size delta.
 * Setters store their values and call Apply, which reads the parent's stored rectangle, updates
 * its own and passes a changed rectangle on to the children. In the other direction,
 * OnPlacementChanged turns a position set from outside back into an anchored position. The
 * m_Applying flag separates the two, so the class does not react to its own position writes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

namespace
{
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
} // namespace

// Returns the parent's stored rectangle without recomputing it, so a parent has to be applied
// before its children.
Rect RectTransform::GetParentRect() const
{
    Transform* parent = GetParent();
    if (auto* rect = UiCast<RectTransform>(parent))
    {
        return rect->m_Rect;
    }
    return {};
}

// Picks the point between the two anchors at the pivot's fraction. For a parent spanning x -100 to
// 100 and anchors 0.25 and 0.75, the anchors lie at -50 and 50; pivot 0.5 gives 0 and pivot 0
// gives -50.
Vec2 RectTransform::AnchorReference(const Rect& parent) const
{
    Vec2 minPoint{parent.x + parent.width * m_AnchorMin.x, parent.y + parent.height * m_AnchorMin.y};
    Vec2 maxPoint{parent.x + parent.width * m_AnchorMax.x, parent.y + parent.height * m_AnchorMax.y};
    return {minPoint.x + (maxPoint.x - minPoint.x) * m_Pivot.x, minPoint.y + (maxPoint.y - minPoint.y) * m_Pivot.y};
}

void RectTransform::Apply()
{
    const Rect parent = GetParentRect();
    // A parent width of 200 with anchors 0 and 1 and a size delta of -20 gives 180; with equal
    // anchors the size delta is the size.
    const Vec2 size{parent.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
                    parent.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
    const Rect rect{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    // Compared before m_Rect is overwritten, since this decides whether the children need work.
    const bool rectChanged = !(rect == m_Rect);
    m_Rect = rect;

    const Vec2 reference = AnchorReference(parent);
    const Vec3 current = GetLocalPosition();
    const Vec3 wanted{reference.x + m_AnchoredPosition.x, reference.y + m_AnchoredPosition.y, current.z};
    if (!(wanted == current))
    {
        // Without the flag, OnPlacementChanged would take this write for an outside move and
        // derive the anchored position again.
        m_Applying = true;
        SetLocalPosition(wanted);
        m_Applying = false;
    }
    // Children read nothing but this rectangle from their parent; a mere move carries them along
    // through the transform hierarchy.
    if (rectChanged)
    {
        ApplyChildren();
    }
}

// Goes deeper only where a child's own rectangle changes in turn, and does not look below a child
// that has a plain Transform.
void RectTransform::ApplyChildren()
{
    for (const auto& child : GetSceneObject().GetChildren())
    {
        if (auto* rect = UiCast<RectTransform>(&child->GetTransform()))
        {
            rect->Apply();
        }
    }
}

// Unlike ApplyChildren, this descends whether or not a rectangle changed, so stale placements
// further down are reached as well. The parent is applied first because the children read its
// rectangle.
void RectTransform::RefreshPlacement()
{
    Apply();
    for (const auto& child : GetSceneObject().GetChildren())
    {
        if (auto* rect = UiCast<RectTransform>(&child->GetTransform()))
        {
            rect->RefreshPlacement();
        }
    }
}

void RectTransform::OnPlacementChanged()
{
    if (m_Applying)
    {
        return;
    }
    // The local position was set from outside: it now defines the anchored position. The size may
    // also have changed when this was a move to another parent.
    const Rect parent = GetParentRect();
    const Vec3 local = GetLocalPosition();
    const Vec2 reference = AnchorReference(parent);
    // The inverse of the sum in Apply: a local x of 30 with the reference at -50 gives an anchored
    // x of 80.
    m_AnchoredPosition = {local.x - reference.x, local.y - reference.y};
    Apply();
}

void RectTransform::OnEnable() { Apply(); }

void RectTransform::SetAnchorMin(Vec2 value)
{
    m_AnchorMin = value;
    Apply();
}

void RectTransform::SetAnchorMax(Vec2 value)
{
    m_AnchorMax = value;
    Apply();
}

void RectTransform::SetPivot(Vec2 value)
{
    m_Pivot = value;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 value)
{
    m_AnchoredPosition = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 value)
{
    m_SizeDelta = value;
    Apply();
}

void RectTransform::SetPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta)
{
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_Pivot = pivot;
    m_AnchoredPosition = anchoredPosition;
    m_SizeDelta = sizeDelta;
    Apply();
}

Vec2 RectTransform::GetOffsetMin() const
{
    return {m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x, m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y};
}

Vec2 RectTransform::GetOffsetMax() const
{
    return {m_AnchoredPosition.x + m_SizeDelta.x * (1.0f - m_Pivot.x),
            m_AnchoredPosition.y + m_SizeDelta.y * (1.0f - m_Pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 value)
{
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and anchored position 0, the corners are at -50 and 50; setting -30 gives offset 20,
    // size 80 and position 10, so the corners are at -30 and 50.
    const Vec2 offset = value - GetOffsetMin();
    m_SizeDelta -= offset;
    m_AnchoredPosition += Vec2{offset.x * (1.0f - m_Pivot.x), offset.y * (1.0f - m_Pivot.y)};
    Apply();
}

void RectTransform::SetOffsetMax(Vec2 value)
{
    const Vec2 offset = value - GetOffsetMax();
    m_SizeDelta += offset;
    m_AnchoredPosition += Vec2{offset.x * m_Pivot.x, offset.y * m_Pivot.y};
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const Rect parent = GetParentRect();
    const float parentSize = axis == 0 ? parent.width : parent.height;
    // Subtracts what the anchors already contribute: to get 150 under a parent of 200 with anchors
    // 0 and 1, the size delta becomes -50.
    SetAxis(m_SizeDelta, axis, size - parentSize * (Axis(m_AnchorMax, axis) - Axis(m_AnchorMin, axis)));
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    SetAxis(m_AnchorMin, axis, anchor);
    SetAxis(m_AnchorMax, axis, anchor);
    SetAxis(m_SizeDelta, axis, size);
    const float pivot = Axis(m_Pivot, axis);
    // Places the pivot, not the edge, so the part of the size between them is added. Top with
    // inset 10, size 40 and pivot 0.5 gives -30, which puts the rectangle's top edge at -10 from
    // the parent's.
    SetAxis(m_AnchoredPosition, axis, fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot);
    Apply();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const
{
    const Affine m = GetWorldMatrix();
    const Rect& r = m_Rect;
    out[0] = m.Apply(Vec3{r.x, r.y, 0.0f});
    out[1] = m.Apply(Vec3{r.x, r.YMax(), 0.0f});
    out[2] = m.Apply(Vec3{r.XMax(), r.YMax(), 0.0f});
    out[3] = m.Apply(Vec3{r.XMax(), r.y, 0.0f});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const
{
    const Vec3 local = InverseTransformPoint(Vec3{world.x, world.y, 0.0f});
    return m_Rect.Contains(local.XY());
}

void RectTransform::ReadFields(FieldReader& fields)
{
    // The node's own "position" (copied from the plain transform this one replaced) or one given here.
    Vec3 local = GetLocalPosition();
    fields.Read("position", local);
    float rotation = GetLocalRotation();
    fields.Read("rotation", rotation);
    Vec3 scale = GetLocalScale();
    fields.Read("scale", scale);

    fields.Read("anchorMin", m_AnchorMin);
    fields.Read("anchorMax", m_AnchorMax);
    fields.Read("pivot", m_Pivot);
    fields.Read("sizeDelta", m_SizeDelta);
    if (fields.Has("anchoredPosition"))
    {
        fields.Read("anchoredPosition", m_AnchoredPosition);
    }
    else if (local.x != 0.0f || local.y != 0.0f)
    {
        // A node that only gives a position is placed there: the anchored position follows from it.
        const Vec2 reference = AnchorReference(GetParentRect());
        m_AnchoredPosition = {local.x - reference.x, local.y - reference.y};
    }

    // The anchored values are already settled here; unguarded, this write would replace them with
    // ones derived from the raw position.
    m_Applying = true;
    SetLocalPosition(local);
    SetLocalRotation(rotation);
    SetLocalScale(scale);
    m_Applying = false;

    // Corner offsets, an alternative to anchoredPosition + sizeDelta for stretched rectangles.
    if (fields.Has("offsetMin"))
    {
        Vec2 value = GetOffsetMin();
        fields.Read("offsetMin", value);
        SetOffsetMin(value);
    }
    if (fields.Has("offsetMax"))
    {
        Vec2 value = GetOffsetMax();
        fields.Read("offsetMax", value);
        SetOffsetMax(value);
    }
    // Replaces the raw position written above with the one the anchored values give, and brings
    // the rectangle up to date.
    Apply();
}

} // namespace orbis
