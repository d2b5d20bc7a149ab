// Tints a sprite through the colour-shift look: hue turn, saturation, value, alpha, with a tolerance.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orbis
{
class Sprite;
class SpriteRenderer;
class Texture;
} // namespace orbis

namespace vorta
{

// The five values of the colour shift, as the look's properties take them.
struct ColorShiftSettings
{
    // "_Alpha": how much is taken away (0 keeps the picture's alpha, 1 makes it invisible).
    float AlphaCut = 0.0f;
    // "_Tolerance": pixels whose saturation is at least 1 - Tolerance are shifted (1: every pixel;
    // lower values leave greys and pale colours alone).
    float Tolerance = 1.0f;
    // "_HueShift": degrees the hue turns by; 0 and 360 leave it.
    float HueShift = 360.0f;
    // "_Sat", "_Val": factors of the saturation and the value (brightness), results kept in 0..1.
    float Saturation = 1.0f;
    float Value = 1.0f;

    bool operator==(const ColorShiftSettings&) const = default;
};

// SDL's renderer has no shaders, so the shifted picture is computed on the CPU once per distinct
// setting and source picture, cached, and shown in place of the original. The original sprite is kept
// as DefaultMaterial, so every update shifts from it and never from an earlier result.
// Prefab fields: "CurrentSpriteRenderer" (path), "Alpha", "Tolerance", "HueShift", "Saturation",
// "ValueBrightness".
class PeakFxColorChange final : public orbis::Component
{
public:
    orbis::Ref<orbis::SpriteRenderer> CurrentSpriteRenderer;
    // The picture the shift starts from: the renderer's sprite when the look is first made.
    std::shared_ptr<orbis::Sprite> DefaultMaterial;
    float Alpha = 1.0f;
    float Tolerance = 1.0f;
    float HueShift = 360.0f;
    float Saturation = 1.0f;
    float ValueBrightness = 1.0f;

    // Applies the current values to the renderer (done once when the component wakes).
    void CallUpdate();
    // The settings the current values give ("_Alpha" = 1 - Alpha, and so on).
    ColorShiftSettings GetSettings() const;

    // One pixel through the shift (straight alpha).
    static orbis::Color ShiftColor(orbis::Color color, const ColorShiftSettings& settings);
    // The shifted copy of a texture, made on first use and shared while anything uses it; the source
    // itself when its pixels cannot be read (render targets), nullptr for a null source.
    static std::shared_ptr<orbis::Texture> ShiftedTexture(const std::shared_ptr<orbis::Texture>& source,
                                                          const ColorShiftSettings& settings);
    // The sprite on the shifted copy of its texture (same region, pivot, border and pixels per unit).
    static std::shared_ptr<orbis::Sprite> ShiftedSprite(const std::shared_ptr<orbis::Sprite>& source,
                                                        const ColorShiftSettings& settings);
    // Number of shifted pictures made so far (the cache is seen to work in tests).
    static int ShiftedTexturesMade();

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;
};

} // namespace vorta
