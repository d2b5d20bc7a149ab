// A region of a texture drawn as a picture in the world: pivot, pixels per unit and 9-slice border.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

namespace orbis
{

// 9-slice border in pixels of the sprite's region, measured inwards from each edge.
struct SpriteBorder
{
    float Left = 0.0f;
    float Bottom = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    constexpr bool IsZero() const { return Left == 0.0f && Bottom == 0.0f && Right == 0.0f && Top == 0.0f; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A sprite shares its texture with other sprites (an atlas). Sizes in world units are the region's pixels
// divided by PixelsPerUnit. The region is given in texture pixels from the texture's top-left corner;
// the pivot is normalised from the region's lower-left corner ((0.5, 0.5) is the centre).
class Sprite final
{
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    Sprite(std::shared_ptr<Texture> texture, Rect region, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT, SpriteBorder border = {}, std::string name = {});

    // The whole texture as one sprite, pivot in the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
    // Loads a picture file and, when it exists, its settings file beside it: "tile_face.png" reads
    // "tile_face.sprite.json" = { "pivot": [x, y], "border": [left, bottom, right, top],
    // "pixelsPerUnit": 100, "region": [x, y, width, height] }. Any field may be left out. nullptr with a
    // log line when the picture cannot be read; a broken settings file is logged and ignored.
    static std::shared_ptr<Sprite> LoadFile(const std::string& path);
    // The settings file that belongs to a picture file ("a/b.png" -> "a/b.sprite.json").
    static std::string SettingsPathFor(const std::string& picturePath);

    const std::string& GetName() const { return m_Name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    // Region of the texture in pixels (top-left origin).
    const Rect& GetRegion() const { return m_Region; }
    Vec2 GetPivot() const { return m_Pivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    const SpriteBorder& GetBorder() const { return m_Border; }
    // Size of the region in pixels.
    Vec2 GetPixelSize() const { return {m_Region.width, m_Region.height}; }
    // Size in world units.
    Vec2 GetSize() const { return {m_Region.width / m_PixelsPerUnit, m_Region.height / m_PixelsPerUnit}; }
    // Texture coordinates (0..1) of the region: u0/v0 at the region's left/top edge.
    float U0() const;
    float V0() const;
    float U1() const;
    float V1() const;

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_Region;
    Vec2 m_Pivot;
    float m_PixelsPerUnit;
    SpriteBorder m_Border;
    std::string m_Name;
};

} // namespace orbis
