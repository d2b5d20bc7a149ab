#include "game/app/GameMain.h"

#include "engine/platform/Application.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/LocalizationManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
constexpr int APP_STATE_FOREGROUND = 1;
}

void GameMain::Start() { RunStartUp(); }

void GameMain::RunStartUp()
{
    // Application state changes (background 0, foreground 1).
    m_FocusListener = orbis::Application::AddFocusListener(
        [this](bool focused) { OnAppStateChanged(focused ? APP_STATE_FOREGROUND : 0); });

    // The economy tables, then the language: both are known before any UI is built.
    if (auto* config = ConfigManager::Instance())
    {
        config->Initialize();
    }
    if (auto* localization = LocalizationManager::Instance())
    {
        localization->ReloadLocalizationSettings();
    }

    // The UI manager: listener registries and the transition mask.
    if (auto* ui = UIManager::Instance())
    {
        ui->Initalize();
        // The first transition shows the loading screen and loads the player's data before any scene.
        if (auto* mask = ui->SplashMask.Get())
        {
            mask->SetOnTransition(true, &GameMain::OnFirstTransition);
        }
    }

    // Enter the story state.
    if (auto* fsm = SceneFSMManager::Instance())
    {
        fsm->ChangeFSM("FSM_Dress", false);
    }
}

void GameMain::OnFirstTransition()
{
    // The save is loaded (or created) and its clocks started before the first scene loads.
    if (auto* player = PlayerDataManager::Instance())
    {
        player->Initilaize();
    }
}

void GameMain::OnAppStateChanged(int state)
{
    if (state != APP_STATE_FOREGROUND)
    {
        return;
    }
}

void GameMain::OnDestroy()
{
    if (m_FocusListener != 0)
    {
        orbis::Application::RemoveFocusListener(m_FocusListener);
        m_FocusListener = 0;
    }
}

} // namespace vorta
