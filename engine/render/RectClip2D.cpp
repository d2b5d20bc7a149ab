/*
 * Turns a rectangle given in an object's local space into a world-space bounding box, worked out
 * afresh from the current transform on each call, and loads its size and offset from file fields.
 */
#include "engine/render/RectClip2D.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"

namespace orbis
{

Rect RectClip2D::GetWorldRect() const
{
    const Transform::Affine m = GetTransform().GetWorldMatrix();
    const float hx = m_Size.x * 0.5f;
    const float hy = m_Size.y * 0.5f;
    const Vec3 corners[4] = {
        m.Apply({m_Offset.x - hx, m_Offset.y - hy, 0.0f}),
        m.Apply({m_Offset.x + hx, m_Offset.y - hy, 0.0f}),
        m.Apply({m_Offset.x + hx, m_Offset.y + hy, 0.0f}),
        m.Apply({m_Offset.x - hx, m_Offset.y + hy, 0.0f}),
    };
    // Rotation can make any corner the extreme one, so all four are compared: a 2 x 2 square
    // turned 45 degrees gives a box about 2.83 wide.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void RectClip2D::ReadFields(FieldReader& fields)
{
    fields.Read("size", m_Size);
    fields.Read("offset", m_Offset);
}

} // namespace orbis
