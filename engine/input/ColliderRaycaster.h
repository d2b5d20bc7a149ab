// Finds the 2D box collider a screen point hits, through the cameras, nearest to the camera first.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/PointerRaycaster.h"

namespace orbis
{

class BoxCollider2D;
class Camera;

// Cameras are tried from the one drawn last (on top) down, skipping cameras that draw into a texture
// and cameras whose screen the point is not on. Through a camera, every active and enabled collider on
// a layer the camera sees and containing the point is a candidate; the nearest (smallest world z)
// wins; on equal z the one whose object (or a renderer below it) draws on top wins. The first camera
// with any candidate decides.
class ColliderRaycaster final : public PointerRaycaster
{
public:
    std::optional<RaycastHit> Raycast(Vec2 screenPosition) override;
    // Every collider containing a world point (no camera), nearest first, draw order breaking ties
    // as seen by the main camera.
    static std::vector<BoxCollider2D*> OverlapPoint(Vec2 world);
    // The collider a world point hits, as a tap there would choose it; nullptr when none.
    static BoxCollider2D* HitAt(Vec2 world, const Camera* camera);
};

} // namespace orbis
