// A UI picture: a sprite drawn over its rectangle, whole, 9-sliced or partly filled (bars, timers).
#pragma once

#include <memory>

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace orbis
{

class Sprite;

// Registered as "Image". One canvas unit shows one sprite pixel for a sprite of 100 pixels per unit
// (REFERENCE_PIXELS_PER_UNIT); other sprites scale by that ratio and PixelsPerUnitMultiplier.
// - Simple: the sprite stretched over the rectangle (or fitted into it with PreserveAspect).
// - Sliced: the sprite's 9-slice border keeps its size, the middle stretches; borders larger than the
//   rectangle shrink together. FillCenter false leaves the middle out.
// - Filled: only FillAmount (0..1) of the picture shows: Horizontal from the left (origin 0) or right
//   (1); Vertical from the bottom (0) or top (1); Radial90 around a corner (origin 0 lower-left,
//   1 upper-left, 2 upper-right, 3 lower-right); Radial180 around an edge's middle (0 bottom, 1 left,
//   2 top, 3 right); Radial360 around the centre starting at the bottom (0), right (1), top (2) or
//   left (3), clockwise unless FillClockwise is false. Angles are measured in the rectangle's
//   normalised space, so an eighth of a radial fill reaches a corner of any rectangle.
// Without a sprite the rectangle is filled with the colour.
// As a layout element the preferred size is the sprite's native size (Simple, Filled) or the sum of
// its borders (Sliced).
// File fields (besides Graphic's): "sprite" (a sprite name, see SpriteResolver), "type" ("Simple",
// "Sliced", "Filled"), "preserveAspect", "fillCenter", "fillMethod" ("Horizontal", "Vertical",
// "Radial90", "Radial180", "Radial360"), "fillOrigin", "fillAmount", "fillClockwise",
// "pixelsPerUnitMultiplier".
class UIImage final : public Graphic, public ILayoutElement
{
public:
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360,
    };

    Type ImageType = Type::Simple;
    bool PreserveAspect = false;
    bool FillCenter = true;
    FillMethod Fill = FillMethod::Radial360;
    int FillOrigin = 0;
    bool FillClockwise = true;
    float PixelsPerUnitMultiplier = 1.0f;

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    float GetFillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The sprite's size in canvas units (0 x 0 without a sprite).
    Vec2 GetNativeSize() const;
    // Sizes the rectangle to the native size; the anchors collapse onto the minimum anchor.
    void SetNativeSize();

    void Draw(UiDrawContext& context) const override;

    float GetMinSize(int /*axis*/) const override { return 0.0f; }
    float GetPreferredSize(int axis) const override;
    float GetFlexibleSize(int /*axis*/) const override { return -1.0f; }

    void ReadFields(FieldReader& fields) override;

private:
    // Canvas units per sprite pixel.
    float UnitsPerPixel() const;
    void DrawSimple(UiDrawContext& context, const Rect& rect) const;
    void DrawSliced(UiDrawContext& context, const Rect& rect) const;
    void DrawFilled(UiDrawContext& context, const Rect& rect) const;
    // The rectangle the picture is drawn in (shrunk to the sprite's aspect when PreserveAspect).
    Rect DrawingRect() const;

    std::shared_ptr<Sprite> m_Sprite;
    float m_FillAmount = 1.0f;
};

} // namespace orbis
