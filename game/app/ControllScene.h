// Base of the one controller component each loaded scene carries on a root object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace vorta
{

// A scene's controller builds its screen when the scene has loaded and reports when it is ready.
class ControllScene : public orbis::Component
{
public:
    // Set by the controller when its screen is ready; the scene state machine waits for it.
    bool LoadingCompleted = false;

    // Called by the scene state machine once the scene has loaded and the UI root is bound.
    virtual void OnSceneLoaded(orbis::Scene& scene, orbis::LoadSceneMode mode);
};

} // namespace vorta
