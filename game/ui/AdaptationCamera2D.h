// Fits an orthographic camera so that a given world width stays visible on any portrait screen.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/AdaptationBase.h"

namespace orbis
{
class Camera;
}

namespace vorta
{

// On the camera's own object. File fields: "mapWidth" (world units), plus those of AdaptationBase.
class AdaptationCamera2D final : public AdaptationBase
{
public:
    // Keeps at least mapWidth world units visible across the screen and re-fits at once.
    void ResetCamera(float mapWidth);
    // The fitted camera (the camera on the same object), or nullptr.
    orbis::Camera* GetCamera() const;
    float GetMapWidth() const { return m_MapWidth; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnScreenResize() override;

private:
    orbis::Ref<orbis::Camera> adaptationCamera;
    float m_MapWidth = 10.0f;
};

} // namespace vorta
