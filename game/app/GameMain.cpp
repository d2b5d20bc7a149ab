#include "game/app/GameMain.h"

#include "engine/ads/AppStateEventNotifier.h"
#include "engine/core/SceneManager.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/LocalizationManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/CheatUI.h"
#include "game/services/Analysis.h"
#include "game/services/LogHandler.h"
#include "game/services/SDKManager.h"
#include "game/services/SplashAdsManager.h"
#include "game/story/DramaDataManager.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
constexpr int APP_STATE_FOREGROUND = 1;
}

void GameMain::Start()
{
    // The foreground handler must outlive the start scene, which the first scene load replaces.
    orbis::SceneManager::Instance().DontDestroyOnLoad(GetSceneObject());
    RunStartUp();
}

void GameMain::RunStartUp()
{
    // Every run's log goes to OrbisLogs in the data folder, so a tester can pull it from a device.
    if (auto* logs = LogHandler::Instance())
    {
        logs->StartSaveLogToFile();
    }

    // 1. Start loading the app-open advertisement.
    if (auto* splashAds = SplashAdsManager::Instance())
    {
        splashAds->LoadAd();
    }
    // 2. Background and foreground changes, as the advertising SDK reports them.
    m_AppStateListener = orbis::AppStateEventNotifier::AddListener(
        [this](orbis::AppState state) { OnAppStateChanged(static_cast<int>(state)); });

    // 3. Analytics: the log server, the events cached by earlier runs, the mediators.
    if (auto* analysis = Analysis::Instance())
    {
        analysis->Initialize();
    }

    // 4. The bundle loader and the bundles kept for the whole run.
    if (auto* resources = ResourceManager::Instance())
    {
        resources->Initialize();
    }

    // 5. The economy tables, then 6. the language: both are known before any UI is built.
    if (auto* config = ConfigManager::Instance())
    {
        config->Initialize();
    }
    if (auto* localization = LocalizationManager::Instance())
    {
        localization->ReloadLocalizationSettings();
    }

    // 7. The UI manager: listener registries and the transition mask.
    if (auto* ui = UIManager::Instance())
    {
        ui->Initalize();
        // The developer panel (only with --dev), on its own canvas above the overlay.
        CheatUI::CreateIfEnabled();
        // 9. The first transition shows the loading screen and loads the player's data before any scene.
        if (auto* mask = ui->SplashMask.Get())
        {
            mask->SetOnTransition(true, &GameMain::OnFirstTransition);
        }
    }

    // 8. The sound tables, then the sound and music switches from the stored settings.
    if (auto* audio = AudioManager::Instance())
    {
        audio->InitializeAudios();
        audio->InitializeAudioSetting();
    }

    // 10. Enter the story state.
    if (auto* fsm = SceneFSMManager::Instance())
    {
        fsm->ChangeFSM("FSM_Dress", false);
    }

    // 11. The advertising SDK with the interstitial and rewarded ads; 12. the SDK manager.
    if (auto* ads = AdsManager::Instance())
    {
        ads->InitializeAdsSDK();
    }
    if (auto* sdk = SDKManager::Instance())
    {
        sdk->InitSDK();
    }
}

void GameMain::OnFirstTransition()
{
    // The save is loaded (or created) and its clocks started before the first scene loads.
    if (auto* player = PlayerDataManager::Instance())
    {
        player->Initilaize();
    }
    // Then the story position, which the save holds.
    if (auto* story = DramaDataManager::Instance())
    {
        story->Initialize();
    }
    if (auto* cheat = CheatUI::Instance())
    {
        cheat->Initalize();
    }
}

void GameMain::OnAppStateChanged(int state)
{
    if (state != APP_STATE_FOREGROUND)
    {
        return;
    }
    // Every return is reported, whether or not an app-open ad shows.
    if (auto* analysis = Analysis::Instance())
    {
        analysis->TrackReturnGame();
    }
    if (auto* splashAds = SplashAdsManager::Instance())
    {
        splashAds->ShowAdIfAvailable();
    }
}

void GameMain::OnDestroy()
{
    if (m_AppStateListener != 0)
    {
        orbis::AppStateEventNotifier::RemoveListener(m_AppStateListener);
        m_AppStateListener = 0;
    }
}

} // namespace vorta
