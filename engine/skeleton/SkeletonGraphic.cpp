#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawContext.h"

namespace orbis
{

namespace
{
constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
} // namespace

bool SkeletonGraphic::SetSkeletonData(std::string_view name) { return m_Player.Load(name); }

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) { m_Player.SetData(std::move(data)); }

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
    m_Player.BuildQuads(SkeletonToLocal(), m_Color, m_Quads);
    std::size_t start = 0;
    while (start < m_Quads.size())
    {
        std::size_t end = start + 1;
        while (end < m_Quads.size() && m_Quads[end].Page == m_Quads[start].Page)
        {
            ++end;
        }
        m_Vertices.clear();
        m_Indices.clear();
        for (std::size_t q = start; q < end; ++q)
        {
            const int base = static_cast<int>(m_Vertices.size());
            m_Vertices.insert(m_Vertices.end(), std::begin(m_Quads[q].Corners), std::end(m_Quads[q].Corners));
            for (int index : QUAD_INDICES)
            {
                m_Indices.push_back(base + index);
            }
        }
        context.DrawTriangles(m_Quads[start].Page, m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                              m_Indices.data(), static_cast<int>(m_Indices.size()));
        start = end;
    }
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
