/*
 * Sets up the canvas scaler once in Awake, then switches between matching width and height at each
 * portrait re-fit. Without a scaler on the object both steps do nothing.
 */
#include "game/ui/AdaptationCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

namespace vorta
{

namespace
{
constexpr float MATCH_WIDTH = 0.0f;
constexpr float MATCH_HEIGHT = 1.0f;
} // namespace

void AdaptationCanvas::Awake()
{
    AdaptationBase::Awake();
    canvasScaler.Reset(GetComponent<orbis::CanvasScaler>());
    if (orbis::CanvasScaler* scaler = canvasScaler.Get())
    {
        scaler->UiScaleMode = orbis::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = {static_cast<float>(DefaultWidth), static_cast<float>(DefaultHeight)};
        scaler->ScreenMatchMode = orbis::CanvasScaler::MatchMode::MatchWidthOrHeight;
        scaler->MatchWidthOrHeight = MATCH_WIDTH;
    }
}

void AdaptationCanvas::OnScreenResize()
{
    orbis::CanvasScaler* scaler = canvasScaler.Get();
    if (scaler == nullptr || IsWideMode)
    {
        return;
    }
    // Against the reference 0.5625, a 3:4 tablet (0.75) matches the height and a 1080 x 2400 phone
    // (0.45) matches the width.
    scaler->MatchWidthOrHeight = DefaultRatio < ActualRatio ? MATCH_HEIGHT : MATCH_WIDTH;
}

} // namespace vorta
