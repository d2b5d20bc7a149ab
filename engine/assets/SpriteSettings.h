// How a picture from a bundle is cut and placed as a sprite, read from its "<name>.sprite.json".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"

namespace orbis
{

// The settings file form (the same as a loose sprite file's):
//   { "pivot": [x, y], "border": [left, bottom, right, top], "pixelsPerUnit": 100,
//     "region": [x, y, width, height] }
// Any field may be left out. The pivot is a fraction of the size from the lower-left corner; border
// and region are in pixels, the region from the picture's top-left corner.
struct SpriteSettings
{
    Vec2 Pivot{0.5f, 0.5f};
    SpriteBorder Border;
    float PixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT;
    // The whole picture when none.
    std::optional<Rect> Region;

    // Reads the settings text. Fields missing keep their defaults; broken fields too, and the
    // problems are described in warning (empty when the text was clean).
    static SpriteSettings Parse(const std::string& json, std::string& warning);
    // A sprite of the texture with these settings; a region outside the texture is replaced by the
    // whole texture and described in warning.
    std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, std::string name, std::string& warning) const;
    // The same for a picture that occupies area of the texture (its place on an atlas page): the
    // region is read inside that area, and a region outside it is replaced by the whole area.
    std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, const Rect& area, std::string name,
                                       std::string& warning) const;
};

} // namespace orbis
