/*
 * Draws a text in a box centred on its object, using TextLayout for the actual work. The settings
 * and the finished layout are kept between frames, and a dirty flag tells when the two no longer
 * match. Setters and field loading raise the flag, and GetLayout rebuilds on the next request.
 * Drawing derives the pixel scale from the object's transform and the render context, so a clear
 * change of scale also causes a rebuild.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderContext.h"

namespace orbis
{

namespace
{
constexpr struct
{
    const char* Name;
    TextAnchor Value;
} ANCHORS[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
// Scale changes smaller than this (relative) keep the layout.
constexpr float RELAYOUT_SCALE_CHANGE = 0.01f;
} // namespace

// Matches the exact, case-sensitive name. On failure out is left untouched, which ReadFields
// relies on to keep the old alignment.
bool TextRenderer::ParseAnchor(const std::string& name, TextAnchor& out)
{
    for (const auto& a : ANCHORS)
    {
        if (name == a.Name)
        {
            out = a.Value;
            return true;
        }
    }
    return false;
}

// Compares first, so setting the same text every frame does not cost a new layout.
void TextRenderer::SetText(std::string text)
{
    if (text != m_Settings.Text)
    {
        m_Settings.Text = std::move(text);
        m_Dirty = true;
    }
}

// Like the setters below, marks the layout stale without comparing values. Several calls in a row
// still cost a single rebuild.
void TextRenderer::SetFontSize(float size)
{
    m_Settings.FontSize = size;
    m_Dirty = true;
}

void TextRenderer::SetBold(bool bold)
{
    m_Settings.Bold = bold;
    m_Dirty = true;
}

void TextRenderer::SetAlignment(TextAnchor alignment)
{
    m_Settings.Alignment = alignment;
    m_Dirty = true;
}

void TextRenderer::SetBoxSize(Vec2 size)
{
    m_Settings.BoxSize = size;
    m_Dirty = true;
}

// Turning wrapping off also makes GetWorldBounds return false.
void TextRenderer::SetWrap(bool wrap)
{
    m_Settings.Horizontal = wrap ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow;
    m_Dirty = true;
}

void TextRenderer::SetTruncate(bool truncate)
{
    m_Settings.Vertical = truncate ? VerticalOverflow::Truncate : VerticalOverflow::Overflow;
    m_Dirty = true;
}

void TextRenderer::SetLetterSpacing(float spacing)
{
    m_Settings.LetterSpacing = spacing;
    m_Dirty = true;
}

void TextRenderer::SetLineSpacing(float spacing)
{
    m_Settings.LineSpacing = spacing;
    m_Dirty = true;
}

// The returned reference is to the stored layout, which the next rebuild overwrites.
const TextLayoutResult& TextRenderer::GetLayout(float pixelsPerUnit)
{
    // Compared with the scale last accepted, so a slow zoom adds up until it passes the threshold:
    // at a stored 100, 100.9 keeps the layout and 102 rebuilds it. Zero or negative scales are
    // ignored.
    if (pixelsPerUnit > 0.0f &&
        std::fabs(pixelsPerUnit - m_Settings.PixelsPerUnit) > RELAYOUT_SCALE_CHANGE * m_Settings.PixelsPerUnit)
    {
        m_Settings.PixelsPerUnit = pixelsPerUnit;
        m_Dirty = true;
    }
    if (m_Dirty)
    {
        m_Layout = TextLayout::Build(m_Settings);
        m_Dirty = false;
    }
    return m_Layout;
}

// Returns false, with bounds untouched, when the text may leave its box.
bool TextRenderer::GetWorldBounds(Rect& bounds) const
{
    const Transform::Affine m = GetTransform().GetWorldMatrix();
    const float hx = m_Settings.BoxSize.x * 0.5f;
    const float hy = m_Settings.BoxSize.y * 0.5f;
    if (m_Settings.Horizontal == HorizontalOverflow::Overflow || m_Settings.Vertical == VerticalOverflow::Overflow)
    {
        // The text may run outside its box: no culling.
        return false;
    }
    // Transforms all four corners and takes their extremes, so a turned box is still enclosed: 4 x
    // 2 rotated by 90 degrees gives 2 x 4.
    const Vec3 c[4] = {m.Apply({-hx, -hy, 0}), m.Apply({hx, -hy, 0}), m.Apply({hx, hy, 0}), m.Apply({-hx, hy, 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void TextRenderer::Draw(RenderContext& context)
{
    if (m_Settings.Text.empty() || m_Color.a <= 0.0f)
    {
        return;
    }
    Transform::Affine model = GetTransform().GetWorldMatrix();
    // The root of the determinant is the mean scale of the two axes: 2 by 8 gives 4. Rotation does
    // not change it, and fabs handles mirrored objects.
    const float scale = std::sqrt(std::fabs(model.a * model.d - model.b * model.c));
    const TextLayoutResult& layout = GetLayout(context.PixelsPerUnit() * scale);
    // The box's lower-left corner sits half a box left of and below the object.
    Transform::Affine offset;
    offset.tx = -m_Settings.BoxSize.x * 0.5f;
    offset.ty = -m_Settings.BoxSize.y * 0.5f;
    // The offset is applied before the model, in the object's own space, so the text turns and
    // scales about the centre of its box.
    TextLayout::Draw(context, layout, model * offset, m_Color);
}

// Writes the settings directly instead of through the setters, so the flag must be raised at the
// end.
void TextRenderer::ReadFields(FieldReader& fields)
{
    Renderer::ReadFields(fields);
    fields.Read("text", m_Settings.Text);
    fields.Read("fontSize", m_Settings.FontSize);
    fields.Read("color", m_Color);
    fields.Read("bold", m_Settings.Bold);
    fields.Read("size", m_Settings.BoxSize);
    fields.Read("letterSpacing", m_Settings.LetterSpacing);
    fields.Read("lineSpacing", m_Settings.LineSpacing);
    if (fields.Has("alignment"))
    {
        std::string name;
        fields.Read("alignment", name);
        if (!ParseAnchor(name, m_Settings.Alignment))
        {
            Log::Warning(fields.Context() + ": alignment '" + name + "' is unknown; kept as it was");
        }
    }
    bool wrap = m_Settings.Horizontal == HorizontalOverflow::Wrap;
    fields.Read("wrap", wrap);
    m_Settings.Horizontal = wrap ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow;
    bool truncate = m_Settings.Vertical == VerticalOverflow::Truncate;
    fields.Read("truncate", truncate);
    m_Settings.Vertical = truncate ? VerticalOverflow::Truncate : VerticalOverflow::Overflow;
    m_Dirty = true;
}

} // namespace orbis
