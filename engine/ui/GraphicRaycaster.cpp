/*
 * Finds the topmost graphic under a screen point. FindTopmost gives each canvas that sorts on its
 * own a key matching its place in the drawing order, walks its elements from last drawn to first,
 * and keeps the hit with the largest key. HitsElement decides whether one element catches the
 * point, and Raycast turns the winner into the general hit result.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <climits>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace orbis
{

namespace
{
// Below this the world matrix counts as collapsed (scale 0).
constexpr float DEGENERATE_DETERMINANT = 1e-12f;

// Larger keys draw later (on top).
using SortKey = std::tuple<int, int, int, float, int>;

// Tests run from flags to clip to rectangle, with the graphic's own shape test last, so that test
// only sees points inside the rectangle. The clip is compared in world space, the rectangle in
// local space.
bool HitsElement(const CanvasElement& element, Vec3 world)
{
    const Graphic& graphic = *element.Target;
    if (!graphic.RaycastTarget || !element.BlocksRaycasts)
    {
        return false;
    }
    RectTransform* rect = graphic.GetRectTransform();
    if (rect == nullptr)
    {
        return false;
    }
    if (element.HasClip && !element.Clip.Contains(world.XY()))
    {
        return false;
    }
    // A rectangle scaled to nothing (a panel about to grow in) covers no point; its inverse would map
    // every point onto its origin.
    const Transform::Affine m = rect->GetWorldMatrix();
    if (std::fabs(m.a * m.d - m.b * m.c) < DEGENERATE_DETERMINANT)
    {
        return false;
    }
    const Vec3 local = m.Inverse().Apply(Vec3{world.x, world.y, 0.0f});
    if (!rect->GetRect().Contains(local.XY()))
    {
        return false;
    }
    return graphic.IsRaycastLocationValid(local.XY());
}
} // namespace

std::optional<GraphicRaycaster::Hit> GraphicRaycaster::FindTopmost(Vec2 screenPosition)
{
    const std::vector<Camera*> cameras = Camera::GetAllCameras();
    auto cameraIndex = [&cameras](const Camera* camera) {
        for (std::size_t i = 0; i < cameras.size(); ++i)
        {
            if (cameras[i] == camera)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    };

    std::optional<Hit> best;
    SortKey bestKey{};
    std::vector<CanvasElement> elements;
    const std::vector<Canvas*> canvases = Canvas::AllCanvases();
    for (std::size_t sequence = 0; sequence < canvases.size(); ++sequence)
    {
        Canvas* canvas = canvases[sequence];
        // Such a canvas is drawn as part of another one, whose walk already lists its graphics.
        if (canvas->GetSortingCanvas() != canvas)
        {
            continue;
        }
        // Canvases without a camera are drawn after every camera, so they outrank any camera
        // index.
        int pass = INT_MAX;
        Camera* camera = canvas->GetEventCamera();
        if (camera != nullptr)
        {
            // A camera that renders into a texture does not show its canvas at this screen point.
            if (camera->GetTargetTexture() || !camera->SeesLayer(canvas->GetSceneObject().GetLayer()))
            {
                continue;
            }
            pass = cameraIndex(camera);
            if (pass < 0)
            {
                continue;
            }
        }
        // Compared left to right. Z is negated so the smaller z wins: 5 gives -5, which beats -10
        // from 10. The sequence is unique, so full ties go to the canvas enabled later.
        const SortKey key{pass, SortingLayers::RankOf(canvas->GetSortingLayerId()), canvas->GetSortingOrder(),
                          -canvas->GetTransform().GetPosition().z, static_cast<int>(sequence)};
        // Skips the walk when a hit already lies on top. Only a hit sets the key, so a higher
        // canvas with nothing under the point does not block lower ones.
        if (best && key < bestKey)
        {
            continue;
        }
        const Vec3 world = canvas->ScreenToWorldPoint(screenPosition);
        // Collect appends, so leftovers from the previous canvas would be tested against this
        // canvas's point.
        elements.clear();
        CanvasWalker::Collect(*canvas, elements);
        // Backwards through the drawing order, so the first hit is the topmost and the search can
        // stop.
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        {
            if (HitsElement(*it, world))
            {
                best = Hit{it->Target, canvas, world};
                bestKey = key;
                break;
            }
        }
    }
    return best;
}

std::optional<RaycastHit> GraphicRaycaster::Raycast(Vec2 screenPosition)
{
    const std::optional<Hit> hit = FindTopmost(screenPosition);
    if (!hit)
    {
        return std::nullopt;
    }
    RaycastHit result;
    result.Object = &hit->Target->GetSceneObject();
    result.EventCamera = hit->SortingCanvas->GetEventCamera();
    // Without a camera the position is reported in screen pixels with z 0.
    result.WorldPosition = result.EventCamera != nullptr ? hit->WorldPosition : Vec3{screenPosition.x, screenPosition.y, 0.0f};
    return result;
}

} // namespace orbis
