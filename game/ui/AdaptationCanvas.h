// Fits a canvas to the device's screen: match the width on tall screens, the height on wider ones.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/AdaptationBase.h"

namespace orbis
{
class CanvasScaler;
}

namespace vorta
{

// On the canvas's own object, beside its CanvasScaler. When created, the scaler scales with the screen size
// against 1440 x 2560, matching the width. On a portrait screen wider than 9:16 (a tablet) it matches the
// height instead, so the layout keeps its full height on screen; wide (landscape) screens keep the setting.
// File fields: those of AdaptationBase.
class AdaptationCanvas final : public AdaptationBase
{
public:
    // The scaler being fitted (the one on the same object), or nullptr.
    orbis::CanvasScaler* GetCanvasScaler() const { return canvasScaler.Get(); }

protected:
    void Awake() override;
    void OnScreenResize() override;

private:
    orbis::Ref<orbis::CanvasScaler> canvasScaler;
};

} // namespace vorta
