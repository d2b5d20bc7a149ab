/*
 * Turns a screen size into pixels per canvas unit, either from a fixed factor or from the ratios
 * of screen to reference size; a factor or size that is not positive gives 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/ui/UiFieldHelpers.h"

namespace orbis
{

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const
{
    if (UiScaleMode == ScaleMode::ConstantPixelSize)
    {
        return ScaleFactor > 0.0f ? ScaleFactor : 1.0f;
    }
    // Keeps zero out of the divisions and out of the logarithms below.
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
    {
        return 1.0f;
    }
    const float ratioX = screenSize.x / ReferenceResolution.x;
    const float ratioY = screenSize.y / ReferenceResolution.y;
    switch (ScreenMatchMode)
    {
    // On a 1440 x 1280 screen with the default reference the ratios are 1 and 0.5. Expand takes
    // 0.5, so the canvas is 2880 x 2560 and holds the whole reference area; Shrink takes 1.
    case MatchMode::Expand:
        return std::min(ratioX, ratioY);
    case MatchMode::Shrink:
        return std::max(ratioX, ratioY);
    case MatchMode::MatchWidthOrHeight:
    default:
    {
        // Blending the logarithms keeps a screen twice as wide and half as high at scale 1 for match 0.5.
        const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
        const float logWidth = std::log2(ratioX);
        const float logHeight = std::log2(ratioY);
        // Ratios 1 and 4 have logarithms 0 and 2; match 0.5 lands on 1, a scale of 2, where a
        // plain average would give 2.5.
        return std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    }
}

void CanvasScaler::ReadFields(FieldReader& fields)
{
    ReadEnumField(fields, "uiScaleMode", UiScaleMode,
                  {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    ReadEnumField(fields, "screenMatchMode", ScreenMatchMode,
                  {{"MatchWidthOrHeight", MatchMode::MatchWidthOrHeight},
                   {"Expand", MatchMode::Expand},
                   {"Shrink", MatchMode::Shrink}});
    fields.Read("referenceResolution", ReferenceResolution);
    fields.Read("matchWidthOrHeight", MatchWidthOrHeight);
    fields.Read("scaleFactor", ScaleFactor);
}

} // namespace orbis
