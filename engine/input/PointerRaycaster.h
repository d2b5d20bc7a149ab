// Finds what lies under a pointer: the hook the UI toolkit implements, and the hit it returns.
#pragma once

#include <optional>

#include "engine/core/Vector.h"

namespace orbis
{

class Camera;
class SceneObject;

// The topmost thing under a screen point.
struct RaycastHit
{
    SceneObject* Object = nullptr;
    // The hit point in world space (colliders); the screen point with z 0 for UI hits.
    Vec3 WorldPosition;
    // The camera the hit was seen through (nullptr for overlay UI).
    const Camera* EventCamera = nullptr;
};

// A source of pointer targets that is asked before the scene's colliders (the UI's canvases: the
// topmost raycast target under the point, or nothing). Register it with InputModule::AddRaycaster;
// raycasters are asked in order of priority (higher first) and the first hit wins.
class PointerRaycaster
{
public:
    virtual ~PointerRaycaster() = default;
    // screenPosition: pixels, origin lower-left, y up.
    virtual std::optional<RaycastHit> Raycast(Vec2 screenPosition) = 0;
};

} // namespace orbis
