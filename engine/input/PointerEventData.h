// What a pointer handler is told about a press, release, click, hover or drag.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"

namespace orbis
{

class Camera;

// One pointer's state as the input module dispatches it. Positions are screen pixels (origin lower-left,
// y up). The mouse is pointer -1; touches are 0, 1, ... in the order fingers went down (a lifted
// finger's number is reused).
struct PointerEventData
{
    int PointerId = -1;
    // Where the pointer is, how far it moved since the last event, and where it went down.
    Vec2 Position;
    Vec2 Delta;
    Vec2 PressPosition;
    // The object under the pointer (the topmost hit: UI first, then colliders); none when nothing was hit.
    Ref<SceneObject> PointerEnter;
    // The object that took the press (its down handler, else its click handler); none when no handler.
    Ref<SceneObject> PointerPress;
    // The object hit when the pointer went down, handler or not.
    Ref<SceneObject> RawPointerPress;
    // The object that takes the drag of this press.
    Ref<SceneObject> PointerDrag;
    // World position of the hit on a collider, and the camera it was seen through (nullptr for UI hits).
    Vec3 WorldPosition;
    const Camera* EventCamera = nullptr;
    // True while the press has moved further than the drag threshold and a drag handler took it.
    bool Dragging = false;
    // False once a drag by another object took the press over: no click follows.
    bool EligibleForClick = false;
    // Clicks in quick succession (double click = 2) and the real time of the last one.
    int ClickCount = 0;
    double ClickTime = 0.0;
    // Wheel movement of a scroll event.
    Vec2 ScrollDelta;
};

} // namespace orbis
