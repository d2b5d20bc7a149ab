// An orthographic camera: what part of the world it shows, in which order, and into which target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace orbis
{

class Texture;

// What a camera does to its target before drawing.
enum class CameraClearFlags
{
    // Fills the target with the background colour.
    SolidColor,
    // Draws over what is there (a camera layered on another).
    Nothing,
};

// When a camera with a target texture draws.
enum class CameraTargetUpdate
{
    // Every frame.
    Always,
    // Only in frames where a draw source shows the target (DrawSource::ShowsTexture: the UI's enabled
    // RawImages). The check runs right before the frame is drawn, so the first frame that shows the
    // target shows what the camera sees then.
    WhenShown,
};

// The camera looks along +z from its transform's position; larger z is farther. OrthographicSize is
// half the visible height in world units; the width follows the target's aspect. There are no
// near/far planes and the camera's rotation is not used. Cameras draw in order of Depth (lower first);
// cameras with a target texture draw before the screen's cameras.
// Screen points are pixels of the camera's target, origin lower-left, y up; their z is the distance
// from the camera along its view (WorldToScreenPoint(p).z = p.z - camera z).
// File fields: "orthographicSize", "depth", "cullingMask" (int bit mask of object layers; -1 all),
// "clearFlags" ("SolidColor" or "Nothing"), "backgroundColor", "targetSize" ([w, h]: draw into a new
// render target of that many pixels), "targetName" (the name UI pictures find that target by),
// "targetUpdate" ("Always" or "WhenShown").
class Camera final : public Component
{
public:
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The enabled camera tagged "MainCamera"; without one, the enabled camera drawn first; or nullptr.
    static Camera* GetMain();
    // Every active and enabled camera, in drawing order (see above).
    static std::vector<Camera*> GetAllCameras();
    // The render target of the enabled camera whose target carries that name ("Avatar"), or nullptr.
    static std::shared_ptr<Texture> FindTargetTexture(std::string_view targetName);

    Camera() = default;
    ~Camera() override;

    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    std::uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
    // True when objects of the layer (0..31) are drawn by this camera.
    bool SeesLayer(int layer) const;
    CameraClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
    // A render target to draw into instead of the screen (nullptr: the screen).
    const std::shared_ptr<Texture>& GetTargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<Texture> target);
    // When the camera draws into its target texture (ignored without one).
    CameraTargetUpdate GetTargetUpdate() const { return m_TargetUpdate; }
    void SetTargetUpdate(CameraTargetUpdate update) { m_TargetUpdate = update; }
    // The name UI pictures find this camera's target by (empty: none).
    const std::string& GetTargetName() const { return m_TargetName; }
    void SetTargetName(std::string name) { m_TargetName = std::move(name); }

    // Size in pixels of what the camera draws into (its target texture or the screen).
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    // Width over height of the target.
    float GetAspect() const;
    // The world rectangle the camera shows.
    Rect GetWorldViewRect() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World to target pixels (origin top-left, y down): the mapping passes draw with.
    Transform::Affine GetWorldToTargetMatrix() const;

    void ReadFields(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_OrthographicSize = DEFAULT_ORTHOGRAPHIC_SIZE;
    float m_Depth = 0.0f;
    std::uint32_t m_CullingMask = 0xFFFFFFFFu;
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    Color m_BackgroundColor = Color::Black();
    std::shared_ptr<Texture> m_TargetTexture;
    CameraTargetUpdate m_TargetUpdate = CameraTargetUpdate::Always;
    std::string m_TargetName;
    // Registration order, the tie-breaker of equal depths.
    std::uint64_t m_EnableSequence = 0;
};

} // namespace orbis
