/*
 * Runs the leaving and entering steps of a state as frame routines. Entering starts an
 * asynchronous load and polls it once per frame to publish progress, while a one-shot listener
 * binds the UI and passes control to the first root object that carries a controller. Both paths
 * share m_LoadedListener, where zero means that no listener is registered.
 */
#include "game/app/SceneFSM_Base.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/UIManager.h"

namespace vorta
{

orbis::Routine SceneFSM_Base::ActiveState_Co() { co_await orbis::NextFrame(); }

orbis::Routine SceneFSM_Base::DeActiveState_Co()
{
    if (auto* player = PlayerDataManager::Instance())
    {
        player->UpdatePlayerData();
    }
    co_await orbis::NextFrame();
}

orbis::Routine SceneFSM_Base::LoadScene_Co(GameScene scene)
{
    auto& scenes = orbis::SceneManager::Instance();
    auto operation = scenes.LoadSceneAsync(static_cast<int>(scene));
    // A listener still registered from an earlier load would also fire for this one, and its id
    // would be lost once overwritten.
    if (m_LoadedListener != 0)
    {
        scenes.RemoveSceneLoadedListener(m_LoadedListener);
    }
    orbis::Ref<SceneFSM_Base> self(this);
    m_LoadedListener = scenes.AddSceneLoadedListener([self](orbis::Scene& loaded, orbis::LoadSceneMode mode) {
        if (SceneFSM_Base* state = self.Get())
        {
            state->OnSceneLoaded(loaded, mode);
        }
    });
    while (!operation->IsDone())
    {
        m_LoadingProgress = operation->Progress();
        co_await orbis::NextFrame();
    }
    // The loop exits without reading the value of the finished operation, so progress is taken
    // once more.
    m_LoadingProgress = operation->Progress();
    if (operation->Failed())
    {
        orbis::Log::Error("[FSM] Load scene (" + std::string(GameSceneToName(scene)) + ") failed.");
        co_return;
    }
    orbis::Log::Info("[FSM] Load scene (" + std::string(GameSceneToName(scene)) + ") complete.");
}

void SceneFSM_Base::OnSceneLoaded(orbis::Scene& scene, orbis::LoadSceneMode mode)
{
    // One load, one call: the listener removes itself.
    orbis::SceneManager::Instance().RemoveSceneLoadedListener(m_LoadedListener);
    m_LoadedListener = 0;
    if (auto* ui = UIManager::Instance())
    {
        ui->InitializeUIRoot();
    }
    for (const auto& root : scene.GetRootObjects())
    {
        if (auto* controller = root->GetComponent<ControllScene>())
        {
            m_CurrentScene = controller;
            // Cleared before the callback because a controller may set it there at once, as
            // TitleScene does; the reverse order would erase that.
            controller->LoadingCompleted = false;
            controller->OnSceneLoaded(scene, mode);
            break;
        }
    }
}

void SceneFSM_Base::OnDestroy()
{
    if (m_LoadedListener != 0)
    {
        orbis::SceneManager::Instance().RemoveSceneLoadedListener(m_LoadedListener);
        m_LoadedListener = 0;
    }
}

} // namespace vorta
