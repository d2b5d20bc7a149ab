/*
 * Runs the daily challenge's entry panel: texts, play button, info pop-up and leaderboard. Setup
 * wires the clicks once, while RefreshTexts derives the wording and greying from the activity and
 * player managers and runs again before each showing. The play state is read from the player data
 * at each use and never stored, so the label and the tap follow the same rule, CanPlayToday.
 */
#include "game/match/DailyChallengePanel.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/ActivityManager.h"
#include "game/match/LeaderboardPanel.h"
#include "game/match/MatchText.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIGray.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Gives null once the manager is closing, so callers need a single null test to cover both a
// shutdown and a missing manager.
ActivityManager* Activity()
{
    return ActivityManager::IsClosing() ? nullptr : ActivityManager::Instance();
}

// A missing or closing player manager counts as not playable.
bool CanPlayToday()
{
    const PlayerDataManager* player =
        PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance();
    return player != nullptr && player->CanJoinActivity();
}

void SetText(const orbis::Ref<orbis::Text>& text, const std::string& value)
{
    if (orbis::Text* target = text.Get())
    {
        target->SetText(value);
    }
}
} // namespace

void DailyChallengePanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("Tile", Tile);
    fields.ReadRef("Description", Description);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRef("InfoButton", InfoButton);
    fields.ReadRef("LeaderBoardButton", LeaderBoardButton);
    fields.ReadRef("PlayButton", PlayButton);
    fields.ReadRef("PlayButtonText", PlayButtonText);
    fields.ReadRef("InfoPop", InfoPop);
    fields.ReadRef("InfoText", InfoText);
    fields.ReadRef("InfoPopButton", InfoPopButton);
    fields.ReadRef("LeaderBoard", LeaderBoard);
}

void DailyChallengePanel::InitializeUI()
{
    PanelBase::InitializeUI();
    MatchText::LocalizeTree(GetSceneObject());
    if (orbis::SceneObject* pop = InfoPop.Get())
    {
        pop->SetActive(false);
    }
    const orbis::Ref<DailyChallengePanel> self(this);
    // Takes a member function pointer so the four buttons share one wiring. The outer lambda
    // borrows self by reference, but the click handler stores its own copy and so outlives this
    // function. At the tap it looks the panel up again and does nothing if it is gone.
    const auto wire = [&self](const orbis::Ref<ReactiveButton>& button, void (DailyChallengePanel::*action)())
    {
        if (ReactiveButton* target = button.Get())
        {
            target->SetClick(
                [self, action]
                {
                    if (DailyChallengePanel* panel = self.Get())
                    {
                        (panel->*action)();
                    }
                },
                orbis::Ref<orbis::Transform>(&target->GetTransform()));
        }
    };
    wire(CloseButton, &DailyChallengePanel::OnClickClose);
    wire(PlayButton, &DailyChallengePanel::OnClickPlayButton);
    wire(InfoButton, &DailyChallengePanel::OnClickInfoButton);
    wire(LeaderBoardButton, &DailyChallengePanel::OnClickLeaderboardButton);
    if (orbis::Button* popButton = InfoPopButton.Get())
    {
        // This one is a plain Button with a listener list, so old listeners are cleared to keep
        // one tap from calling the handler several times.
        popButton->OnClick.RemoveAllListeners();
        popButton->OnClick.AddListener(
            [self]
            {
                if (DailyChallengePanel* panel = self.Get())
                {
                    panel->OnCloseInfoPop();
                }
            });
    }
    // Comes before the first showing, so the panel never holds only its prefab texts.
    RefreshTexts();
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

void DailyChallengePanel::RefreshTexts()
{
    SetText(Tile, MatchText::Get(TITLE_KEY));
    const ActivityManager* activity = Activity();
    // Without an activity manager the description is still built, using a ratio of 0.
    const float ratio = activity != nullptr ? activity->GetMemberRatio() : 0.0f;
    SetText(Description,
            MatchText::Format(MatchText::Get(DESC_KEY), {ActivityManager::MemberRatioText(ratio)}));
    SetText(InfoText, MatchText::Get(INFO_KEY));
    const bool playable = CanPlayToday();
    // One flag picks both label and colour: playable gives PLAY_KEY in full colour, otherwise
    // SUCCEED_KEY in grey.
    SetText(PlayButtonText, MatchText::Get(playable ? PLAY_KEY : SUCCEED_KEY));
    if (ReactiveButton* play = PlayButton.Get())
    {
        // Greying works per graphic, so the button's image and its label are each visited. The
        // recovery branch is needed because an earlier refresh may have left them grey.
        for (orbis::Graphic* graphic : play->GetSceneObject().GetComponentsInChildren<orbis::Graphic>(true))
        {
            if (playable)
            {
                UIGray::Recovery(*graphic);
            }
            else
            {
                UIGray::SetUIGray(*graphic);
            }
        }
    }
}

// Closes both overlays, the info pop-up and the leaderboard, so that neither is left open over the
// panel.
void DailyChallengePanel::ResetUI()
{
    OnCloseInfoPop();
    if (LeaderboardPanel* board = LeaderBoard.Get())
    {
        board->OnClose();
    }
}

void DailyChallengePanel::ReadyForShow()
{
    // Filled again at every showing: the day may have been won since the panel was made.
    RefreshTexts();
    // Back to zero so that the growth in PerformShow_Co starts from nothing at a repeated showing
    // as well.
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

orbis::Routine DailyChallengePanel::PerformShow_Co()
{
    const orbis::Ref<DailyChallengePanel> self(this);
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    co_await grow.Completion();
    // The panel can vanish during the growth, hence the test before its transform is used. Moving
    // it to the last sibling is left until the growth has ended.
    if (self)
    {
        GetTransform().SetAsLastSibling();
    }
}

void DailyChallengePanel::OnClickClose()
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    const orbis::Ref<DailyChallengePanel> self(this);
    // The panel is looked up again when the coroutine is created; if it is gone, an empty routine
    // takes its place.
    ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true);
}

void DailyChallengePanel::OnClickPlayButton()
{
    // Greying does not disable the button, so the rule is checked again at the tap. This also
    // covers a state that changed since the last RefreshTexts.
    if (!CanPlayToday())
    {
        return;
    }
    if (UIManager* ui = UIManager::Instance())
    {
        ui->EnterActivity();
    }
}

void DailyChallengePanel::OnClickInfoButton()
{
    if (orbis::SceneObject* pop = InfoPop.Get())
    {
        pop->SetActive(true);
    }
}

void DailyChallengePanel::OnCloseInfoPop()
{
    if (orbis::SceneObject* pop = InfoPop.Get())
    {
        pop->SetActive(false);
    }
}

void DailyChallengePanel::OnClickLeaderboardButton()
{
    LeaderboardPanel* board = LeaderBoard.Get();
    ActivityManager* activity = Activity();
    // The entries are fetched at the tap, so the board gets what the manager holds at that moment.
    // If either side is missing the tap does nothing.
    if (board != nullptr && activity != nullptr)
    {
        board->Show(activity->GetLeaderBoardDatas());
    }
}

} // namespace vorta
