// Clips everything drawn by an object's subtree to an axis-aligned rectangle (a picture inside its frame).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace orbis
{

// The clip rectangle is Size centred on Offset in the object's local space, taken to world space and
// made axis-aligned (its bounding box; rotate the content, not the clip). Renderers of the object and of
// every descendant draw only inside it; nested clips intersect. Pointer hits are not clipped.
// File fields: "size" ([w, h] in local units), "offset" ([x, y]).
class RectClip2D final : public Component
{
public:
    RectClip2D() : Component(COMPONENT_KIND_RECT_CLIP) {}
    Vec2 GetSize() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    Vec2 GetOffset() const { return m_Offset; }
    void SetOffset(Vec2 offset) { m_Offset = offset; }
    // The clip rectangle in world space.
    Rect GetWorldRect() const;

    void ReadFields(FieldReader& fields) override;

private:
    Vec2 m_Size{1.0f, 1.0f};
    Vec2 m_Offset{};
};

} // namespace orbis
