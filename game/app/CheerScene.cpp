#include "game/app/CheerScene.h"

#include "game/ui/UIManager.h"

namespace vorta
{

void CheerScene::OnSceneLoaded(orbis::Scene& /*scene*/, orbis::LoadSceneMode /*mode*/)
{
    StartRoutine(Initialize_Co(true));
}

orbis::Routine CheerScene::Initialize_Co(bool /*refreshActivity*/)
{
    // The screen is ready: take the mask away and let the player in.
    if (auto* ui = UIManager::Instance())
    {
        co_await ui->HideTransitionUI_Co();
    }
    LoadingCompleted = true;
    UIManager::IsUIClickable = true;
}

} // namespace vorta
