// A scroll view: content dragged inside a viewport, with inertia and an elastic or clamped edge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace orbis
{

class RectTransform;

// Content is a RectTransform directly below Viewport (without a viewport, the scroll view's own
// rectangle is the viewport; put a RectMask on it to clip). Dragging moves the content with the
// pointer along the enabled axes. Elastic lets the content be pulled past its edges with growing
// resistance and springs back in about Elasticity seconds; Clamped stops it at the edges;
// Unrestricted lets it go anywhere. After a drag the content keeps its speed and slows down by
// DecelerationRate per second (Inertia). Content smaller than the viewport rests where its pivot puts
// it. The normalised position is 0 at the left / bottom end and 1 at the right / top end.
// The scroll view's object needs a raycast target (an image, even a transparent one) so that drags
// that start between the items reach it; items with click handlers still click when not dragged.
// File fields: "content", "viewport" (paths of RectTransforms), "horizontal", "vertical",
// "movementType" ("Unrestricted", "Elastic", "Clamped"), "elasticity", "inertia",
// "decelerationRate", "scrollSensitivity".
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 1.0f;

    // Called with the normalised position whenever the content moved.
    UIEvent<Vec2> OnValueChanged;

    // Content speed in viewport units per second.
    Vec2 GetVelocity() const { return m_Velocity; }
    void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
    // Stops the inertia (not an elastic spring-back).
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }

    Vec2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    // Advances the spring-back and the inertia by a time step (LateUpdate does this once per frame
    // with the unscaled frame time).
    void Step(float deltaTime);

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnScroll(const PointerEventData& eventData) override;

    void ReadFields(FieldReader& fields) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    // Bounds of the content and of the viewport, in the viewport's local space.
    void UpdateBounds(Rect& view, Rect& content) const;
    // How far the content must move to stay inside its limits after moving by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetNormalizedPosition(int axis, float value);
    void SetContentAnchoredPosition(Vec2 position);
    bool LocalPointInViewport(Vec2 screen, Vec2& local) const;

    bool m_Dragging = false;
    Vec2 m_PointerStartLocal{};
    Vec2 m_ContentStartPosition{};
    Vec2 m_Velocity{};
    Vec2 m_PreviousPosition{};
    bool m_HasPrevious = false;
};

} // namespace orbis
