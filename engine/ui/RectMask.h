// Clips a UI subtree to a rectangle (a scroll view's viewport, a frame around a picture).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace orbis
{

class RectTransform;

// Everything below the object (and its own graphics) draws only inside the object's RectTransform,
// taken to view space as an axis-aligned box; nested masks intersect. Pointers outside the rectangle
// do not reach the graphics below. Rotated masks clip to their bounding box.
class RectMask final : public Component
{
public:
    // The clip rectangle in the canvas's world space; empty when the object has no RectTransform.
    Rect GetWorldClipRect() const;
    RectTransform* GetRectTransform() const;
};

} // namespace orbis
