/*
 * Passes UI triangles on to a render context or a recording list, whichever the constructor was
 * given. DrawQuad builds two triangles and hands them to DrawTriangles, which transforms and tints
 * a scratch copy and, for grey drawing, swaps in a grey texture. Those textures sit in one cache
 * shared by all contexts.
 */
#include "engine/ui/UiDrawContext.h"

#include <map>

#include "engine/render/Texture.h"

namespace orbis
{

namespace
{
// Luminance weights (Rec. 601), as the grey UI material uses.
constexpr float LUMA_R = 0.299f;
constexpr float LUMA_G = 0.587f;
constexpr float LUMA_B = 0.114f;

// The weak Source does not keep the original alive and reveals when it is gone. An empty Grey
// records that no copy could be made.
struct GreyEntry
{
    std::weak_ptr<Texture> Source;
    std::shared_ptr<Texture> Grey;
};

std::map<const Texture*, GreyEntry>& GreyCache()
{
    static std::map<const Texture*, GreyEntry> cache;
    return cache;
}
} // namespace

UiDrawContext::UiDrawContext(RenderContext& context, const Transform::Affine& model, Color tint, bool grey)
    : m_Context(&context), m_Model(model), m_Tint(tint), m_Grey(grey)
{
}

UiDrawContext::UiDrawContext(std::vector<Recorded>& record, const Transform::Affine& model, Color tint, bool grey)
    : m_Record(&record), m_Model(model), m_Tint(tint), m_Grey(grey)
{
}

Color UiDrawContext::GreyTint(Color tint)
{
    // The weights add up to 1, so white stays white, while pure red becomes 0.299 in each channel.
    const float l = tint.r * LUMA_R + tint.g * LUMA_G + tint.b * LUMA_B;
    return {l, l, l, tint.a};
}

std::shared_ptr<Texture> UiDrawContext::GreyTextureOf(const std::shared_ptr<Texture>& texture)
{
    if (!texture || texture->IsRenderTarget())
    {
        return texture;
    }
    auto& cache = GreyCache();
    // Drop the copies of textures that are gone (their address may be reused).
    for (auto it = cache.begin(); it != cache.end();)
    {
        it = it->second.Source.expired() ? cache.erase(it) : std::next(it);
    }
    // The key is a bare address, so this lookup must follow the purge; otherwise a new texture at
    // a reused address could get another picture's copy.
    auto found = cache.find(texture.get());
    if (found != cache.end())
    {
        // A failed copy is remembered too, so it is not attempted again on each draw.
        return found->second.Grey ? found->second.Grey : texture;
    }
    std::shared_ptr<Texture> grey = texture->MakeGreyscaleCopy();
    cache[texture.get()] = GreyEntry{texture, grey};
    return grey ? grey : texture;
}

void UiDrawContext::DrawTriangles(const std::shared_ptr<Texture>& texture, const Vertex2D* vertices, int vertexCount,
                                  const int* indices, int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0)
    {
        return;
    }
    m_Scratch.assign(vertices, vertices + vertexCount);
    for (Vertex2D& v : m_Scratch)
    {
        const Vec3 p = m_Model.Apply(Vec3{v.Position.x, v.Position.y, 0.0f});
        v.Position = {p.x, p.y};
        // The tints are multiplied before GreyTint, so a coloured context tint also ends up grey.
        v.Tint = v.Tint * m_Tint;
        if (m_Grey)
        {
            v.Tint = GreyTint(v.Tint);
        }
    }
    const std::shared_ptr<Texture> used = m_Grey ? GreyTextureOf(texture) : texture;
    if (m_Record != nullptr)
    {
        m_Record->push_back(Recorded{used.get(), m_Scratch, std::vector<int>(indices, indices + indexCount)});
        return;
    }
    m_Context->DrawTriangles(used.get(), m_Scratch.data(), vertexCount, indices, indexCount);
}

void UiDrawContext::DrawQuad(const std::shared_ptr<Texture>& texture, Vec2 min, Vec2 max, float u0, float v0, float u1,
                             float v1, Color tint)
{
    const Vertex2D quad[4] = {
        {{min.x, min.y}, {u0, v1}, tint},
        {{max.x, min.y}, {u1, v1}, tint},
        {{max.x, max.y}, {u1, v0}, tint},
        {{min.x, max.y}, {u0, v0}, tint},
    };
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, quad, 4, INDICES, 6);
}

} // namespace orbis
