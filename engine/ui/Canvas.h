// The root of a UI tree: where it is drawn (over the screen, in front of a camera, in the world) and in which order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawQueue.h"

namespace orbis
{

class Camera;
class RectTransform;
class RenderContext;

// A root canvas in ScreenSpaceOverlay mode covers the screen and is drawn after every camera, in its
// units: its rectangle is the screen size divided by the scale factor (CanvasScaler on the same
// object). ScreenSpaceCamera puts the same rectangle PlaneDistance in front of WorldCamera, scaled to
// fill its view, and sorts it with that camera's sprites by sorting layer and order (without a camera
// it behaves as an overlay). WorldSpace leaves the rectangle where its RectTransform puts it, drawn by
// every camera that sees the object's layer. A canvas below another canvas is drawn as part of it,
// unless OverrideSorting gives it its own sorting layer and order. The canvas draws its subtree in
// hierarchy order (parents under children, earlier siblings under later ones).
// File fields: "renderMode" ("ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"), "worldCamera"
// (path of a Camera), "planeDistance", "sortingLayer", "sortingOrder", "overrideSorting".
// The object needs a RectTransform (listed before the Canvas in files); without one the canvas is
// logged and not fitted to the screen.
class Canvas final : public Component, public Renderable
{
public:
    enum class RenderMode
    {
        ScreenSpaceOverlay,
        ScreenSpaceCamera,
        WorldSpace,
    };

    static constexpr float DEFAULT_PLANE_DISTANCE = 100.0f;

    Canvas() = default;
    ~Canvas() override;

    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode) { m_RenderMode = mode; }
    Camera* GetWorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    const std::string& GetSortingLayerName() const { return m_SortingLayerName; }
    // Unknown names are logged and sort on "Default".
    void SetSortingLayerName(std::string_view name);
    int GetSortingLayerId() const { return m_SortingLayerId; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    // The outermost enabled canvas this one belongs to (itself for a root).
    Canvas* GetRootCanvas() const;
    // The canvas whose sorting this one uses: itself when root or overriding, else its parent's.
    const Canvas* GetSortingCanvas() const;
    // How the root canvas is drawn: ScreenSpaceCamera without a usable camera counts as overlay.
    RenderMode GetEffectiveRenderMode() const;
    // The camera that sees this canvas (nullptr for overlay canvases): the root's world camera, or for
    // a world-space canvas without one the main camera.
    Camera* GetEventCamera() const;
    // Screen pixels per canvas unit of the root (the CanvasScaler's factor, 1 without one).
    float GetScaleFactor() const { return m_ScaleFactor; }
    RectTransform* GetRectTransform() const;

    // A screen point (pixels, origin lower-left) on the canvas plane in world space, and back.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;

    // Places and sizes a root screen-space canvas for the current screen or camera.
    void FitToScreen();
    // Draws the subtree that belongs to this canvas (Renderable).
    void Draw(RenderContext& context) override;

    // Every active and enabled canvas, in the order they were enabled.
    static std::vector<Canvas*> AllCanvases();

    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = DEFAULT_PLANE_DISTANCE;
    std::string m_SortingLayerName = "Default";
    int m_SortingLayerId = 0;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
    std::uint64_t m_EnableSequence = 0;
};

} // namespace orbis
