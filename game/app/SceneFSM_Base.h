// Base of the scene states: leaving writes the save, entering loads the state's scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "game/app/ControllScene.h"
#include "game/app/GameTypes.h"

namespace vorta
{

// One state of the scene state machine; its scene object's name is the state's name.
class SceneFSM_Base : public orbis::Component
{
public:
    // Controller of the loaded scene, or none.
    orbis::Ref<ControllScene> m_CurrentScene;
    // Progress of the running scene load, 0 to 1.
    float m_LoadingProgress = 0.0f;

    // Entering the state. The base waits one frame; each state loads its scene.
    virtual orbis::Routine ActiveState_Co();
    // Leaving the state: writes the save file, then waits one frame.
    virtual orbis::Routine DeActiveState_Co();
    // Loads the scene in single mode and waits until it has loaded.
    virtual orbis::Routine LoadScene_Co(GameScene scene);
    // Binds the loaded scene's UI root and hands control to its controller.
    virtual void OnSceneLoaded(orbis::Scene& scene, orbis::LoadSceneMode mode);

protected:
    void OnDestroy() override;

private:
    int m_LoadedListener = 0;
};

} // namespace vorta
