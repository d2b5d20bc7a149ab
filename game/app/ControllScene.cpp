#include "game/app/ControllScene.h"

namespace vorta
{

void ControllScene::OnSceneLoaded(orbis::Scene& /*scene*/, orbis::LoadSceneMode /*mode*/) {}

} // namespace vorta
