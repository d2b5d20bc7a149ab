/*
 * Moves a content rectangle inside a view in response to drags, wheel input and code, and limits
 * it according to the movement type. The pointer handlers set the content's anchored position at
 * once, while Step, run from LateUpdate, does the spring-back and inertia, measures the drag speed
 * and reports movement. They share the content's position, the dragging flag and the velocity.
 * Bounds are measured afresh in view space for each request, so limits and normalised positions
 * follow the current layout.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiFieldHelpers.h"

namespace orbis
{

namespace
{
// Offsets smaller than this count as inside the limits.
constexpr float OFFSET_EPSILON = 0.001f;
// Speeds below this (units per second) stop.
constexpr float STOP_SPEED = 1.0f;
// Drags blend the measured speed in at this rate per second.
constexpr float VELOCITY_BLEND_RATE = 10.0f;
// Resistance of an elastic edge.
constexpr float RUBBER_FACTOR = 0.55f;

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns an overshoot into the smaller distance shown, with the same sign. The result approaches
// viewSize but never reaches it: 100 units past the edge of a 200-unit view gives (1 - 1 / 1.275)
// * 200, about 43.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
    {
        return 0.0f;
    }
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / ((std::fabs(overStretching) * RUBBER_FACTOR / viewSize) + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Equal tests mean the step went past the target from either side: 0 towards 10 giving 11
    // makes both true, 10 towards 0 giving -1 makes both false. Landing on the target with zero
    // speed prevents oscillation.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

// Axis-aligned box around the four corners of rect, taken through world space into the local space
// of space. A rotated or scaled content therefore gets the box that encloses it.
Rect BoundsIn(const RectTransform& space, const RectTransform& rect)
{
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vec3& c : corners)
    {
        const Vec3 p = space.InverseTransformPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

// Falls back to the scroll view's own rectangle when no viewport is set. The result can still be
// null if that transform is not a RectTransform.
RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* viewport = Viewport.Get())
    {
        return viewport;
    }
    return UiCast<RectTransform>(&GetTransform());
}

void ScrollRect::UpdateBounds(Rect& view, Rect& content) const
{
    RectTransform* viewRect = ViewRect();
    RectTransform* contentRect = Content.Get();
    view = viewRect != nullptr ? viewRect->GetRect() : Rect{};
    // With either rectangle absent, content equals view, so nothing is hidden and the offsets come
    // out as zero.
    if (viewRect == nullptr || contentRect == nullptr)
    {
        content = view;
        return;
    }
    content = BoundsIn(*viewRect, *contentRect);
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Vec2 pivot = contentRect->GetPivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        const float viewSize = axis == 0 ? view.width : view.height;
        float& size = axis == 0 ? content.width : content.height;
        float& min = axis == 0 ? content.x : content.y;
        const float excess = viewSize - size;
        if (excess > 0.0f)
        {
            // The added size is split by the pivot. A 60-high content in a 100-high view with
            // pivot y 1 gets all 40 units below it, so its top edge stays put.
            min -= excess * At(pivot, axis);
            size = viewSize;
        }
    }
}

// Returns the correction to add to a planned move, or zero on an axis that is disabled or within
// limits. For a view spanning 0 to 100 and content 0 to 300, a delta.x of 20 would open a gap at
// the left, so offset.x is -20.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const
{
    Vec2 offset{};
    if (Movement == MovementType::Unrestricted)
    {
        return offset;
    }
    Rect view, content;
    UpdateBounds(view, content);
    if (Horizontal)
    {
        const float min = content.x + delta.x;
        const float max = content.XMax() + delta.x;
        const float maxOffset = view.XMax() - max;
        const float minOffset = view.x - min;
        if (minOffset < -OFFSET_EPSILON)
            offset.x = minOffset;
        else if (maxOffset > OFFSET_EPSILON)
            offset.x = maxOffset;
    }
    if (Vertical)
    {
        const float min = content.y + delta.y;
        const float max = content.YMax() + delta.y;
        const float maxOffset = view.YMax() - max;
        const float minOffset = view.y - min;
        if (maxOffset > OFFSET_EPSILON)
            offset.y = maxOffset;
        else if (minOffset < -OFFSET_EPSILON)
            offset.y = minOffset;
    }
    return offset;
}

// Drags, the wheel and Step write through here, which holds a disabled axis at its current value
// whatever the caller worked out.
void ScrollRect::SetContentAnchoredPosition(Vec2 position)
{
    RectTransform* content = Content.Get();
    if (content == nullptr)
    {
        return;
    }
    const Vec2 current = content->GetAnchoredPosition();
    if (!Horizontal)
        position.x = current.x;
    if (!Vertical)
        position.y = current.y;
    if (!(position == current))
    {
        content->SetAnchoredPosition(position);
    }
}

// The hidden length is content size minus view size, and the result is the share of it lying
// before the view's lower edge. View 0 to 100 over content -50 to 250 hides 200 and gives 50 / 200
// = 0.25.
Vec2 ScrollRect::GetNormalizedPosition() const
{
    Rect view, content;
    UpdateBounds(view, content);
    Vec2 result;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float viewMin = axis == 0 ? view.x : view.y;
        const float contentMin = axis == 0 ? content.x : content.y;
        const float hidden = (axis == 0 ? content.width - view.width : content.height - view.height);
        // Nothing to scroll, and a division by zero otherwise. The result is then 1 if the content
        // sits left of or below the view's edge, else 0.
        if (hidden <= OFFSET_EPSILON)
        {
            At(result, axis) = viewMin > contentMin + OFFSET_EPSILON ? 1.0f : 0.0f;
        }
        else
        {
            At(result, axis) = (viewMin - contentMin) / hidden;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position)
{
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

// Inverse of GetNormalizedPosition for one axis: 0.25 with 200 units hidden wants the content's
// lower edge 50 below the view's. The value is not clamped, and the Horizontal and Vertical
// switches are not consulted.
void ScrollRect::SetNormalizedPosition(int axis, float value)
{
    RectTransform* contentRect = Content.Get();
    if (contentRect == nullptr)
    {
        return;
    }
    Rect view, content;
    UpdateBounds(view, content);
    const float hidden = axis == 0 ? content.width - view.width : content.height - view.height;
    const float wantedMin = (axis == 0 ? view.x : view.y) - value * hidden;
    const float move = wantedMin - (axis == 0 ? content.x : content.y);
    // Moves of 0.01 units or less are dropped, along with their event. A real move also clears
    // this axis's velocity, so that old inertia does not carry the content away from the requested
    // place.
    if (std::fabs(move) > 0.01f)
    {
        Vec2 anchored = contentRect->GetAnchoredPosition();
        At(anchored, axis) += move;
        contentRect->SetAnchoredPosition(anchored);
        At(m_Velocity, axis) = 0.0f;
        OnValueChanged.Invoke(GetNormalizedPosition());
    }
}

bool ScrollRect::LocalPointInViewport(Vec2 screen, Vec2& local) const
{
    RectTransform* view = ViewRect();
    if (view == nullptr)
    {
        return false;
    }
    Canvas* canvas = nullptr;
    // The nearest enabled canvas, starting at the view's own object and going up, does the
    // conversion. Without one, screen coordinates are taken as world coordinates.
    for (SceneObject* o = &view->GetSceneObject(); o != nullptr && canvas == nullptr; o = o->GetParent())
    {
        if (Canvas* c = UiComponent<Canvas>(*o); c != nullptr && c->IsEnabled())
        {
            canvas = c;
        }
    }
    const Vec3 world = canvas != nullptr ? canvas->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0.0f};
    local = view->InverseTransformPoint(Vec3{world.x, world.y, 0.0f}).XY();
    return true;
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData)
{
    RectTransform* content = Content.Get();
    // A failed conversion leaves m_Dragging unset, so the OnDrag calls that follow are ignored.
    if (content == nullptr || !LocalPointInViewport(eventData.Position, m_PointerStartLocal))
    {
        return;
    }
    m_ContentStartPosition = content->GetAnchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData)
{
    RectTransform* content = Content.Get();
    Vec2 local;
    if (!m_Dragging || content == nullptr || !LocalPointInViewport(eventData.Position, local))
    {
        return;
    }
    // Worked out from the start of the drag rather than added up per event, so corrections at the
    // edge do not accumulate and the content stays tied to the pointer.
    Vec2 position = m_ContentStartPosition + (local - m_PointerStartLocal);
    // The bounds are measured where the content is now, so the planned position is passed as a
    // difference from there.
    const Vec2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    position += offset;
    // Adding the offset put the content exactly on its edge. Subtracting the rubber distance,
    // which has the offset's sign, lets it out again by the reduced amount.
    if (Movement == MovementType::Elastic)
    {
        Rect view, bounds;
        UpdateBounds(view, bounds);
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/) { m_Dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& eventData)
{
    RectTransform* content = Content.Get();
    if (content == nullptr)
    {
        return;
    }
    // Turning the wheel away from the user shows what lies above: the content moves down.
    Vec2 delta{eventData.ScrollDelta.x, -eventData.ScrollDelta.y};
    // With one axis enabled, the stronger wheel component drives it. A ScrollDelta of (3, 1) on a
    // vertical view becomes a delta of (0, 3).
    if (Vertical && !Horizontal)
    {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    else if (Horizontal && !Vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vec2 position = content->GetAnchoredPosition() + delta * ScrollSensitivity;
    // Only Clamped is limited here. Elastic may overshoot and is pulled back by later calls to
    // Step.
    if (Movement == MovementType::Clamped)
    {
        position += CalculateOffset(position - content->GetAnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::Step(float deltaTime)
{
    RectTransform* content = Content.Get();
    // A zero step would divide by zero in the speed measurement. Returning before
    // m_PreviousPosition is updated leaves the movement to be reported by the next real step.
    if (content == nullptr || deltaTime <= 0.0f)
    {
        return;
    }
    // A zero delta gives the overshoot at the present position.
    const Vec2 offset = CalculateOffset({});
    if (!m_Dragging && (!(offset == Vec2{}) || !(m_Velocity == Vec2{})))
    {
        Vec2 position = content->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            // Each axis is handled alone, so one can spring back while the other still glides. The
            // spring starts from the current velocity and passes the new one on to the next step.
            if (Movement == MovementType::Elastic && At(offset, axis) != 0.0f)
            {
                float speed = At(m_Velocity, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                                Elasticity, deltaTime);
                if (std::fabs(speed) < STOP_SPEED)
                    speed = 0.0f;
                At(m_Velocity, axis) = speed;
            }
            else if (Inertia)
            {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: at 0.135, a speed of 1000 falls to 135 after one second, however many
                // steps that takes.
                At(m_Velocity, axis) *= std::pow(DecelerationRate, deltaTime);
                if (std::fabs(At(m_Velocity, axis)) < STOP_SPEED)
                    At(m_Velocity, axis) = 0.0f;
                At(position, axis) += At(m_Velocity, axis) * deltaTime;
            }
            else
            {
                At(m_Velocity, axis) = 0.0f;
            }
        }
        if (Movement == MovementType::Clamped)
        {
            position += CalculateOffset(position - content->GetAnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    const Vec2 now = content->GetAnchoredPosition();
    // Blending evens out jerky pointer movement. A 0.02 s step takes over a fifth of the newly
    // measured speed, and steps of 0.1 s or more take all of it. The result becomes the inertia
    // once the drag ends.
    if (m_Dragging && Inertia && m_HasPrevious)
    {
        const Vec2 measured = (now - m_PreviousPosition) / deltaTime;
        m_Velocity = Vec2::Lerp(m_Velocity, measured, std::min(1.0f, deltaTime * VELOCITY_BLEND_RATE));
    }
    // Comparing with the last step catches movement from any source, including drags and the
    // wheel. The first step only records the position.
    if (m_HasPrevious && !(now == m_PreviousPosition))
    {
        OnValueChanged.Invoke(GetNormalizedPosition());
    }
    m_PreviousPosition = now;
    m_HasPrevious = true;
}

void ScrollRect::LateUpdate() { Step(Time::UnscaledDeltaTime()); }

// Clearing the flag makes OnDrag ignore a gesture begun before disabling, until a new OnBeginDrag.
void ScrollRect::OnDisable()
{
    m_Dragging = false;
    m_Velocity = {};
}

void ScrollRect::ReadFields(FieldReader& fields)
{
    fields.ReadRef("content", Content);
    fields.ReadRef("viewport", Viewport);
    fields.Read("horizontal", Horizontal);
    fields.Read("vertical", Vertical);
    ReadEnumField(fields, "movementType", Movement,
                  {{"Unrestricted", MovementType::Unrestricted},
                   {"Elastic", MovementType::Elastic},
                   {"Clamped", MovementType::Clamped}});
    fields.Read("elasticity", Elasticity);
    fields.Read("inertia", Inertia);
    fields.Read("decelerationRate", DecelerationRate);
    fields.Read("scrollSensitivity", ScrollSensitivity);
}

} // namespace orbis
