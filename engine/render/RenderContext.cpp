/*
 * Turns sprites, nine-slice sprites, quads and rectangles given in view space into coloured,
 * textured triangles in target pixels. The shape methods build vertices and indices and pass them
 * to Emit, which maps positions, converts tints to bytes and forwards the result to the device.
 * Clips are kept as a stack of target-pixel rectangles; a push or pop sends the new top to the
 * device, which does the cutting. The context holds a bare pointer to the device, so the device
 * has to outlive it.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace orbis
{

namespace
{
Uint8 ToByte(float v)
{
    // Clamping comes first because converting an out-of-range float to Uint8 is undefined; adding
    // 0.5 rounds to nearest, so 0.5 becomes 128.
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

// Two triangles sharing the diagonal from corner 0 to corner 2; this works only when the four
// corners are listed in order around the quad.
constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
} // namespace

RenderContext::RenderContext(RenderDevice& device, const Camera* camera, const Transform::Affine& viewToTarget,
                             int targetWidth, int targetHeight)
    : m_Device(&device), m_Camera(camera), m_ViewToTarget(viewToTarget), m_TargetWidth(targetWidth),
      m_TargetHeight(targetHeight)
{
    // The root of the determinant is the length scale. The y flip makes the determinant negative,
    // hence fabs: a = 100 and d = -100 give -10000, so 100 pixels per unit.
    m_PixelsPerUnit = std::sqrt(std::fabs(viewToTarget.a * viewToTarget.d - viewToTarget.b * viewToTarget.c));
    // The visible view rectangle: the target's corners mapped back.
    Transform::Affine inverse = viewToTarget.Inverse();
    // Target y runs down while view y runs up, so p0 is the upper-left corner; min and fabs turn
    // the pair into a lower-left origin with a positive size.
    Vec3 p0 = inverse.Apply({0.0f, 0.0f, 0.0f});
    Vec3 p1 = inverse.Apply({static_cast<float>(targetWidth), static_cast<float>(targetHeight), 0.0f});
    m_Visible = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    // A clip left on the device by an earlier pass would still cut this one, while m_Clips starts
    // out empty.
    m_Device->SetClip(std::nullopt);
}

Vec2 RenderContext::ToTarget(Vec2 view) const
{
    Vec3 p = m_ViewToTarget.Apply({view.x, view.y, 0.0f});
    return {p.x, p.y};
}

void RenderContext::Emit(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount)
{
    // The scratch buffer is a member so that its capacity is reused from draw to draw.
    m_Scratch.resize(static_cast<std::size_t>(vertexCount));
    const Transform::Affine& m = m_ViewToTarget;
    // Premultiplied pictures fade by scaling their colour too.
    const bool premultiplied = texture != nullptr && texture->IsPremultiplied();
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vertex2D& v = vertices[i];
        SDL_Vertex& out = m_Scratch[static_cast<std::size_t>(i)];
        out.position.x = m.a * v.Position.x + m.c * v.Position.y + m.tx;
        out.position.y = m.b * v.Position.x + m.d * v.Position.y + m.ty;
        out.tex_coord.x = v.Uv.x;
        out.tex_coord.y = v.Uv.y;
        // With a white tint at alpha 0.5, a premultiplied texture gets colour 128 and alpha 128, a
        // straight one colour 255 and alpha 128. Without the scaling, a fading premultiplied
        // picture would stay too bright.
        const float k = premultiplied ? v.Tint.a : 1.0f;
        out.color = SDL_Color{ToByte(v.Tint.r * k), ToByte(v.Tint.g * k), ToByte(v.Tint.b * k), ToByte(v.Tint.a)};
    }
    m_Device->DrawTriangles(texture, m_Scratch.data(), vertexCount, indices, indexCount);
}

void RenderContext::DrawTriangles(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                                  int indexCount)
{
    Emit(texture, vertices, vertexCount, indices, indexCount);
}

void RenderContext::DrawQuad(Texture* texture, const Vec2 corners[4], float u0, float v0, float u1, float v1, Color tint)
{
    if (tint.a <= 0.0f)
    {
        return;
    }
    // v grows downwards, so the lower corners take v1 and the upper ones v0.
    const Vertex2D vertices[4] = {
        {corners[0], {u0, v1}, tint},
        {corners[1], {u1, v1}, tint},
        {corners[2], {u1, v0}, tint},
        {corners[3], {u0, v0}, tint},
    };
    Emit(texture, vertices, 4, QUAD_INDICES, 6);
}

void RenderContext::DrawSprite(const Sprite& sprite, const Transform::Affine& model, Color tint, bool flipX, bool flipY)
{
    if (tint.a <= 0.0f)
    {
        return;
    }
    const Vec2 size = sprite.GetSize();
    const Vec2 pivot = sprite.GetPivot();
    // Local space has the pivot at the origin: a 2 x 1 sprite with pivot (0.5, 0.5) spans x -1 to
    // 1 and y -0.5 to 0.5. With pivot x at 0, flipX moves the span 0..2 to -2..0.
    const float x0 = -pivot.x * size.x;
    const float y0 = -pivot.y * size.y;
    // A flip mirrors the quad about the pivot; the texture coordinates stay with their corners.
    const float fx = flipX ? -1.0f : 1.0f;
    const float fy = flipY ? -1.0f : 1.0f;
    const float u0 = sprite.U0(), u1 = sprite.U1(), v0 = sprite.V0(), v1 = sprite.V1();
    const Vertex2D vertices[4] = {
        {model.Apply({fx * x0, fy * y0, 0.0f}).XY(), {u0, v1}, tint},
        {model.Apply({fx * (x0 + size.x), fy * y0, 0.0f}).XY(), {u1, v1}, tint},
        {model.Apply({fx * (x0 + size.x), fy * (y0 + size.y), 0.0f}).XY(), {u1, v0}, tint},
        {model.Apply({fx * x0, fy * (y0 + size.y), 0.0f}).XY(), {u0, v0}, tint},
    };
    Emit(sprite.GetTexture().get(), vertices, 4, QUAD_INDICES, 6);
}

void RenderContext::DrawSlicedSprite(const Sprite& sprite, const Transform::Affine& model, Vec2 size, Color tint,
                                     bool flipX, bool flipY)
{
    if (tint.a <= 0.0f || size.x == 0.0f || size.y == 0.0f)
    {
        return;
    }
    const SpriteBorder& border = sprite.GetBorder();
    const float ppu = sprite.GetPixelsPerUnit();
    const Texture* texture = sprite.GetTexture().get();
    // The divisor 1 only stands in when there is no texture, where the coordinates have no effect.
    const float tw = texture != nullptr ? static_cast<float>(texture->Width()) : 1.0f;
    const float th = texture != nullptr ? static_cast<float>(texture->Height()) : 1.0f;
    // The sign of size is dropped, so a negative size does not mirror the sprite; only flipX and
    // flipY do.
    const float w = std::fabs(size.x);
    const float h = std::fabs(size.y);
    float left = border.Left / ppu, right = border.Right / ppu, bottom = border.Bottom / ppu, top = border.Top / ppu;
    // Borders wider than the drawn size shrink together.
    if (left + right > w && left + right > 0.0f)
    {
        // Borders are in local units here. With left and right both 0.5 and a width of 0.6, k is
        // 0.6 and each becomes 0.3, leaving no room for the middle column.
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0.0f)
    {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Vec2 pivot = sprite.GetPivot();
    const float ox = -pivot.x * w;
    const float oy = -pivot.y * h;
    const float xs[4] = {ox, ox + left, ox + w - right, ox + w};
    const float ys[4] = {oy, oy + bottom, oy + h - top, oy + h};
    const float u0 = sprite.U0(), u1 = sprite.U1(), v0 = sprite.V0(), v1 = sprite.V1();
    // The texture cuts use the unshrunk border in pixels, so a squeezed border still shows its
    // whole picture.
    const float us[4] = {u0, u0 + border.Left / tw, u1 - border.Right / tw, u1};
    // Rows go upwards; v grows downwards in the texture.
    const float vs[4] = {v1, v1 - border.Bottom / th, v0 + border.Top / th, v0};

    Vertex2D vertices[16];
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            const float lx = flipX ? -xs[col] : xs[col];
            const float ly = flipY ? -ys[row] : ys[row];
            const Vec3 p = model.Apply({lx, ly, 0.0f});
            vertices[row * 4 + col] = {p.XY(), {us[col], vs[row]}, tint};
        }
    }
    // Nine cells of two triangles need at most 9 * 6 = 54 indices; n counts those really written.
    int indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            // Cells without area, such as those of a missing border, are left out. The test uses
            // the unflipped edges, which run in ascending order whatever the flips.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
            {
                continue;
            }
            // Corners of the cell in the 4 x 4 grid, counter-clockwise from the lower left: row 1,
            // column 1 gives 5, 6, 10, 9.
            const int i0 = row * 4 + col;
            const int i1 = i0 + 1;
            const int i2 = i0 + 5;
            const int i3 = i0 + 4;
            indices[n++] = i0;
            indices[n++] = i1;
            indices[n++] = i2;
            indices[n++] = i0;
            indices[n++] = i2;
            indices[n++] = i3;
        }
    }
    Emit(sprite.GetTexture().get(), vertices, 16, indices, n);
}

void RenderContext::FillRect(const Transform::Affine& model, const Rect& local, Color color)
{
    const Vec2 corners[4] = {
        model.Apply({local.x, local.y, 0.0f}).XY(),
        model.Apply({local.XMax(), local.y, 0.0f}).XY(),
        model.Apply({local.XMax(), local.YMax(), 0.0f}).XY(),
        model.Apply({local.x, local.YMax(), 0.0f}).XY(),
    };
    DrawQuad(nullptr, corners, 0.0f, 0.0f, 1.0f, 1.0f, color);
}

void RenderContext::PushClip(const Rect& viewRect)
{
    const Vec2 a = ToTarget({viewRect.x, viewRect.y});
    const Vec2 b = ToTarget({viewRect.XMax(), viewRect.YMax()});
    // Edges, not sizes, are rounded, so rectangles that share an edge meet on the same pixel. Min
    // and max undo the y flip: in a 600-pixel-high overlay, view y 100..200 becomes target y
    // 400..500.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!m_Clips.empty())
    {
        // Each stack entry is already cut to those below it, so the top one is enough. An outer
        // span 0..100 and a new one 50..150 leave 50..100; spans that do not meet get size 0, for
        // which the device draws nothing.
        const SDL_Rect& outer = m_Clips.back();
        const int ix0 = std::max(clip.x, outer.x);
        const int iy0 = std::max(clip.y, outer.y);
        const int ix1 = std::min(clip.x + clip.w, outer.x + outer.w);
        const int iy1 = std::min(clip.y + clip.h, outer.y + outer.h);
        clip = {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
    }
    m_Clips.push_back(clip);
    m_Device->SetClip(clip);
}

void RenderContext::PopClip()
{
    // A surplus pop does nothing; popping the last clip lifts the limit altogether.
    if (m_Clips.empty())
    {
        return;
    }
    m_Clips.pop_back();
    m_Device->SetClip(m_Clips.empty() ? std::nullopt : std::optional<SDL_Rect>(m_Clips.back()));
}

std::optional<SDL_Rect> RenderContext::CurrentClip() const
{
    return m_Clips.empty() ? std::nullopt : std::optional<SDL_Rect>(m_Clips.back());
}

} // namespace orbis
