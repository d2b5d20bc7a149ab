/*
 * Shows the rules of the game, or how many coins a quest still lacks, and leads on to a level. The
 * opening parameter is stored in m_MissingCoins, and ReadyForShow picks the title and text from it
 * before PerformShow_Co grows the panel. The close button hides it through the UI manager, while
 * the play button hands over to the manager's life check and scene switch.
 */
#include "game/match/HowToPlayPanel.h"

#include <any>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/Constants.h"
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
                    // The reference is captured again for the routine, which may start after the
                    // panel has been destroyed; it then gets an empty routine.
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

bool HowToPlayPanel::SetOpenParameters(const PanelParams& params)
{
    // Reset first, so a reused panel opened without parameters shows the plain rules and not the
    // last shortage.
    m_MissingCoins = 0;
    if (params.empty())
    {
        return true;
    }
    if (const int* missing = std::any_cast<int>(&params[0]))
    {
        m_MissingCoins = *missing;
        return true;
    }
    // A first parameter that is not exactly an int is reported as unknown, and the count stays 0.
    return false;
}

void HowToPlayPanel::ReadyForShow()
{
    // The panel is kept between openings: the texts of this opening's reason.
    auto* title = GetSceneObject().Find("ScaleRoot/Ribbon/Title");
    auto* rules = GetSceneObject().Find("ScaleRoot/Rules");
    if (auto* text = title != nullptr ? title->GetComponent<orbis::Text>() : nullptr)
    {
        // Only a positive count selects the shortage texts; 0 or a negative one gives the plain
        // rules.
        text->SetText(MatchText::Get(m_MissingCoins > 0 ? "HowToPlay_NeedCoins_Title" : "HowToPlay_Title"));
    }
    if (auto* text = rules != nullptr ? rules->GetComponent<orbis::Text>() : nullptr)
    {
        // The order of the arguments matters to the localized text: missing coins first, then the
        // level reward. With 30 missing, the first argument is "30".
        text->SetText(m_MissingCoins > 0 ? MatchText::Format(MatchText::Get("HowToPlay_NeedCoins"),
                                                             {std::to_string(m_MissingCoins),
                                                              std::to_string(Constants::LEVEL_COIN_REWARD)})
                                         : MatchText::Get("HowToPlay_Text"));
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        // Back to zero on every opening, so the panel is not seen at full size before it grows.
        root->SetLocalScale(0.0f);
    }
}

orbis::Routine HowToPlayPanel::PerformShow_Co()
{
    const orbis::Ref<HowToPlayPanel> self(this);
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    orbis::Until grown = grow.Completion();
    co_await grown;
    // The panel may have been destroyed during the wait; if it is still there, it moves to the end
    // of its siblings, which draws it over them.
    if (self)
    {
        GetTransform().SetAsLastSibling();
    }
}

} // namespace vorta
