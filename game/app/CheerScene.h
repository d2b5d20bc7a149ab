// Controller of the story scene: builds the story screen, then hands the screen to the player.
#pragma once

#include "engine/routine/Routine.h"
#include "game/app/ControllScene.h"

namespace vorta
{

// The story and dress-up scene's controller.
class CheerScene : public ControllScene
{
public:
    void OnSceneLoaded(orbis::Scene& scene, orbis::LoadSceneMode mode) override;

protected:
    // Builds the screen; the daily challenge is refreshed when refreshActivity is set.
    orbis::Routine Initialize_Co(bool refreshActivity);
};

} // namespace vorta
