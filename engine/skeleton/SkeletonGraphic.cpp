/*
 * Lets a SkeletonPlayer run on the canvas's schedule. Awake applies the start fields, Update
 * advances the player, and LateUpdate delivers events and refreshes the player when asked to. Draw
 * and the pointer test both go through SkeletonToLocal, so the clickable box follows the picture.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawContext.h"

namespace orbis
{

bool SkeletonGraphic::SetSkeletonData(std::string_view name) { return m_Player.Load(name); }

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) { m_Player.SetData(std::move(data)); }

// Scale first, then offset: with Scale 0.5 and Offset (10, 20), the skeleton point (100, 40) lands
// at (60, 40).
Transform::Affine SkeletonGraphic::SkeletonToLocal() const
{
    Transform::Affine m;
    m.a = Scale;
    m.d = Scale;
    m.tx = Offset.x;
    m.ty = Offset.y;
    return m;
}

void SkeletonGraphic::Draw(UiDrawContext& context) const
{
    if (!m_Player.HasSkeleton() || m_Color.a <= 0.0f)
    {
        return;
    }
    // The three buffers are mutable so that this const method can refill them.
    m_Player.BuildQuads(SkeletonToLocal(), m_Color, m_Quads);
    // Neighbouring quads on the same picture go out as one call.
    SkeletonPlayer::DrawPageRuns(m_Quads, m_Vertices, m_Indices,
                                 [&context](const std::shared_ptr<Texture>& page, const Vertex2D* vertices,
                                            int vertexCount, const int* indices, int indexCount) {
                                     context.DrawTriangles(page, vertices, vertexCount, indices, indexCount);
                                 });
}

bool SkeletonGraphic::IsRaycastLocationValid(Vec2 localPoint) const
{
    const Skeleton* skeleton = m_Player.GetSkeleton();
    Vec2 min;
    Vec2 max;
    if (skeleton == nullptr || !skeleton->ComputeBounds(min, max))
    {
        return false;
    }
    const Transform::Affine m = SkeletonToLocal();
    const Vec3 a = m.Apply({min.x, min.y, 0.0f});
    const Vec3 b = m.Apply({max.x, max.y, 0.0f});
    // The mapping has no rotation, so two corners describe the box. A negative Scale swaps them,
    // -10..30 becoming 10..-30, hence min and max. Edges count as inside.
    return localPoint.x >= std::min(a.x, b.x) && localPoint.x <= std::max(a.x, b.x) &&
           localPoint.y >= std::min(a.y, b.y) && localPoint.y <= std::max(a.y, b.y);
}

void SkeletonGraphic::ReadFields(FieldReader& fields)
{
    Graphic::ReadFields(fields);
    m_Player.ReadFields(fields);
    fields.Read("scale", Scale);
    fields.Read("offset", Offset);
}

void SkeletonGraphic::Awake() { m_Player.ApplyStartFields(); }

void SkeletonGraphic::Update() { m_Player.Step(Time::DeltaTime()); }

void SkeletonGraphic::LateUpdate()
{
    if (m_Player.DispatchEvents())
    {
        m_Player.Refresh();
    }
}

} // namespace orbis
