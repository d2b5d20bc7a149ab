/*
 * Holds what one sprite needs to be drawn and passes it to the RenderContext with the object's
 * world matrix. Sliced mode draws with m_Size; in Simple mode the sprite and mode setters copy the
 * sprite's size into it, so a later switch to Sliced starts from that size unless another was
 * given. GetWorldBounds and Draw take their placement from the same transform.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteResolver.h"

namespace orbis
{

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite)
{
    m_Sprite = std::move(sprite);
    if (m_Sprite && m_DrawMode == SpriteDrawMode::Simple)
    {
        m_Size = m_Sprite->GetSize();
    }
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode)
{
    m_DrawMode = mode;
    if (m_Sprite && mode == SpriteDrawMode::Simple)
    {
        m_Size = m_Sprite->GetSize();
    }
}

// Simple mode asks the sprite itself, so a size given by SetSize has no effect here until the mode
// is Sliced; without a sprite the simple size is zero.
Vec2 SpriteRenderer::GetSize() const
{
    if (m_DrawMode == SpriteDrawMode::Simple)
    {
        return m_Sprite ? m_Sprite->GetSize() : Vec2{};
    }
    return m_Size;
}

bool SpriteRenderer::GetWorldBounds(Rect& bounds) const
{
    // bounds is left as it was when there is no sprite.
    if (!m_Sprite)
    {
        return false;
    }
    const Vec2 size = GetSize();
    const Vec2 pivot = m_Sprite->GetPivot();
    const float w = std::fabs(size.x);
    const float h = std::fabs(size.y);
    // With pivot.x 0.25 and width 4 the sprite spans -1 to 3; mirrored it spans -3 to 1, so a
    // flipped sprite's bounds take -3 to 3.
    const float x0 = -pivot.x * w;
    const float y0 = -pivot.y * h;
    const Transform::Affine m = GetTransform().GetWorldMatrix();
    // Flips mirror about the pivot: cover both sides.
    const float xa = m_FlipX ? std::min(x0, -(x0 + w)) : x0;
    const float xb = m_FlipX ? std::max(x0 + w, -x0) : x0 + w;
    const float ya = m_FlipY ? std::min(y0, -(y0 + h)) : y0;
    const float yb = m_FlipY ? std::max(y0 + h, -y0) : y0 + h;
    // A rotated quad needs all four corners; their smallest and largest x and y make the
    // axis-aligned box, and z is dropped.
    const Vec3 corners[4] = {m.Apply({xa, ya, 0}), m.Apply({xb, ya, 0}), m.Apply({xb, yb, 0}), m.Apply({xa, yb, 0})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    bounds = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

void SpriteRenderer::Draw(RenderContext& context)
{
    if (!m_Sprite || m_Color.a <= 0.0f)
    {
        return;
    }
    const Transform::Affine model = GetTransform().GetWorldMatrix();
    if (m_DrawMode == SpriteDrawMode::Sliced)
    {
        context.DrawSlicedSprite(*m_Sprite, model, m_Size, m_Color, m_FlipX, m_FlipY);
    }
    else
    {
        context.DrawSprite(*m_Sprite, model, m_Color, m_FlipX, m_FlipY);
    }
}

void SpriteRenderer::ReadFields(FieldReader& fields)
{
    Renderer::ReadFields(fields);
    if (fields.Has("drawMode"))
    {
        std::string mode;
        fields.Read("drawMode", mode);
        if (mode == "Simple")
            m_DrawMode = SpriteDrawMode::Simple;
        else if (mode == "Sliced")
            m_DrawMode = SpriteDrawMode::Sliced;
        else
            Log::Warning(fields.Context() + ": drawMode '" + mode + "' is not Simple or Sliced; kept as it was");
    }
    fields.Read("size", m_Size);
    fields.Read("color", m_Color);
    fields.Read("flipX", m_FlipX);
    fields.Read("flipY", m_FlipY);
    if (fields.Has("sprite"))
    {
        std::string name;
        fields.Read("sprite", name);
        if (name.empty())
        {
            m_Sprite.reset();
        }
        else if (auto sprite = SpriteResolver::Resolve(name))
        {
            m_Sprite = std::move(sprite);
        }
        else
        {
            Log::Error(fields.Context() + ": sprite '" + name + "' not found; drawn without a sprite");
        }
    }
    // Runs last because it depends on the mode and sprite read above. A "size" in the file is kept
    // even in Simple mode, ready for a switch to Sliced.
    if (m_Sprite && m_DrawMode == SpriteDrawMode::Simple && !fields.Has("size"))
    {
        m_Size = m_Sprite->GetSize();
    }
}

} // namespace orbis
