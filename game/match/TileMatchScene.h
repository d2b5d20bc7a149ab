// Controller of the main match scene: builds the match screen, starts the music and the saved level.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/ControllScene.h"

namespace vorta
{

class TileMainUI;

// On a root object of TileMatchScene. File fields: "TileMainUI" (path of the match screen).
class TileMatchScene final : public ControllScene
{
public:
    // The match screen.
    orbis::Ref<vorta::TileMainUI> TileMainUI;

    void OnSceneLoaded(orbis::Scene& scene, orbis::LoadSceneMode mode) override;

    void ReadFields(orbis::FieldReader& fields) override;

private:
    orbis::Routine Initialize_Co();
};

} // namespace vorta
