// Finds the topmost UI graphic under a screen point: the UI's answer to the input module's raycast.
#pragma once

#include <optional>

#include "engine/core/Vector.h"
#include "engine/input/PointerRaycaster.h"

namespace orbis
{

class Canvas;
class Graphic;

// Only graphics with RaycastTarget set count, and only where their rectangle contains the point,
// inside every rect mask above them, and where no canvas group above has BlocksRaycasts false.
// Among canvases the one drawn last wins: overlay canvases over camera canvases, later cameras over
// earlier ones, then sorting layer, sorting order, nearer depth and enabling order; inside a canvas
// the graphic drawn last (later in hierarchy order). Canvases of cameras that draw into a texture are
// not on the screen and are skipped. UiModule registers one with the input module.
class GraphicRaycaster final : public PointerRaycaster
{
public:
    struct Hit
    {
        Graphic* Target = nullptr;
        // The canvas whose sorting the hit belongs to.
        Canvas* SortingCanvas = nullptr;
        // The point on the canvas plane in world space (screen pixels for an overlay canvas).
        Vec3 WorldPosition;
    };

    // The topmost raycast target under a screen point (pixels, origin lower-left), or nothing.
    static std::optional<Hit> FindTopmost(Vec2 screenPosition);

    // PointerRaycaster: the hit graphic's object; for camera canvases also the world point and camera.
    std::optional<RaycastHit> Raycast(Vec2 screenPosition) override;
};

} // namespace orbis
