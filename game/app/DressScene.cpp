#include "game/app/DressScene.h"

namespace vorta
{

void DressScene::OnSceneLoaded(orbis::Scene& /*scene*/, orbis::LoadSceneMode /*mode*/)
{
    StartRoutine(Initialize_Co(false));
}

} // namespace vorta
