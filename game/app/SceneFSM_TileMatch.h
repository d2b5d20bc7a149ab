// The main-level state: the tile-match scene.
#pragma once

#include "game/app/SceneFSM_Base.h"

namespace vorta
{

// Entering loads the TileMatchScene scene.
class SceneFSM_TileMatch final : public SceneFSM_Base
{
public:
    orbis::Routine ActiveState_Co() override;
};

} // namespace vorta
