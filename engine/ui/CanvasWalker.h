// Lists what a canvas draws, in drawing order, with the alpha, clip and raycast state each part inherits.
#pragma once

#include <vector>

#include "engine/core/Rect.h"

namespace orbis
{

class Canvas;
class Graphic;

// One graphic of a canvas with the state its ancestors give it.
struct CanvasElement
{
    Graphic* Target = nullptr;
    // The product of the canvas groups' alpha above it.
    float Alpha = 1.0f;
    // The intersection of the rect masks above it, in the canvas's world space.
    bool HasClip = false;
    Rect Clip;
    // False when a canvas group above lets pointers through.
    bool BlocksRaycasts = true;
};

// Walks a canvas's subtree in hierarchy order (parents first). Inactive objects and disabled graphics
// are left out, as are canvases below that override sorting (they are drawn on their own), but the
// groups and masks above the canvas still apply to it.
class CanvasWalker final
{
public:
    static void Collect(const Canvas& canvas, std::vector<CanvasElement>& out);
};

} // namespace orbis
