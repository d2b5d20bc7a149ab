/*
 * Brings the challenge scene up in one routine started when the scene has loaded: match screen
 * first, then music, the tip's click and text, and finally the tile manager's own setup, which is
 * awaited. LoadingCompleted is set only after that wait. Each object is looked up and skipped when
 * absent, so a missing one does not stop the later steps.
 */
#include "game/match/ActivityScene.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/config/LocalizationManager.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileManager.h"
#include "game/res/AudioManager.h"
#include "game/ui/ReactiveButton.h"

namespace vorta
{

void ActivityScene::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("TileMainUI", TileMainUI);
    fields.ReadRef("ActivityTip", ActivityTip);
    fields.ReadRef("TipText", TipText);
}

void ActivityScene::OnSceneLoaded(orbis::Scene& /*scene*/, orbis::LoadSceneMode /*mode*/)
{
    StartRoutine(Initialize_Co());
}

orbis::Routine ActivityScene::Initialize_Co()
{
    // The type is written vorta::TileMainUI because the member of the same name hides the class
    // inside this scope.
    if (vorta::TileMainUI* screen = TileMainUI.Get())
    {
        screen->InitializeUI();
        screen->ActiveUI();
    }
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayMusic(MusicDefine::Match, true);
    }
    HideTip();
    if (ReactiveButton* tip = ActivityTip.Get())
    {
        // The click handler holds a Ref instead of a raw this, so a tap after the scene object is
        // gone finds null and does nothing.
        orbis::Ref<ActivityScene> self(this);
        tip->SetClick(
            [self]
            {
                if (ActivityScene* scene = self.Get())
                {
                    scene->HideTip();
                }
            },
            {}, false);
    }
    if (orbis::Text* text = TipText.Get())
    {
        if (const LocalizationManager* texts = LocalizationManager::Instance())
        {
            text->SetText(texts->GetText("Activity_Tip"));
        }
    }
    if (TileManager* manager = TileManager::Instance())
    {
        co_await manager->Initialize_Co(true);
    }
    // Reached also when there is no TileManager, so whoever waits on this flag is not held up by
    // its absence.
    LoadingCompleted = true;
}

void ActivityScene::ShowTip()
{
    if (ReactiveButton* tip = ActivityTip.Get())
    {
        tip->GetSceneObject().SetActive(true);
    }
}

void ActivityScene::HideTip()
{
    if (ReactiveButton* tip = ActivityTip.Get())
    {
        tip->GetSceneObject().SetActive(false);
    }
}

bool ActivityScene::IsTipShown() const
{
    const ReactiveButton* tip = ActivityTip.Get();
    return tip != nullptr && tip->GetSceneObject().IsActiveSelf();
}

} // namespace vorta
