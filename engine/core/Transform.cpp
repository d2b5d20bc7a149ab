/*
 * Turns local position, rotation and scale into world placement and back, and edits the object
 * tree on behalf of the transform. The setters store a new local value and mark the cached world
 * matrices of the subtree stale; GetWorldMatrix rebuilds them on demand, parents first. Position
 * conversions go through these matrices, while world rotation and lossy scale are gathered by
 * walking up the parents. Reparenting and sibling moves work directly on the owning lists of
 * SceneObject or Scene, so they also advance the structure version that per-frame walks rely on.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace orbis
{

namespace
{
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
}

// Composes two placements so that o is applied first and this one second, which is why parent *
// local gives a world matrix. The order matters: swapping the operands gives another result as
// soon as rotation, scale or translation mix.
Transform::Affine Transform::Affine::operator*(const Affine& o) const
{
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const
{
    float det = a * d - b * c;
    Affine r;
    // The determinant is the area scale, so a value near zero means a flattened axis, and dividing
    // by it would produce infinities.
    if (std::fabs(det) < 1e-12f)
    {
        // A collapsed transform (scale 0) has no inverse; map everything onto its origin.
        r.a = r.b = r.c = r.d = 0.0f;
        r.tx = r.ty = 0.0f;
        r.tz = -tz;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverse translation is the old one sent through the inverted 2x2 part and negated. With
    // scale 2 and tx 6, r.a is 0.5 and r.tx is -3, so world x 10 maps back to 10 * 0.5 - 3 = 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

void Transform::SetLocalPosition(Vec3 p)
{
    if (p.x != m_LocalPosition.x || p.y != m_LocalPosition.y || p.z != m_LocalPosition.z)
    {
        m_LocalPosition = p;
        MarkWorldStale();
    }
    // Runs even when the value was unchanged, so a subclass hook must cope with calls that moved
    // nothing.
    OnPlacementChanged();
}

void Transform::SetLocalRotation(float degrees)
{
    if (degrees != m_LocalRotation)
    {
        m_LocalRotation = degrees;
        MarkWorldStale();
    }
    OnPlacementChanged();
}

void Transform::SetLocalScale(Vec3 s)
{
    if (s.x != m_LocalScale.x || s.y != m_LocalScale.y || s.z != m_LocalScale.z)
    {
        m_LocalScale = s;
        MarkWorldStale();
    }
    OnPlacementChanged();
}

// The early stop at stale children is valid because GetWorldMatrix refreshes all parents before a
// child: a fresh matrix never sits below a stale one. Code that clears the flag in another order
// would leave old matrices in use further down.
void Transform::MarkWorldStale()
{
    m_WorldStale = true;
    // Without a scene object there are no children to reach.
    if (!HasSceneObject())
    {
        return;
    }
    for (const auto& child : GetSceneObject().GetChildren())
    {
        Transform& t = child->GetTransform();
        if (!t.m_WorldStale)
        {
            t.MarkWorldStale();
        }
    }
}

// Scales first, then rotates, then translates. With rotation 90 and scale (2, 1), a is about 0 and
// b about 2, so local (1, 0) lands at (0, 2) before the translation. Scale z has no part in the
// matrix; depth is only offset.
Transform::Affine Transform::GetLocalMatrix() const
{
    float rad = m_LocalRotation * DEG_TO_RAD;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    Affine m;
    m.a = cs * m_LocalScale.x;
    m.b = sn * m_LocalScale.x;
    m.c = -sn * m_LocalScale.y;
    m.d = cs * m_LocalScale.y;
    m.tx = m_LocalPosition.x;
    m.ty = m_LocalPosition.y;
    m.tz = m_LocalPosition.z;
    return m;
}

Transform::Affine Transform::GetWorldMatrix() const
{
    if (m_WorldStale)
    {
        const Transform* parent = HasSceneObject() ? GetParent() : nullptr;
        // The recursion climbs until it meets a fresh matrix or the root, and leaves each
        // transform it passed fresh as well.
        m_World = parent != nullptr ? parent->GetWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
        m_WorldStale = false;
    }
    return m_World;
}

Vec3 Transform::GetPosition() const
{
    Transform* parent = GetParent();
    // The local position is expressed in the parent's space, so the parent's matrix maps it; this
    // transform's own rotation and scale do not move its origin.
    return parent != nullptr ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vec3 world)
{
    Transform* parent = GetParent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

// Sums the angles up the chain without wrapping them: 270 under a parent at 180 gives 450.
float Transform::GetRotation() const
{
    float r = m_LocalRotation;
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
    {
        r += p->m_LocalRotation;
    }
    return r;
}

void Transform::SetRotation(float degrees)
{
    Transform* parent = GetParent();
    SetLocalRotation(parent != nullptr ? degrees - parent->GetRotation() : degrees);
}

Vec3 Transform::GetLossyScale() const
{
    Vec3 s = m_LocalScale;
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
    {
        s = {s.x * p->m_LocalScale.x, s.y * p->m_LocalScale.y, s.z * p->m_LocalScale.z};
    }
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return GetWorldMatrix().Apply(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return GetWorldMatrix().Inverse().Apply(world); }

Vec2 Transform::TransformVector(Vec2 local) const
{
    Affine m = GetWorldMatrix();
    return {m.a * local.x + m.c * local.y, m.b * local.x + m.d * local.y};
}

Transform* Transform::GetParent() const
{
    SceneObject* parent = GetSceneObject().GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    SceneObject& self = GetSceneObject();
    SceneObject* newParent = parent != nullptr ? &parent->GetSceneObject() : nullptr;
    // An unchanged parent ends here, so the sibling place is kept too.
    if (newParent == self.GetParent())
    {
        return;
    }
    // Refuse to make an object its own descendant.
    for (SceneObject* p = newParent; p != nullptr; p = p->GetParent())
    {
        if (p == &self)
        {
            return;
        }
    }
    // The world values and the activity must be taken before the parent link changes, since they
    // are all computed through it.
    Vec3 worldPos = GetPosition();
    float worldRot = GetRotation();
    Vec3 worldScale = GetLossyScale();
    const bool wasActive = self.IsActiveInHierarchy();

    // Holds the object while it is in neither list; self would dangle if ownership lapsed between
    // the removal and the push below.
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* old = self.GetParent())
    {
        owned = old->TakeChild(self);
    }
    else if (Scene* scene = self.m_Scene)
    {
        auto& roots = scene->m_Roots;
        for (auto it = roots.begin(); it != roots.end(); ++it)
        {
            if (it->get() == &self)
            {
                owned = std::move(*it);
                roots.erase(it);
                break;
            }
        }
    }
    // The object was in no list that could release it, and nothing has been changed yet, so
    // leaving here is clean.
    if (!owned)
    {
        return;
    }
    self.m_Parent = newParent;
    // Needed even when the world placement is not kept: the local values stay the same, but the
    // matrices above them are different now.
    MarkWorldStale();
    SceneObject::NoteStructureChange();
    if (newParent != nullptr)
    {
        newParent->m_Children.push_back(std::move(owned));
        // Each object stores its own scene pointer, so the whole subtree has to be updated, not
        // just the moved object.
        self.ForEachInTree([scene = newParent->m_Scene](SceneObject& o) { o.m_Scene = scene; });
    }
    else
    {
        // An object leaving its parent becomes a root of the scene it already belongs to; the
        // active scene serves only when it has none.
        Scene* scene = self.m_Scene;
        if (scene == nullptr)
        {
            scene = SceneManager::Instance().GetActiveScene();
        }
        scene->m_Roots.push_back(std::move(owned));
        self.ForEachInTree([scene](SceneObject& o) { o.m_Scene = scene; });
    }

    if (worldPositionStays)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent != nullptr ? parent->GetLossyScale() : Vec3::One();
        // Local scale is world scale over parent scale, such as 2 / 4 = 0.5. A parent axis near
        // zero cannot be divided out, so the world value is used as it is.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        SetLocalScale(Vec3{safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                           safeDiv(worldScale.z, parentScale.z)});
    }
    // Components are re-evaluated only if the new parents changed the effective activity.
    if (wasActive != self.IsActiveInHierarchy())
    {
        self.RefreshActivityTree();
    }
}

int Transform::GetChildCount() const { return static_cast<int>(GetSceneObject().GetChildren().size()); }

Transform* Transform::GetChild(int index) const
{
    const auto& children = GetSceneObject().GetChildren();
    if (index < 0 || index >= static_cast<int>(children.size()))
    {
        return nullptr;
    }
    return &children[static_cast<std::size_t>(index)]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const
{
    SceneObject* found = GetSceneObject().Find(path);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

namespace
{
// Finds the list that owns the object: the parent's children or the scene's roots. The accessors
// only hand out const references, and the cast lets SetSiblingIndex reorder that list in place.
// Null means neither a parent nor a scene.
std::vector<std::unique_ptr<SceneObject>>* SiblingList(SceneObject& self)
{
    if (SceneObject* parent = self.GetParent())
    {
        return const_cast<std::vector<std::unique_ptr<SceneObject>>*>(&parent->GetChildren());
    }
    if (Scene* scene = self.GetScene())
    {
        return const_cast<std::vector<std::unique_ptr<SceneObject>>*>(&scene->GetRootObjects());
    }
    return nullptr;
}
} // namespace

int Transform::GetSiblingIndex() const
{
    auto* list = SiblingList(GetSceneObject());
    if (list == nullptr)
    {
        return 0;
    }
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        if ((*list)[i].get() == &GetSceneObject())
        {
            return static_cast<int>(i);
        }
    }
    // Zero also stands for an object without a list, so it does not prove a first place.
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    auto* list = SiblingList(GetSceneObject());
    // An empty list must leave here, because the clamp below would get an upper bound of -1.
    if (list == nullptr || list->empty())
    {
        return;
    }
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to)
    {
        return;
    }
    auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
    // After the erase, the target is the final index. Moving A from 0 to 2 in A B C D gives B C D,
    // then B C A D.
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
    SceneObject::NoteStructureChange();
}

// The huge index relies on SetSiblingIndex clamping it to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::ReadFields(FieldReader& fields)
{
    Vec3 p = m_LocalPosition;
    fields.Read("position", p);
    float r = m_LocalRotation;
    fields.Read("rotation", r);
    Vec3 s = m_LocalScale;
    fields.Read("scale", s);
    m_LocalPosition = p;
    m_LocalRotation = r;
    m_LocalScale = s;
    OnPlacementChanged();
}

} // namespace orbis
