// The placement of a UI element: a rectangle anchored to its parent's rectangle.
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace orbis
{

// A Transform whose local position follows from anchors in the parent's rectangle. Anchors are
// normalised points of the parent's rectangle (min: lower left, max: upper right); the size is the
// anchors' extent plus SizeDelta; the pivot is the normalised point of the own rectangle that sits at
// the anchor reference point plus AnchoredPosition. The anchored values are authoritative: when the
// parent's rectangle changes, the local position is recomputed from them. Setting the local or world
// position directly updates AnchoredPosition instead. Under a parent without a rectangle the parent's
// rectangle counts as an empty one at its origin.
class RectTransform final : public Transform
{
public:
    // Which edge of the parent SetInsetAndSizeFromParentEdge measures from.
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom,
    };

    RectTransform() = default;

    Vec2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 value);
    Vec2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 value);
    Vec2 GetPivot() const { return m_Pivot; }
    // Moves the pivot; the anchored position stays, so the rectangle moves around the pivot point.
    void SetPivot(Vec2 value);
    Vec2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vec2 value);
    Vec2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 value);
    // Sets all anchored values at once (one placement update).
    void SetPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 GetOffsetMin() const;
    void SetOffsetMin(Vec2 value);
    Vec2 GetOffsetMax() const;
    void SetOffsetMax(Vec2 value);

    // The rectangle in this transform's local space (lower-left corner at -pivot * size).
    Rect GetRect() const { return m_Rect; }
    Vec2 GetSize() const { return {m_Rect.width, m_Rect.height}; }
    // Sets the size along one axis (0: x, 1: y) keeping the anchors: SizeDelta absorbs the change.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors the rectangle to one parent edge along that edge's axis, at inset from the edge, with
    // the given size (how layout groups place their children).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The four corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vec3 out[4]) const;
    // True when a world point lies inside the rectangle (tested in local space, so rotation counts).
    bool ContainsWorldPoint(Vec2 world) const;

    // The parent's rectangle in the parent's local space (empty at the origin without one).
    Rect GetParentRect() const;
    // Recomputes the local position and rectangle from the anchored values, and those of every
    // RectTransform below (after a parent change that did not keep the world position).
    void RefreshPlacement();

    void ReadFields(FieldReader& fields) override;

protected:
    void OnPlacementChanged() override;
    void OnEnable() override;

private:
    // Recomputes the rectangle and the local position; the children follow when the size or pivot moved.
    void Apply();
    void ApplyChildren();
    Vec2 AnchorReference(const Rect& parent) const;

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition{};
    Vec2 m_SizeDelta{100.0f, 100.0f};
    Rect m_Rect{-50.0f, -50.0f, 100.0f, 100.0f};
    bool m_Applying = false;
};

} // namespace orbis
