/*
 * Runs a dialog that grows in from nothing and offers two ways on: the close button hides it, and
 * the play button asks the UI manager to move to the tile scene. InitializeUI wires both buttons,
 * ReadyForShow resets the scale before a showing, and PerformShow_Co then grows the panel and
 * brings it to the front. The click handlers hold references that are tested when used, so a click
 * does not rely on the panel still being there.
 */
#include "game/match/HowToPlayPanel.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "game/match/MatchText.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

void HowToPlayPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRef("GoPlayButton", GoPlayButton);
}

void HowToPlayPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    MatchText::LocalizeTree(GetSceneObject());
    orbis::Ref<HowToPlayPanel> self(this);
    if (ReactiveButton* close = CloseButton.Get())
    {
        close->SetClick(
            [self]
            {
                if (UIManager* ui = UIManager::Instance(); ui != nullptr && self)
                {
                    // The panel is tested again when the routine is made; one gone by then gives
                    // an empty routine.
                    ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); },
                                         true);
                }
            },
            orbis::Ref<orbis::Transform>(&close->GetTransform()));
    }
    if (ReactiveButton* play = GoPlayButton.Get())
    {
        play->SetClick(
            []
            {
                if (UIManager* ui = UIManager::Instance())
                {
                    ui->CheckLifeAndSwithToTileScene(true);
                }
            },
            orbis::Ref<orbis::Transform>(&play->GetTransform()));
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

void HowToPlayPanel::ReadyForShow()
{
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        // An earlier showing may have left the root scaled, so growth is made to start from zero
        // again.
        root->SetLocalScale(0.0f);
    }
}

orbis::Routine HowToPlayPanel::PerformShow_Co()
{
    const orbis::Ref<HowToPlayPanel> self(this);
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    orbis::Until grown = grow.Completion();
    co_await grown;
    // The panel may be destroyed during the wait, so nothing of it is touched before this test.
    if (self)
    {
        GetTransform().SetAsLastSibling();
    }
}

} // namespace vorta
