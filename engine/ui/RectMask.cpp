/*
 * Turns the object's rectangle into an axis-aligned world box by taking the smallest and largest x
 * and y of its four corners.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

RectTransform* RectMask::GetRectTransform() const { return UiCast<RectTransform>(&GetTransform()); }

Rect RectMask::GetWorldClipRect() const
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        return {};
    }
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Starting from a real corner, not from zero, keeps the origin out of the box when the
    // rectangle lies away from it.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners)
    {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace orbis
