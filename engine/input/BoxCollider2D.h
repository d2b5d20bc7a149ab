// An axis-aligned box in an object's local space that pointer taps can hit.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace orbis
{

// The box is Size centred on Offset in the object's local space, so it turns and scales with the object.
// Only enabled colliders on active objects are hit. Which of several overlapping colliders takes a tap:
// ColliderRaycaster. File fields: "size" ([w, h]), "offset" ([x, y]).
class BoxCollider2D final : public Component
{
public:
    BoxCollider2D() = default;
    ~BoxCollider2D() override;

    Vec2 GetSize() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    Vec2 GetOffset() const { return m_Offset; }
    void SetOffset(Vec2 offset) { m_Offset = offset; }
    // True when the world point lies in the box.
    bool OverlapPoint(Vec2 world) const;

    // Every collider that is active and enabled now.
    static std::vector<BoxCollider2D*> ActiveColliders();

    void ReadFields(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 m_Size{1.0f, 1.0f};
    Vec2 m_Offset{};
};

} // namespace orbis
