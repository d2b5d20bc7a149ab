/*
 * Connects a skeleton player to the renderer's life cycle. Awake applies the start fields, Update
 * steps the player by the frame's time, and LateUpdate hands out completions. Draw and
 * GetWorldBounds both go through SkeletonToWorld, so the box and the picture use the same
 * placement and scale.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace orbis
{

bool SkeletonAnimation::SetSkeletonData(std::string_view name) { return m_Player.Load(name); }

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) { m_Player.SetData(std::move(data)); }

Transform::Affine SkeletonAnimation::SkeletonToWorld() const
{
    // Without data the factor is 1, which avoids reading through a null pointer. With 100 pixels
    // per unit, a point at x 250 becomes 2.5 before the object's transform.
    const float unitsPerSkeletonUnit = m_Player.GetData() ? 1.0f / m_Player.GetData()->PixelsPerUnit : 1.0f;
    Transform::Affine scale;
    scale.a = unitsPerSkeletonUnit;
    scale.d = unitsPerSkeletonUnit;
    // The scale stands on the right so that it acts first, on skeleton coordinates, and leaves the
    // object's own position unscaled.
    return GetTransform().GetWorldMatrix() * scale;
}

bool SkeletonAnimation::GetWorldBounds(Rect& bounds) const
{
    const Skeleton* skeleton = m_Player.GetSkeleton();
    Vec2 min;
    Vec2 max;
    if (skeleton == nullptr || !skeleton->ComputeBounds(min, max))
    {
        // Nothing shows: an empty box nowhere near the view.
        bounds = {};
        // False means there is no skeleton at all; a skeleton with nothing visible still reports
        // true, with the empty box.
        return skeleton != nullptr;
    }
    const Transform::Affine m = SkeletonToWorld();
    // All four corners are needed because the object may be turned: a 2 by 2 box at 45 degrees
    // spans about 2.83 each way.
    const Vec3 corners[4] = {m.Apply({min.x, min.y, 0}), m.Apply({max.x, min.y, 0}), m.Apply({max.x, max.y, 0}),
                             m.Apply({min.x, max.y, 0})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners)
    {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SkeletonAnimation::Draw(RenderContext& context)
{
    if (!m_Player.HasSkeleton() || m_Color.a <= 0.0f)
    {
        return;
    }
    m_Player.BuildQuads(SkeletonToWorld(), m_Color, m_Quads);
    // Neighbouring quads on the same picture go out as one call.
    SkeletonPlayer::DrawPageRuns(m_Quads, m_Vertices, m_Indices,
                                 [&context](const std::shared_ptr<Texture>& page, const Vertex2D* vertices,
                                            int vertexCount, const int* indices, int indexCount) {
                                     context.DrawTriangles(page.get(), vertices, vertexCount, indices, indexCount);
                                 });
}

void SkeletonAnimation::ReadFields(FieldReader& fields)
{
    Renderer::ReadFields(fields);
    m_Player.ReadFields(fields);
    fields.Read("color", m_Color);
}

void SkeletonAnimation::Awake() { m_Player.ApplyStartFields(); }

void SkeletonAnimation::Update() { m_Player.Step(Time::DeltaTime()); }

void SkeletonAnimation::LateUpdate()
{
    // Refresh runs only when DispatchEvents returns true, so other frames keep the pose from
    // Update.
    if (m_Player.DispatchEvents())
    {
        // A listener may have set another animation: show it this frame.
        m_Player.Refresh();
    }
}

} // namespace orbis
