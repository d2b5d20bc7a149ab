/*
 * On waking, hands its whole scene object to the scene manager.
 */
#include "game/app/DontDestroy.h"

#include "engine/core/SceneManager.h"

namespace vorta
{

void DontDestroy::Awake() { orbis::SceneManager::Instance().DontDestroyOnLoad(GetSceneObject()); }

} // namespace vorta
