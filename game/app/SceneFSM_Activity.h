// The daily-challenge state: the challenge match scene.
#pragma once

#include "game/app/SceneFSM_Base.h"

namespace vorta
{

// Entering loads the ActivityMatchScene scene.
class SceneFSM_Activity final : public SceneFSM_Base
{
public:
    orbis::Routine ActiveState_Co() override;
};

} // namespace vorta
