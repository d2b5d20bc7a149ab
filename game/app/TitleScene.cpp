/*
 * The ready flag is set inside the load callback, after SceneFSM_Base has cleared it.
 */
#include "game/app/TitleScene.h"

#include "engine/log/Log.h"

namespace vorta
{

void TitleScene::OnSceneLoaded(orbis::Scene& /*scene*/, orbis::LoadSceneMode /*mode*/)
{
    orbis::Log::Info("TitleScene OnSceneLoaded !!");
    LoadingCompleted = true;
}

} // namespace vorta
