// The title state (nothing requests it; kept for the title scene).
#pragma once

#include "game/app/SceneFSM_Base.h"

namespace vorta
{

// Entering loads the TitleScene scene.
class SceneFSM_Title final : public SceneFSM_Base
{
public:
    orbis::Routine ActiveState_Co() override;
};

} // namespace vorta
