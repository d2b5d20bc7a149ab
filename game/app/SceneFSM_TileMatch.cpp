/*
 * Picks the scene and leaves the frame-by-frame waiting to the base routine.
 */
#include "game/app/SceneFSM_TileMatch.h"

namespace vorta
{

orbis::Routine SceneFSM_TileMatch::ActiveState_Co() { co_await LoadScene_Co(GameScene::TileMatchScene); }

} // namespace vorta
