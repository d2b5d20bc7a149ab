// Position, rotation and scale of a scene object, relative to its parent, with world conversions.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace orbis
{

// A 2D affine placement with depth: world = parent world * local. Rotation is about z, in degrees.
// Every scene object has exactly one Transform (or a subclass such as the UI's RectTransform).
class Transform : public Component
{
public:
    Transform() = default;

    Vec3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 p);
    float GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float degrees);
    Vec3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, 1.0f}); }

    // World position (x, y, depth).
    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    // World rotation about z in degrees.
    float GetRotation() const;
    void SetRotation(float degrees);
    // Accumulated scale of this transform and its parents (ignores rotation skew).
    Vec3 GetLossyScale() const;

    // Maps a point of this transform's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Maps a direction (no translation) to world space.
    Vec2 TransformVector(Vec2 local) const;

    // Parent transform, or nullptr for a root object.
    Transform* GetParent() const;
    // Moves the object under a new parent (nullptr: to the scene root), keeping its world placement
    // when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    Transform* GetChild(int index) const;
    // A descendant by a path of names ("Panel/Button"), or nullptr.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // World matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
    struct Affine
    {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
        Affine operator*(const Affine& o) const;
        Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
        Affine Inverse() const;
    };
    Affine GetLocalMatrix() const;
    // World matrix, kept until this transform or one above it moves or changes parent.
    Affine GetWorldMatrix() const;

    void ReadFields(FieldReader& fields) override;

protected:
    // Called after the local placement changed (RectTransform re-lays out).
    virtual void OnPlacementChanged() {}

private:
    friend class SceneObject;
    // Drops the kept world matrix of this transform and of everything below it. A transform whose
    // matrix is stale has only stale ones below it, so the walk stops at a child already marked.
    void MarkWorldStale();

    Vec3 m_LocalPosition{};
    float m_LocalRotation = 0.0f;
    Vec3 m_LocalScale{1.0f, 1.0f, 1.0f};
    // The world matrix as last computed, and whether it still holds.
    mutable Affine m_World;
    mutable bool m_WorldStale = true;
};

} // namespace orbis
