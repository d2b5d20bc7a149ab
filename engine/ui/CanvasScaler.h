// Sets how many screen pixels one canvas unit covers, so the layout keeps its look on every screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace orbis
{

// Sits beside a root Canvas. With ScaleWithScreenSize the canvas is laid out at the reference
// resolution: the scale is screen / reference along the width (match 0), along the height (match 1),
// or a logarithmic blend of both in between; Expand and Shrink take the smaller or larger of the two
// ratios. With ConstantPixelSize the scale is ScaleFactor.
// File fields: "uiScaleMode" ("ConstantPixelSize", "ScaleWithScreenSize"), "referenceResolution",
// "screenMatchMode" ("MatchWidthOrHeight", "Expand", "Shrink"), "matchWidthOrHeight", "scaleFactor".
class CanvasScaler final : public Component
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
    };
    enum class MatchMode
    {
        MatchWidthOrHeight,
        Expand,
        Shrink,
    };

    static constexpr float DEFAULT_REFERENCE_WIDTH = 1440.0f;
    static constexpr float DEFAULT_REFERENCE_HEIGHT = 2560.0f;

    ScaleMode UiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The resolution the canvas is authored at.
    Vec2 ReferenceResolution{DEFAULT_REFERENCE_WIDTH, DEFAULT_REFERENCE_HEIGHT};
    MatchMode ScreenMatchMode = MatchMode::MatchWidthOrHeight;
    // 0: match the width, 1: match the height (clamped to 0..1).
    float MatchWidthOrHeight = 0.0f;
    // The scale in ConstantPixelSize mode.
    float ScaleFactor = 1.0f;

    // Screen pixels per canvas unit for a screen of this size.
    float ComputeScaleFactor(Vec2 screenSize) const;

    void ReadFields(FieldReader& fields) override;
};

} // namespace orbis
