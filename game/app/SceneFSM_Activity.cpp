/*
 * Entering ends when the base loader returns, whether the load succeeded or failed.
 */
#include "game/app/SceneFSM_Activity.h"

namespace vorta
{

orbis::Routine SceneFSM_Activity::ActiveState_Co() { co_await LoadScene_Co(GameScene::ActivityMatchScene); }

} // namespace vorta
