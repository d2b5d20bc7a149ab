/*
 * Computes a recoloured copy of a sprite's texture on the CPU and puts it on the renderer.
 * CallUpdate takes the base sprite, GetSettings turns the fields into shift settings, and
 * ShiftedSprite asks ShiftedTexture for the picture, which runs ShiftColor on the pixels that are
 * not fully transparent. Finished textures are shared by all components through one process-wide
 * cache that holds weak pointers, so the sprites using a texture keep it alive. Changing a field
 * has no visible effect until CallUpdate runs again.
 */
#include "game/dress/PeakFxColorChange.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace vorta
{

namespace
{
constexpr float FULL_TURN = 360.0f;
constexpr float HUE_SECTOR = 60.0f;
constexpr int HUE_SECTORS = 6;
constexpr float CHANNEL_MAX = 255.0f;
// Where green and blue start on the hue circle, in sectors.
constexpr float GREEN_SECTOR = 2.0f;
constexpr float BLUE_SECTOR = 4.0f;
// The sawtooth of the second-largest channel repeats every two sectors.
constexpr float SECTOR_PERIOD = 2.0f;

// Floats are compared exactly, so hue shifts of 30 and 30.5 give two separate textures.
struct CacheKey
{
    // Serves as an address to compare and is not dereferenced, since the texture may be gone while
    // the entry remains.
    const orbis::Texture* Source;
    float AlphaCut;
    float Tolerance;
    float HueShift;
    float Saturation;
    float Value;
    bool operator<(const CacheKey& o) const
    {
        return std::tie(Source, AlphaCut, Tolerance, HueShift, Saturation, Value) <
               std::tie(o.Source, o.AlphaCut, o.Tolerance, o.HueShift, o.Saturation, o.Value);
    }
};

struct CacheEntry
{
    // The source is watched so that a new texture at the same address is not mistaken for it.
    std::weak_ptr<orbis::Texture> Source;
    // Weak, so the cache does not keep a picture in memory once the last sprite showing it is
    // released.
    std::weak_ptr<orbis::Texture> Shifted;
};

std::map<CacheKey, CacheEntry>& Cache()
{
    static std::map<CacheKey, CacheEntry> cache;
    return cache;
}

int g_ShiftedMade = 0;

// Clamping comes before the cast because a channel of 1.01 would round to 258 and wrap to 2 in a
// byte. Rounding instead of truncating lets an unchanged byte survive the trip through float.
std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * CHANNEL_MAX));
}
} // namespace

// Goes from RGB to hue, saturation and value, changes those and goes back. Orange (1, 0.5, 0) has
// hue 30; a shift of 120 makes it 150, which comes back as (0, 1, 0.5) when both factors are 1.
orbis::Color PeakFxColorChange::ShiftColor(orbis::Color color, const ColorShiftSettings& settings)
{
    const float maxChannel = std::max({color.r, color.g, color.b});
    const float minChannel = std::min({color.r, color.g, color.b});
    const float chroma = maxChannel - minChannel;
    float hue = 0.0f;
    // A grey has no chroma to divide by, so its hue stays 0.
    if (chroma > 0.0f)
    {
        // Adding six sectors before fmod keeps the hue positive when blue exceeds green: (1, 0,
        // 0.5) gives -0.5 + 6 = 5.5 sectors, or 330 degrees.
        if (maxChannel == color.r)
            hue = HUE_SECTOR * std::fmod((color.g - color.b) / chroma + HUE_SECTORS, HUE_SECTORS);
        else if (maxChannel == color.g)
            hue = HUE_SECTOR * ((color.b - color.r) / chroma + GREEN_SECTOR);
        else
            hue = HUE_SECTOR * ((color.r - color.g) / chroma + BLUE_SECTOR);
    }
    float saturation = maxChannel > 0.0f ? chroma / maxChannel : 0.0f;
    float value = maxChannel;
    // Computed before the tolerance test because the alpha cut also applies to pixels whose colour
    // is left alone.
    const float alpha = std::clamp(color.a * (1.0f - settings.AlphaCut), 0.0f, 1.0f);
    // With Tolerance 0.25 the limit is 0.75, so a pixel of saturation 0.6 keeps its colour.
    if (saturation < 1.0f - settings.Tolerance)
    {
        return color.WithAlpha(alpha);
    }
    hue = std::fmod(hue + settings.HueShift, FULL_TURN);
    // fmod keeps the sign of its first operand, so a negative shift can leave a negative hue: 30 -
    // 90 = -60 becomes 300.
    if (hue < 0.0f)
    {
        hue += FULL_TURN;
    }
    saturation = std::clamp(saturation * settings.Saturation, 0.0f, 1.0f);
    value = std::clamp(value * settings.Value, 0.0f, 1.0f);
    // Back from hue, saturation and value.
    const float c = value * saturation;
    const float h = hue / HUE_SECTOR;
    // Strength of the middle channel, rising and falling across each pair of sectors: at h = 2.5
    // it is c * (1 - |0.5 - 1|) = 0.5c.
    const float x = c * (1.0f - std::fabs(std::fmod(h, SECTOR_PERIOD) - 1.0f));
    const float m = value - c;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // The modulo matters when a tiny negative hue plus 360 rounds to exactly 360: h is then 6 and
    // must count as sector 0.
    switch (static_cast<int>(h) % HUE_SECTORS)
    {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    return {r + m, g + m, b + m, alpha};
}

std::shared_ptr<orbis::Texture> PeakFxColorChange::ShiftedTexture(const std::shared_ptr<orbis::Texture>& source,
                                                                  const ColorShiftSettings& settings)
{
    if (!source)
    {
        return nullptr;
    }
    auto& cache = Cache();
    const CacheKey key{source.get(), settings.AlphaCut, settings.Tolerance, settings.HueShift, settings.Saturation,
                       settings.Value};
    // A hit needs both the same living source and a shifted texture still in use; otherwise the
    // picture is computed again.
    if (auto it = cache.find(key); it != cache.end())
    {
        if (it->second.Source.lock() == source)
        {
            if (auto shifted = it->second.Shifted.lock())
            {
                return shifted;
            }
        }
    }
    // A failed read is not cached, so every later call tries again and logs again.
    std::optional<orbis::Image> image = source->ReadPixels();
    if (!image)
    {
        orbis::Log::Warning("PeakFxColorChange: the pixels of '" + source->Name() +
                            "' cannot be read; it is shown without the colour shift");
        return source;
    }
    for (int y = 0; y < image->Height(); ++y)
    {
        for (int x = 0; x < image->Width(); ++x)
        {
            const orbis::Rgba8 p = image->At(x, y);
            // The alpha is only multiplied, so such a pixel would stay invisible whatever its
            // colour.
            if (p.a == 0)
            {
                continue;
            }
            const orbis::Color shifted = ShiftColor(
                {p.r / CHANNEL_MAX, p.g / CHANNEL_MAX, p.b / CHANNEL_MAX, p.a / CHANNEL_MAX}, settings);
            image->Set(x, y, {ToByte(shifted.r), ToByte(shifted.g), ToByte(shifted.b), ToByte(shifted.a)});
        }
    }
    auto shifted = orbis::Texture::FromImage(std::move(*image), source->Name() + " (colour shift)");
    if (!shifted)
    {
        return source;
    }
    // Keeps the copy sampled in the same way as the source when it is scaled.
    shifted->SetFilter(source->GetFilter());
    ++g_ShiftedMade;
    std::erase_if(cache, [](const auto& item) { return item.second.Shifted.expired(); });
    // Assignment also replaces an entry left under a reused address whose old shifted texture is
    // still in use.
    cache[key] = CacheEntry{source, shifted};
    return shifted;
}

std::shared_ptr<orbis::Sprite> PeakFxColorChange::ShiftedSprite(const std::shared_ptr<orbis::Sprite>& source,
                                                                const ColorShiftSettings& settings)
{
    if (!source)
    {
        return nullptr;
    }
    std::shared_ptr<orbis::Texture> texture = ShiftedTexture(source->GetTexture(), settings);
    // Covers an unreadable texture, a failed copy and a sprite without a texture; the original
    // sprite then serves unchanged.
    if (texture == source->GetTexture())
    {
        return source;
    }
    // A new sprite object is made on each call; only the texture beneath it is shared.
    return std::make_shared<orbis::Sprite>(texture, source->GetRegion(), source->GetPivot(), source->GetPixelsPerUnit(),
                                           source->GetBorder(), source->GetName());
}

int PeakFxColorChange::ShiftedTexturesMade() { return g_ShiftedMade; }

ColorShiftSettings PeakFxColorChange::GetSettings() const
{
    // Values are matched by position, so their order must follow the struct's fields. An Alpha of
    // 0.25 becomes a cut of 0.75.
    return ColorShiftSettings{1.0f - Alpha, Tolerance, HueShift, Saturation, ValueBrightness};
}

void PeakFxColorChange::CallUpdate()
{
    orbis::SpriteRenderer* renderer = CurrentSpriteRenderer.Get();
    if (renderer == nullptr)
    {
        return;
    }
    // Taken once and then kept. If other code gives the renderer a new sprite, the next update
    // still starts from this one unless DefaultMaterial is changed too.
    if (!DefaultMaterial)
    {
        DefaultMaterial = renderer->GetSprite();
    }
    // A renderer without a sprite leaves the base empty, so a later call can still pick one up.
    if (!DefaultMaterial)
    {
        return;
    }
    renderer->SetSprite(ShiftedSprite(DefaultMaterial, GetSettings()));
}

void PeakFxColorChange::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("CurrentSpriteRenderer", CurrentSpriteRenderer);
    fields.Read("Alpha", Alpha);
    fields.Read("Tolerance", Tolerance);
    fields.Read("HueShift", HueShift);
    fields.Read("Saturation", Saturation);
    fields.Read("ValueBrightness", ValueBrightness);
}

void PeakFxColorChange::Awake() { CallUpdate(); }

} // namespace vorta
