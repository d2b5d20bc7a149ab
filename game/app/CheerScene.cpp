#include "game/app/CheerScene.h"

#include "game/match/ActivityManager.h"
#include "game/dress/OrnamentManager.h"
#include "game/res/AudioManager.h"
#include "game/story/DramaDataManager.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/UIManager.h"

namespace vorta
{

void CheerScene::OnSceneLoaded(orbis::Scene& /*scene*/, orbis::LoadSceneMode /*mode*/)
{
    StartRoutine(Initialize_Co(true));
}

orbis::Routine CheerScene::Initialize_Co(bool refreshActivity)
{
    UIManager* ui = UIManager::Instance();
    // The dressed character, her room and her wardrobe come first: the screen is built over them.
    if (OrnamentManager* ornaments = OrnamentManager::Instance())
    {
        co_await ornaments->Initialize();
    }
    // The story screen is built once and stays hidden until the story flow shows it.
    auto* mainUI = ui != nullptr ? dynamic_cast<CheerMainUI*>(ui->GetSceneMainUI()) : nullptr;
    if (mainUI != nullptr)
    {
        mainUI->InitializeUI();
    }
    // The league's day view: today's table caught up to now.
    if (refreshActivity)
    {
        if (ActivityManager* activity = ActivityManager::Instance())
        {
            activity->Refresh();
        }
    }
    // The screen is ready: take the mask away and let the player in.
    if (ui != nullptr)
    {
        co_await ui->HideTransitionUI_Co();
    }
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayMusic(MusicDefine::Drama, true);
    }
    // A pending chapter action plays now; otherwise the story check shows the main screen.
    if (auto* story = DramaDataManager::Instance())
    {
        story->CheckAndSetDrama();
    }
    LoadingCompleted = true;
    UIManager::IsUIClickable = true;
}

} // namespace vorta
