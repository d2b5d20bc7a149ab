/*
 * Adds only the choice of scene; progress and failure logging come from the base.
 */
#include "game/app/SceneFSM_Dress.h"

namespace vorta
{

orbis::Routine SceneFSM_Dress::ActiveState_Co() { co_await LoadScene_Co(GameScene::DressScene); }

} // namespace vorta
