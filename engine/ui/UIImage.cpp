/*
 * Turns a sprite, a colour and a rectangle into triangles for UiDrawContext. Draw takes its
 * rectangle from DrawingRect and branches on the image type: one stretched quad, a 4 x 4 vertex
 * grid for slicing, or polygons cut from the unit square for partial fills. Positions stay local
 * to the RectTransform, and the context places and tints them. The size methods work in canvas
 * units derived from the sprite's pixels per unit, and ReadFields loads the settings that drawing
 * uses.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFieldHelpers.h"

namespace orbis
{

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr float DEG = PI / 180.0f;

// Texture coordinates of a sprite's region: u across, v0 at the top.
struct SpriteUv
{
    float U0 = 0.0f, V0 = 0.0f, U1 = 1.0f, V1 = 1.0f;
};

SpriteUv UvOf(const Sprite* sprite)
{
    if (sprite == nullptr)
    {
        return {};
    }
    return {sprite->U0(), sprite->V0(), sprite->U1(), sprite->V1()};
}

// Keeps the part of a convex polygon where dot(normal, p - origin) >= 0.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& polygon, Vec2 origin, Vec2 normal)
{
    // Walks the edges from a to b, wrapping from the last corner to the first. A corner on the
    // line counts as inside. An empty polygon gives an empty result, so clips can be chained
    // unchecked.
    std::vector<Vec2> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % n];
        const float da = normal.x * (a.x - origin.x) + normal.y * (a.y - origin.y);
        const float db = normal.x * (b.x - origin.x) + normal.y * (b.y - origin.y);
        if (da >= 0.0f)
        {
            out.push_back(a);
        }
        // The edge crosses the line when just one end is inside, so da and db differ and the
        // divisor is not zero: da = 1 and db = -3 give t = 0.25, a quarter of the way to b.
        if ((da >= 0.0f) != (db >= 0.0f))
        {
            const float t = da / (da - db);
            out.push_back(Vec2::Lerp(a, b, t));
        }
    }
    return out;
}

// The part of the unit square inside the sector from angle a0 to a1 (radians, a1 - a0 <= pi)
// around centre.
std::vector<Vec2> SquareSector(Vec2 centre, float a0, float a1)
{
    std::vector<Vec2> polygon = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2 d0{std::cos(a0), std::sin(a0)};
    const Vec2 d1{std::cos(a1), std::sin(a1)};
    // The first clip keeps what lies counterclockwise of d0, the second what lies clockwise of d1.
    // With centre (0.5, 0.5), a0 = -90 and a1 = 0 degrees the normals are (1, 0) and (0, -1),
    // leaving the lower-right quarter. Beyond half a turn the two half-planes would share too
    // small a region.
    polygon = ClipHalfPlane(polygon, centre, Vec2{-d0.y, d0.x});
    polygon = ClipHalfPlane(polygon, centre, Vec2{d1.y, -d1.x});
    return polygon;
}
} // namespace

void UIImage::SetFillAmount(float amount) { m_FillAmount = std::clamp(amount, 0.0f, 1.0f); }

float UIImage::UnitsPerPixel() const
{
    // A sprite of 200 pixels per unit gives 100 / 200 = 0.5, and a multiplier of 2 halves that to
    // 0.25. A multiplier of zero or less counts as 1.
    const float spritePpu = m_Sprite ? m_Sprite->GetPixelsPerUnit() : REFERENCE_PIXELS_PER_UNIT;
    const float multiplier = PixelsPerUnitMultiplier > 0.0f ? PixelsPerUnitMultiplier : 1.0f;
    return spritePpu > 0.0f ? REFERENCE_PIXELS_PER_UNIT / (spritePpu * multiplier) : 1.0f;
}

Vec2 UIImage::GetNativeSize() const
{
    if (!m_Sprite)
    {
        return {};
    }
    // Leaves out PixelsPerUnitMultiplier, which therefore scales borders but not the native size.
    // A 64 x 32 sprite at 200 pixels per unit gives 32 x 16.
    const float spritePpu = m_Sprite->GetPixelsPerUnit() > 0.0f ? m_Sprite->GetPixelsPerUnit() : REFERENCE_PIXELS_PER_UNIT;
    return m_Sprite->GetPixelSize() * (REFERENCE_PIXELS_PER_UNIT / spritePpu);
}

void UIImage::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !m_Sprite)
    {
        return;
    }
    rect->SetPlacement(rect->GetAnchorMin(), rect->GetAnchorMin(), rect->GetPivot(), rect->GetAnchoredPosition(),
                       GetNativeSize());
}

float UIImage::GetPreferredSize(int axis) const
{
    if (!m_Sprite)
    {
        return 0.0f;
    }
    if (ImageType == Type::Sliced)
    {
        const SpriteBorder& b = m_Sprite->GetBorder();
        return (axis == 0 ? b.Left + b.Right : b.Bottom + b.Top) * UnitsPerPixel();
    }
    const Vec2 native = GetNativeSize();
    return axis == 0 ? native.x : native.y;
}

Rect UIImage::DrawingRect() const
{
    RectTransform* rectTransform = GetRectTransform();
    Rect rect = rectTransform != nullptr ? rectTransform->GetRect() : Rect{};
    if (!PreserveAspect || !m_Sprite || ImageType == Type::Sliced)
    {
        return rect;
    }
    const Vec2 native = m_Sprite->GetPixelSize();
    if (native.x <= 0.0f || native.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
    {
        return rect;
    }
    const Vec2 pivot = rectTransform->GetPivot();
    const float spriteRatio = native.x / native.y;
    const float rectRatio = rect.width / rect.height;
    // A relatively wider sprite keeps the width and loses height, and the pivot divides the spare
    // space. A 200 x 100 sprite in a 100 x 100 rectangle gets height 50 and, with pivot.y = 0.5,
    // moves up by 25.
    if (spriteRatio > rectRatio)
    {
        const float oldHeight = rect.height;
        rect.height = rect.width / spriteRatio;
        rect.y += (oldHeight - rect.height) * pivot.y;
    }
    else
    {
        const float oldWidth = rect.width;
        rect.width = rect.height * spriteRatio;
        rect.x += (oldWidth - rect.width) * pivot.x;
    }
    return rect;
}

void UIImage::Draw(UiDrawContext& context) const
{
    const Rect rect = DrawingRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f || m_Color.a <= 0.0f)
    {
        return;
    }
    switch (ImageType)
    {
    case Type::Sliced:
        // DrawSliced dereferences the sprite without a check, so this test has to come first.
        // Without a border one quad is enough.
        if (m_Sprite && !m_Sprite->GetBorder().IsZero())
        {
            DrawSliced(context, rect);
        }
        else
        {
            DrawSimple(context, rect);
        }
        break;
    case Type::Filled:
        DrawFilled(context, rect);
        break;
    case Type::Simple:
    default:
        DrawSimple(context, rect);
        break;
    }
}

void UIImage::DrawSimple(UiDrawContext& context, const Rect& rect) const
{
    const SpriteUv uv = UvOf(m_Sprite.get());
    const std::shared_ptr<Texture> none;
    context.DrawQuad(m_Sprite ? m_Sprite->GetTexture() : none, {rect.x, rect.y}, {rect.XMax(), rect.YMax()}, uv.U0,
                     uv.V0, uv.U1, uv.V1, m_Color);
}

void UIImage::DrawSliced(UiDrawContext& context, const Rect& rect) const
{
    const Sprite& sprite = *m_Sprite;
    const SpriteBorder& border = sprite.GetBorder();
    const float unit = UnitsPerPixel();
    float left = border.Left * unit, right = border.Right * unit, bottom = border.Bottom * unit, top = border.Top * unit;
    // Borders larger than the rectangle shrink together.
    if (left + right > rect.width && left + right > 0.0f)
    {
        // Only positions shrink; the texture coordinates keep the whole border, so corners are
        // squeezed, not cropped. Borders of 30 and 30 in a width of 40 become 20 each, which
        // leaves the middle column no width.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f)
    {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Texture* texture = sprite.GetTexture().get();
    // Borders are in pixels but coordinates are fractions of the whole texture, hence its size and
    // not the sprite's. The fallback of 1 prevents a division by zero.
    const float tw = texture != nullptr && texture->Width() > 0 ? static_cast<float>(texture->Width()) : 1.0f;
    const float th = texture != nullptr && texture->Height() > 0 ? static_cast<float>(texture->Height()) : 1.0f;
    const SpriteUv uv = UvOf(&sprite);
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    const float us[4] = {uv.U0, uv.U0 + border.Left / tw, uv.U1 - border.Right / tw, uv.U1};
    // Rows go upwards; v grows downwards in the texture.
    const float vs[4] = {uv.V1, uv.V1 - border.Bottom / th, uv.V0 + border.Top / th, uv.V0};

    Vertex2D vertices[16];
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            vertices[row * 4 + col] = {{xs[col], ys[row]}, {us[col], vs[row]}, m_Color};
        }
    }
    int indices[54];
    int count = 0;
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            // Skips cells without area. If no cell remains, count stays 0 and DrawTriangles
            // returns at once.
            if ((row == 1 && col == 1 && !FillCenter) || xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
            {
                continue;
            }
            // Vertices are numbered four to a row, so i0 + 4 lies directly above i0. The centre
            // cell has i0 = 5 and gives 5, 6, 10 and 5, 10, 9.
            const int i0 = row * 4 + col;
            const int quad[6] = {i0, i0 + 1, i0 + 5, i0, i0 + 5, i0 + 4};
            std::copy(quad, quad + 6, indices + count);
            count += 6;
        }
    }
    context.DrawTriangles(sprite.GetTexture(), vertices, 16, indices, count);
}

void UIImage::DrawFilled(UiDrawContext& context, const Rect& rect) const
{
    if (m_FillAmount <= 0.0f)
    {
        return;
    }
    const SpriteUv uv = UvOf(m_Sprite.get());
    const std::shared_ptr<Texture> none;
    const std::shared_ptr<Texture>& texture = m_Sprite ? m_Sprite->GetTexture() : none;
    // Normalised points of the rectangle to local positions and texture coordinates.
    auto vertexAt = [&](Vec2 n) {
        return Vertex2D{{rect.x + rect.width * n.x, rect.y + rect.height * n.y},
                        {uv.U0 + (uv.U1 - uv.U0) * n.x, uv.V1 + (uv.V0 - uv.V1) * n.y},
                        m_Color};
    };
    auto drawNormalised = [&](const std::vector<Vec2>& polygon) {
        if (polygon.size() < 3)
        {
            return;
        }
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        for (Vec2 n : polygon)
        {
            vertices.push_back(vertexAt(n));
        }
        // The fan around point 0 covers the polygon correctly only while it is convex. Five points
        // give 0 1 2, 0 2 3 and 0 3 4.
        for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        {
            indices.insert(indices.end(), {0, i, i + 1});
        }
        context.DrawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()));
    };

    const float amount = m_FillAmount;
    if (Fill == FillMethod::Horizontal || Fill == FillMethod::Vertical)
    {
        Vec2 min{0.0f, 0.0f};
        Vec2 max{1.0f, 1.0f};
        // Any origin other than 1 fills from the left or bottom. An amount of 0.25 from the right
        // sets min.x to 0.75; vertexAt derives position and texture coordinates from the same
        // point, so the picture is cropped, not squeezed.
        const bool fromEnd = FillOrigin == 1;
        if (Fill == FillMethod::Horizontal)
        {
            (fromEnd ? min.x : max.x) = fromEnd ? 1.0f - amount : amount;
        }
        else
        {
            (fromEnd ? min.y : max.y) = fromEnd ? 1.0f - amount : amount;
        }
        drawNormalised({min, {max.x, min.y}, max, {min.x, max.y}});
        return;
    }

    // Radial: the centre, the angle range the full fill covers (radians) and its start.
    Vec2 centre{0.5f, 0.5f};
    float span = 2.0f * PI;
    float base = 0.0f;
    // Wraps any origin into 0..3 to index the tables below: 5 becomes 1 and -1 becomes 3, where a
    // single % would stay negative.
    const int origin = ((FillOrigin % 4) + 4) % 4;
    if (Fill == FillMethod::Radial90)
    {
        static constexpr Vec2 CORNERS[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Each base lies along a side of the square, so a quarter turn counterclockwise from it
        // sweeps the interior: the upper-left corner runs from -90 degrees (down) to 0 (right).
        static constexpr float BASES[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = CORNERS[origin];
        span = 0.5f * PI;
        base = BASES[origin] * DEG;
    }
    else if (Fill == FillMethod::Radial180)
    {
        static constexpr Vec2 EDGES[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float BASES[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = EDGES[origin];
        span = PI;
        base = BASES[origin] * DEG;
    }
    else
    {
        // Starting directions: bottom, right, top, left.
        static constexpr float STARTS[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        // A clockwise range must end at the starting direction, so base moves back a full turn.
        // Origin 0 with amount 0.25 gives base = -450, then a0 = -180 and a1 = -90 degrees: the
        // lower-left quarter.
        base = STARTS[origin] * DEG - (FillClockwise ? span : 0.0f);
    }
    if (amount >= 1.0f)
    {
        drawNormalised({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        return;
    }
    const float sweep = span * amount;
    // Clockwise fills grow from the far end of the range towards its start.
    float a0 = FillClockwise ? base + span - sweep : base;
    const float a1 = a0 + sweep;
    // Sectors wider than half a turn are drawn in halves, each convex.
    while (a1 - a0 > PI)
    {
        // A sweep of 270 degrees draws 180 here and leaves 90 for the call after the loop.
        drawNormalised(SquareSector(centre, a0, a0 + PI));
        a0 += PI;
    }
    drawNormalised(SquareSector(centre, a0, a1));
}

void UIImage::ReadFields(FieldReader& fields)
{
    Graphic::ReadFields(fields);
    if (fields.Has("sprite"))
    {
        std::string name;
        fields.Read("sprite", name);
        m_Sprite = name.empty() ? nullptr : SpriteResolver::Resolve(name);
    }
    // The order of this list matters because ReadEnumField also accepts an index: 2 means Filled.
    // Reordering it would change what numeric fields load.
    ReadEnumField(fields, "type", ImageType, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    fields.Read("preserveAspect", PreserveAspect);
    fields.Read("fillCenter", FillCenter);
    ReadEnumField(fields, "fillMethod", Fill,
                  {{"Horizontal", FillMethod::Horizontal},
                   {"Vertical", FillMethod::Vertical},
                   {"Radial90", FillMethod::Radial90},
                   {"Radial180", FillMethod::Radial180},
                   {"Radial360", FillMethod::Radial360}});
    fields.Read("fillOrigin", FillOrigin);
    float amount = m_FillAmount;
    fields.Read("fillAmount", amount);
    SetFillAmount(amount);
    fields.Read("fillClockwise", FillClockwise);
    fields.Read("pixelsPerUnitMultiplier", PixelsPerUnitMultiplier);
}

} // namespace orbis
