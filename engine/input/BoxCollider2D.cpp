/*
 * Keeps a list of enabled box colliders and tests world points against them. Enabling adds a
 * collider to the list, while disabling or destroying removes it, so the raw pointers held there
 * do not outlive their objects. ActiveColliders hands out a filtered copy of that list.
 */
#include "engine/input/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"

namespace orbis
{

namespace
{
std::vector<BoxCollider2D*>& Registered()
{
    static std::vector<BoxCollider2D*> colliders;
    return colliders;
}
} // namespace

BoxCollider2D::~BoxCollider2D() { std::erase(Registered(), this); }

void BoxCollider2D::OnEnable()
{
    auto& list = Registered();
    if (std::find(list.begin(), list.end(), this) == list.end())
    {
        list.push_back(this);
    }
}

void BoxCollider2D::OnDisable() { std::erase(Registered(), this); }

std::vector<BoxCollider2D*> BoxCollider2D::ActiveColliders()
{
    std::vector<BoxCollider2D*> out;
    for (BoxCollider2D* c : Registered())
    {
        // Being listed is not enough: a collider can still be registered after its own
        // destruction, or its object's, has been requested.
        if (c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !c->GetSceneObject().IsDestroyRequested())
        {
            out.push_back(c);
        }
    }
    return out;
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const
{
    const Transform::Affine m = GetTransform().GetWorldMatrix();
    // A collapsed object (scale 0) covers nothing.
    constexpr float COLLAPSED = 1e-12f;
    if (std::fabs(m.a * m.d - m.b * m.c) < COLLAPSED)
    {
        return false;
    }
    const Transform::Affine inverse = m.Inverse();
    const Vec3 local = inverse.Apply({world.x, world.y, 0.0f});
    // Edges count as inside, and a negative size covers the same box as a positive one. Size 2
    // with offset 1 covers local x from 0 to 2.
    return std::fabs(local.x - m_Offset.x) <= std::fabs(m_Size.x) * 0.5f &&
           std::fabs(local.y - m_Offset.y) <= std::fabs(m_Size.y) * 0.5f;
}

void BoxCollider2D::ReadFields(FieldReader& fields)
{
    fields.Read("size", m_Size);
    fields.Read("offset", m_Offset);
}

} // namespace orbis
