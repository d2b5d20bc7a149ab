/*
 * Wraps an SDL renderer and collects triangles into batches before they reach it. DrawTriangles
 * fetches the SDL texture, cuts the geometry to the clip on the CPU and adds it to the batcher,
 * which hands finished batches back through Submit. Operations that change the target, clear,
 * copy, read back or present flush first, so that earlier draws land before them. The clip lives
 * in m_Clip and is applied to the vertices, while SDL's own clip rectangle is kept off.
 */
#include "engine/render/RenderDevice.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace orbis
{

// Takes over the renderer, which the destructor destroys. The batcher's callback captures this, so
// the device must stay at one address for its whole life.
RenderDevice::RenderDevice(SDL_Renderer* renderer)
    : m_Renderer(renderer),
      m_Batcher([this](SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
          Submit(texture, vertices, indices);
      })
{
    SDL_RendererInfo info{};
    if (m_Renderer != nullptr && SDL_GetRendererInfo(m_Renderer, &info) == 0 && info.name != nullptr)
    {
        m_DriverName = info.name;
    }
}

RenderDevice::~RenderDevice()
{
    if (m_Renderer != nullptr)
    {
        // Textures go first: SDL_DestroyRenderer frees the SDL textures made with the renderer,
        // and releasing them afterwards would use dead pointers.
        Texture::ReleaseAll(m_Renderer);
        SDL_DestroyRenderer(m_Renderer);
    }
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool preferSoftware, bool vsync)
{
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (!preferSoftware)
    {
        // With index -1 SDL picks the driver itself and looks at this hint, so it has to be set
        // before the renderer is created.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag);
        if (renderer == nullptr)
        {
            Log::Warning(std::string("Render: the OpenGL renderer could not be created (") + SDL_GetError() +
                         "); falling back to the software renderer");
        }
    }
    if (renderer == nullptr)
    {
        // Replaces the "opengl" hint, which may still be set from the attempt above. This branch
        // also runs directly when software rendering is preferred.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr)
    {
        Log::Error(std::string("Render: no renderer could be created: ") + SDL_GetError());
        return nullptr;
    }
    auto device = std::make_unique<RenderDevice>(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return device;
}

bool RenderDevice::SetTarget(Texture* target)
{
    // Queued triangles belong to the old target and must be drawn before the switch. A failure
    // below leaves m_Target and m_Clip as they were.
    Flush();
    SDL_Texture* sdl = nullptr;
    if (target != nullptr)
    {
        if (!target->IsRenderTarget())
        {
            Log::Error("Render: '" + target->Name() + "' is not a render target");
            return false;
        }
        sdl = target->Acquire(m_Renderer);
        if (sdl == nullptr)
        {
            return false;
        }
    }
    if (SDL_SetRenderTarget(m_Renderer, sdl) != 0)
    {
        Log::Error(std::string("Render: cannot draw into '") + (target ? target->Name() : "the window") +
                   "': " + SDL_GetError());
        return false;
    }
    m_Target = target;
    // A clip is in pixels of the target it was set for, so it means nothing on the new one and has
    // to be set again.
    m_Clip.reset();
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    return true;
}

int RenderDevice::TargetWidth() const
{
    if (m_Target != nullptr)
    {
        return m_Target->Width();
    }
    int w = 0, h = 0;
    GetOutputSize(w, h);
    return w;
}

int RenderDevice::TargetHeight() const
{
    if (m_Target != nullptr)
    {
        return m_Target->Height();
    }
    int w = 0, h = 0;
    GetOutputSize(w, h);
    return h;
}

void RenderDevice::GetOutputSize(int& width, int& height) const
{
    if (SDL_GetRendererOutputSize(m_Renderer, &width, &height) != 0)
    {
        // A failed query counts as 0 x 0, which ReadPixels turns into a logged error.
        width = height = 0;
    }
}

namespace
{
Uint8 ToByte(float v)
{
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}
} // namespace

void RenderDevice::Clear(Color color)
{
    // Triangles queued earlier would otherwise be submitted after the clear and show up on top of
    // it.
    Flush();
    // The clear covers the whole target; the clip is restored afterwards.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(m_Renderer);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

void RenderDevice::SetClip(std::optional<SDL_Rect> clip)
{
    // Clipping cuts the triangles themselves (AppendClipped), so a clip change needs no new batch.
    m_Clip = clip;
}

namespace
{
// A triangle corner while it is cut: position, texture coordinate and colour, all interpolated.
struct ClipVertex
{
    // Colours keep their 0..255 scale but as floats, so up to four cuts in a row do not each add a
    // rounding error.
    float X, Y, U, V, R, G, B, A;
};

ClipVertex ToClip(const SDL_Vertex& v)
{
    return {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y, static_cast<float>(v.color.r),
            static_cast<float>(v.color.g), static_cast<float>(v.color.b), static_cast<float>(v.color.a)};
}

SDL_Vertex FromClip(const ClipVertex& v)
{
    const auto byte = [](float c) { return static_cast<Uint8>(c < 0.0f ? 0.0f : (c > 255.0f ? 255.0f : c + 0.5f)); };
    return SDL_Vertex{{v.X, v.Y}, SDL_Color{byte(v.R), byte(v.G), byte(v.B), byte(v.A)}, {v.U, v.V}};
}

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t)
{
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.U + (b.U - a.U) * t, a.V + (b.V - a.V) * t,
            a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// Keeps the part of a convex polygon on the inner side of one clip edge (Sutherland-Hodgman).
// side(v) is positive inside, zero on the edge.
template <class Side>
int ClipAgainst(const ClipVertex* in, int count, ClipVertex* out, Side side)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        const ClipVertex& a = in[i];
        // The modulo joins the last corner to the first and so closes the polygon; with a count of
        // 0 the loop does not run.
        const ClipVertex& b = in[(i + 1) % count];
        const float da = side(a);
        const float db = side(b);
        if (da >= 0.0f)
        {
            out[n++] = a;
        }
        if ((da >= 0.0f) != (db >= 0.0f))
        {
            // The edge crosses the border here: da = 3 and db = -1 give t = 0.75. One distance is
            // negative and the other is not, so the divisor cannot be zero.
            out[n++] = Lerp(a, b, da / (da - db));
        }
    }
    return n;
}
} // namespace

bool RenderDevice::AllInsideClip(const SDL_Vertex* vertices, int vertexCount) const
{
    // Reads m_Clip without testing it, so callers must make sure a clip is set. Points on the
    // border count as inside, and since the rectangle is convex, corners inside mean whole
    // triangles inside.
    const float x0 = static_cast<float>(m_Clip->x);
    const float y0 = static_cast<float>(m_Clip->y);
    const float x1 = x0 + static_cast<float>(m_Clip->w);
    const float y1 = y0 + static_cast<float>(m_Clip->h);
    for (int i = 0; i < vertexCount; ++i)
    {
        const SDL_FPoint& p = vertices[i].position;
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1)
        {
            return false;
        }
    }
    return true;
}

void RenderDevice::CutToClip(const SDL_Vertex* vertices, const int* indices, int indexCount)
{
    m_ClippedVertices.clear();
    m_ClippedIndices.clear();
    // A triangle cut by four edges has at most 7 corners.
    constexpr int MAX_CORNERS = 8;
    const float x0 = static_cast<float>(m_Clip->x);
    const float y0 = static_cast<float>(m_Clip->y);
    const float x1 = x0 + static_cast<float>(m_Clip->w);
    const float y1 = y0 + static_cast<float>(m_Clip->h);
    ClipVertex a[MAX_CORNERS];
    ClipVertex b[MAX_CORNERS];
    for (int t = 0; t + 2 < indexCount; t += 3)
    {
        a[0] = ToClip(vertices[indices[t]]);
        a[1] = ToClip(vertices[indices[t + 1]]);
        a[2] = ToClip(vertices[indices[t + 2]]);
        // The buffers swap roles at each edge (left, right, top, bottom), so after four passes the
        // result is back in a. For the triangle (0,0), (10,0), (0,10) and a right edge at 5, the
        // second pass gives (0,0), (5,0), (5,5), (0,10).
        int n = ClipAgainst(a, 3, b, [x0](const ClipVertex& v) { return v.X - x0; });
        n = ClipAgainst(b, n, a, [x1](const ClipVertex& v) { return x1 - v.X; });
        n = ClipAgainst(a, n, b, [y0](const ClipVertex& v) { return v.Y - y0; });
        n = ClipAgainst(b, n, a, [y1](const ClipVertex& v) { return y1 - v.Y; });
        // Fewer than three corners means the triangle lies outside the clip.
        if (n < 3)
        {
            continue;
        }
        // Indices count from the start of m_ClippedVertices, which also holds the pieces of
        // earlier triangles in this call.
        const int base = static_cast<int>(m_ClippedVertices.size());
        for (int i = 0; i < n; ++i)
        {
            m_ClippedVertices.push_back(FromClip(a[i]));
        }
        // The cut polygon is still convex, so a fan from its first corner covers it: five corners
        // give (0,1,2), (0,2,3) and (0,3,4).
        for (int i = 1; i + 1 < n; ++i)
        {
            m_ClippedIndices.push_back(base);
            m_ClippedIndices.push_back(base + i);
            m_ClippedIndices.push_back(base + i + 1);
        }
    }
}

void RenderDevice::DrawTriangles(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0)
    {
        return;
    }
    if (m_Clip && (m_Clip->w <= 0 || m_Clip->h <= 0))
    {
        // Clipped away entirely (SDL reads an empty clip rectangle as no clip at all).
        return;
    }
    SDL_Texture* sdl = nullptr;
    if (texture != nullptr)
    {
        sdl = texture->Acquire(m_Renderer);
        // A null SDL texture means plain colour further on, so drawing without the texture would
        // show a solid shape in place of the picture.
        if (sdl == nullptr)
        {
            return;
        }
    }
    // Geometry wholly inside skips the cutting and goes to the batcher unchanged.
    if (m_Clip && !AllInsideClip(vertices, vertexCount))
    {
        CutToClip(vertices, indices, indexCount);
        m_Batcher.Add(sdl, m_ClippedVertices.data(), static_cast<int>(m_ClippedVertices.size()),
                      m_ClippedIndices.data(), static_cast<int>(m_ClippedIndices.size()));
        return;
    }
    m_Batcher.Add(sdl, vertices, vertexCount, indices, indexCount);
}

void RenderDevice::Flush() { m_Batcher.Flush(); }

void RenderDevice::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices)
{
    SDL_RenderGeometry(m_Renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // Counts submitted batches, not calls to DrawTriangles.
    ++m_DrawCalls;
    if (m_Recording)
    {
        // Vertices and indices are copied, but the texture is only a pointer and may be dead once
        // that texture is released.
        m_Recorded.push_back({texture, vertices, indices});
    }
}

void RenderDevice::SetRecording(bool record)
{
    // Draws already queued are submitted under the old setting. The list is emptied on switching
    // off as well as on, so read the recording before stopping it.
    Flush();
    m_Recording = record;
    m_Recorded.clear();
}

bool RenderDevice::ReadPixels(Image& out)
{
    // Queued triangles have to reach the target first, or they would be absent from the picture.
    Flush();
    const int w = TargetWidth();
    const int h = TargetHeight();
    if (w <= 0 || h <= 0)
    {
        Log::Error("Render: nothing to read back (the target has no pixels)");
        return false;
    }
    Image image(w, h);
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, which is the layout Image
    // uses.
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Pitch()) != 0)
    {
        Log::Error(std::string("Render: cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    // Assigned only after success, so a failed read leaves the caller's image untouched.
    out = std::move(image);
    return true;
}

void RenderDevice::CopyWhole(Texture& texture) { Copy(texture, nullptr); }

void RenderDevice::CopyInto(Texture& texture, const SDL_Rect& into) { Copy(texture, &into); }

void RenderDevice::Copy(Texture& texture, const SDL_Rect* into)
{
    Flush();
    SDL_Texture* sdl = texture.Acquire(m_Renderer);
    if (sdl == nullptr)
    {
        return;
    }
    // The copy ignores m_Clip; a null into stretches the texture over the whole target.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(sdl, &previous);
    // Without blending, the texture's pixels replace the target's, alpha included. The old mode is
    // put back because later draws with this texture rely on it.
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_Renderer, sdl, nullptr, into);
    SDL_SetTextureBlendMode(sdl, previous);
}

void RenderDevice::Present()
{
    Flush();
    SDL_RenderPresent(m_Renderer);
    // The count covers one frame, including the batch flushed just above, and is gone after this
    // call.
    m_DrawCalls = 0;
}

} // namespace orbis
