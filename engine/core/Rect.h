// An axis-aligned rectangle given by its lower-left corner and size.
#pragma once

#include "engine/core/Vector.h"

namespace orbis
{

// Axis-aligned rectangle; y grows upwards.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const
    {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    // The overlap of two rectangles; empty (zero size) when they do not overlap.
    static Rect Intersect(const Rect& a, const Rect& b)
    {
        float x0 = a.x > b.x ? a.x : b.x;
        float y0 = a.y > b.y ? a.y : b.y;
        float x1 = a.XMax() < b.XMax() ? a.XMax() : b.XMax();
        float y1 = a.YMax() < b.YMax() ? a.YMax() : b.YMax();
        if (x1 <= x0 || y1 <= y0)
        {
            return {x0, y0, 0.0f, 0.0f};
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace orbis
