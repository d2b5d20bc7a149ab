/*
 * Brings the match scene up in one routine started on load: the screen is initialised and shown,
 * the match music starts, and then the routine waits for TileManager to initialise.
 */
#include "game/match/TileMatchScene.h"

#include "engine/core/FieldReader.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileManager.h"
#include "game/res/AudioManager.h"

namespace vorta
{

void TileMatchScene::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("TileMainUI", TileMainUI);
}

void TileMatchScene::OnSceneLoaded(orbis::Scene& /*scene*/, orbis::LoadSceneMode /*mode*/)
{
    StartRoutine(Initialize_Co());
}

orbis::Routine TileMatchScene::Initialize_Co()
{
    if (vorta::TileMainUI* screen = TileMainUI.Get())
    {
        screen->InitializeUI();
        screen->ActiveUI();
    }
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayMusic(MusicDefine::Match, true);
    }
    if (TileManager* manager = TileManager::Instance())
    {
        co_await manager->Initialize_Co(false);
    }
    // Set last, after the wait, and also when the screen or a manager is absent.
    LoadingCompleted = true;
}

} // namespace vorta
