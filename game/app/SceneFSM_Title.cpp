/*
 * Supplies the scene value, which the base casts to the load index.
 */
#include "game/app/SceneFSM_Title.h"

namespace vorta
{

orbis::Routine SceneFSM_Title::ActiveState_Co() { co_await LoadScene_Co(GameScene::TitleScene); }

} // namespace vorta
