// The story state: the story and dress-up scene.
#pragma once

#include "game/app/SceneFSM_Base.h"

namespace vorta
{

// Entering loads the DressScene scene.
class SceneFSM_Dress final : public SceneFSM_Base
{
public:
    orbis::Routine ActiveState_Co() override;
};

} // namespace vorta
