/*
 * Runs the dialog that ends or interrupts a board, with one layout for the challenge and one for
 * normal levels, the latter serving both a loss and an exit confirmation. SetOpenParameters
 * chooses between those two through IsLose, and ReadyForShow then picks the layout and starts
 * listening for loaded ads. A revive is earned by a rewarded ad or, in a normal level, paid for
 * when no ad is ready. Revives and exits go through HideThen_Co, so the tile manager acts only
 * after the hide has finished. The ad callbacks are attached and removed by hand, and each
 * attachment needs its matching detach.
 */
#include "game/match/LosePanel.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/MsgCallback.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/config/CurrencyConfig.h"
#include "game/match/MatchText.h"
#include "game/match/TileManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analysis.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIGray.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// The challenge's loss tips are "Activity_Lose1" .. "Activity_Lose4".
constexpr int ACTIVITY_LOSE_TIPS = 4;

// A scene object is switched directly and a component through the object it sits on. An unbound
// reference is ignored, so a prefab may omit parts of either layout.
template <class T> void SetActive(const orbis::Ref<T>& ref, bool active)
{
    if (T* object = ref.Get())
    {
        if constexpr (std::is_same_v<T, orbis::SceneObject>)
        {
            object->SetActive(active);
        }
        else
        {
            object->GetSceneObject().SetActive(active);
        }
    }
}

bool RewardedReady()
{
    const AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->IsReawardAdsReady();
}

bool InActivity()
{
    const TileManager* manager = TileManager::Instance();
    return manager != nullptr && manager->IsActivity();
}

// Gives null when there is no config manager, so callers must test the result before reading the
// cost or the currency.
std::shared_ptr<const ConsumableConfig> ReviveConfig()
{
    const ConfigManager* configs = ConfigManager::Instance();
    return configs != nullptr ? configs->GetCosumableConfig(InventoryItemType::Revive1) : nullptr;
}

// Both arguments are taken by value because the coroutine outlives the caller's statement and
// needs them after the wait. The follow-up runs even if the panel no longer exists; otherwise a
// destroyed panel would leave the player with no revive or exit.
orbis::Routine HideThen_Co(orbis::Ref<LosePanel> panel, std::function<void()> then)
{
    if (LosePanel* p = panel.Get())
    {
        co_await p->HideUI_Co();
    }
    if (then)
    {
        then();
    }
}

void Revive()
{
    if (TileManager* manager = TileManager::Instance())
    {
        manager->PlayOnLose();
    }
}
} // namespace

void LosePanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("Title_Exit", Title_Exit);
    fields.ReadRef("Title_Fail", Title_Fail);
    fields.ReadRef("ActivityRoot", ActivityRoot);
    fields.ReadRef("NormalRoot", NormalRoot);
    fields.ReadRef("PlayOnText_Exit", PlayOnText_Exit);
    fields.ReadRef("PlayOnText_Fail", PlayOnText_Fail);
    fields.ReadRef("PlayOnText_Ads", PlayOnText_Ads);
    fields.ReadRef("ActivityTitle", ActivityTitle);
    fields.ReadRef("ActivityTip", ActivityTip);
    fields.ReadRef("PlayOnActivityText", PlayOnActivityText);
    fields.ReadRef("PlayOnCount", PlayOnCount);
    fields.ReadRef("Details", Details);
    fields.ReadRef("BuyPlayOnCost", BuyPlayOnCost);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRef("PlayOnButton", PlayOnButton);
    fields.ReadRef("ExitButton", ExitButton);
    fields.ReadRef("PlayOnActivityButton", PlayOnActivityButton);
}

// Accepts either a single bool, which sets IsLose, or no parameters, which leaves IsLose as it
// was. A single value of another type, or more than one value, is refused with false.
bool LosePanel::SetOpenParameters(const PanelParams& params)
{
    if (params.size() == 1)
    {
        if (const bool* isLose = std::any_cast<bool>(&params[0]))
        {
            IsLose = *isLose;
            return true;
        }
        return false;
    }
    return params.empty();
}

void LosePanel::InitializeUI()
{
    PanelBase::InitializeUI();
    MatchText::LocalizeTree(GetSceneObject());
    orbis::Ref<LosePanel> self(this);
    // Each handler keeps a reference and a member pointer, and looks the panel up at the moment of
    // the click, so a click after the panel is destroyed does nothing.
    auto wire = [&](const orbis::Ref<ReactiveButton>& button, void (LosePanel::*action)())
    {
        if (ReactiveButton* b = button.Get())
        {
            b->SetClick(
                [self, action]
                {
                    if (LosePanel* panel = self.Get())
                    {
                        (panel->*action)();
                    }
                },
                orbis::Ref<orbis::Transform>(&b->GetTransform()));
        }
    };
    wire(CloseButton, &LosePanel::OnClickClose);
    wire(PlayOnButton, &LosePanel::OnClickPlayOn);
    wire(ExitButton, &LosePanel::OnClickExit);
    wire(PlayOnActivityButton, &LosePanel::OnClickPlayOnActivity);
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

// The three conditions exclude each other, so one text is chosen for every state: not lost gives
// the exit text, lost with an ad ready gives the ad text, and lost without one gives the fail
// text. The flag m_IsAdsReady must be up to date before this call.
void LosePanel::RefreshPlayOnTexts()
{
    SetActive(PlayOnText_Exit, !IsLose);
    SetActive(PlayOnText_Ads, IsLose && m_IsAdsReady);
    SetActive(PlayOnText_Fail, IsLose && !m_IsAdsReady);
}

void LosePanel::RefreshActivityButton()
{
    const TileManager* manager = TileManager::Instance();
    const int used = manager != nullptr ? manager->GetFakeResumeCount() : 0;
    // The count of revives used must be below the limit; when it reaches the limit, the button is
    // both grey and disabled.
    const bool canRevive = used < TileManager::MAX_ACTIVITY_RESUMECOUNT;
    if (ReactiveButton* button = PlayOnActivityButton.Get())
    {
        if (auto* image = button->GetComponent<orbis::UIImage>())
        {
            // Grey and disabled are separate states. With revives left but no ad loaded, the
            // button looks grey yet still takes clicks, so that OnClickPlayOnActivity can tell the
            // player that no ad is available.
            if (canRevive && RewardedReady())
            {
                UIGray::Recovery(*image);
            }
            else
            {
                UIGray::SetUIGray(*image);
            }
        }
        button->SetEnabled(canRevive);
    }
    if (orbis::Text* count = PlayOnCount.Get())
    {
        count->SetText("(" + std::to_string(used) + "/" +
                       std::to_string(TileManager::MAX_ACTIVITY_RESUMECOUNT) + ")");
    }
}

void LosePanel::ReadyForShow()
{
    if (AdsManager* ads = AdsManager::Instance())
    {
        const auto loaded = MsgCallbackForVoid::Of(this, &LosePanel::OnRewardAdsLoaded);
        // Removing before adding keeps a single registration when the panel is shown again without
        // a hide in between; a second one would refresh the panel twice for each loaded ad.
        ads->OnRewardedAdLoaded.Remove(loaded);
        ads->OnRewardedAdLoaded.Add(loaded);
    }
    // Each branch sets the parts of both layouts, since the same panel object can be shown for a
    // normal level after a challenge and would otherwise keep the earlier layout's parts.
    if (InActivity())
    {
        SetActive(NormalRoot, false);
        SetActive(Title_Exit, false);
        SetActive(Title_Fail, false);
        SetActive(PlayOnButton, false);
        // A lost challenge board cannot be played on without a revive.
        SetActive(CloseButton, false);
        SetActive(Details, false);
        SetActive(ActivityRoot, true);
        SetActive(PlayOnActivityButton, true);
        if (orbis::Text* title = ActivityTitle.Get())
        {
            title->SetText(MatchText::Get("Activity_Fail"));
        }
        if (orbis::Text* tip = ActivityTip.Get())
        {
            // The tip keys run from 1 to 4 and the end passed is 5, which relies on Range leaving
            // its upper bound out.
            tip->SetText(MatchText::Get("Activity_Lose" +
                                        std::to_string(orbis::Random::Range(1, ACTIVITY_LOSE_TIPS + 1))));
        }
        if (orbis::Text* text = PlayOnActivityText.Get())
        {
            text->SetText(MatchText::Get("Activity_Continue"));
        }
        RefreshActivityButton();
    }
    else
    {
        SetActive(NormalRoot, true);
        SetActive(PlayOnButton, true);
        SetActive(ActivityRoot, false);
        SetActive(PlayOnActivityButton, false);
        SetActive(Title_Exit, !IsLose);
        SetActive(Details, !IsLose);
        SetActive(CloseButton, !IsLose);
        SetActive(Title_Fail, IsLose);
        // Readiness is read before the texts are refreshed, because RefreshPlayOnTexts looks only
        // at the stored flag.
        m_IsAdsReady = RewardedReady();
        RefreshPlayOnTexts();
        if (ImageNumber* cost = BuyPlayOnCost.Get())
        {
            const auto config = ReviveConfig();
            cost->SetNumber(config != nullptr ? config->Cost : 0);
        }
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

void LosePanel::OnRewardAdsLoaded()
{
    // The challenge layout asks the ads manager directly inside RefreshActivityButton, so the
    // stored flag matters only to the normal layout below.
    if (InActivity())
    {
        RefreshActivityButton();
        return;
    }
    m_IsAdsReady = RewardedReady();
    RefreshPlayOnTexts();
}

orbis::Routine LosePanel::PerformShow_Co()
{
    const orbis::Ref<LosePanel> self(this);
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    orbis::Until grown = grow.Completion();
    co_await grown;
    // The panel can be destroyed while it grows, so its fields are read only after this test. The
    // cost is refreshed now that the root is no longer at scale zero.
    if (self)
    {
        if (ImageNumber* cost = BuyPlayOnCost.Get())
        {
            cost->Refresh();
        }
    }
}

orbis::Routine LosePanel::PerformHide_Co()
{
    // Listening stops before the hide animation, so an ad that loads meanwhile does not change the
    // texts of a closing panel.
    DetachLoaded();
    co_await PanelBase::PerformHide_Co();
}

void LosePanel::DetachLoaded()
{
    if (AdsManager* ads = AdsManager::Instance())
    {
        ads->OnRewardedAdLoaded.Remove(MsgCallbackForVoid::Of(this, &LosePanel::OnRewardAdsLoaded));
    }
}

void LosePanel::DetachRewarded()
{
    if (AdsManager* ads = AdsManager::Instance())
    {
        ads->OnRewardAdsRewarded.Remove(
            MessageCallback<const std::string&>::Of(this, &LosePanel::OnAdsRewarded));
    }
}

// Deactivating the panel drops only the reward callback; the loaded callback goes in
// PerformHide_Co or OnDestroy.
void LosePanel::OnDisable()
{
    DetachRewarded();
}

// Covers a panel destroyed without being hidden, where the ads manager would otherwise keep
// callbacks to a dead object. Removing a callback that PerformHide_Co or OnDisable has already
// dropped is expected here.
void LosePanel::OnDestroy()
{
    DetachLoaded();
    DetachRewarded();
}

void LosePanel::OnClickClose()
{
    if (TileManager* manager = TileManager::Instance())
    {
        // Operation is enabled again before the hide is started and without regard to whether a UI
        // manager exists.
        manager->EnableOperate(true);
    }
    if (UIManager* ui = UIManager::Instance())
    {
        orbis::Ref<LosePanel> self(this);
        ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true);
    }
}

void LosePanel::HideThenRevive()
{
    if (UIManager* ui = UIManager::Instance())
    {
        orbis::Ref<LosePanel> self(this);
        ui->StartUICoroutine([self] { return HideThen_Co(self, &Revive); }, true);
    }
}

// Tries three ways on in order: the exit confirmation simply closes, a ready ad is shown, and
// otherwise the revive is paid for. In the ad case nothing is revived here; that waits for
// OnAdsRewarded.
void LosePanel::OnClickPlayOn()
{
    if (!IsLose)
    {
        // The exit confirmation: play goes on, free.
        OnClickClose();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    // Readiness is asked afresh instead of taken from m_IsAdsReady, which only holds the state at
    // the last showing or load.
    if (ads != nullptr && ads->IsReawardAdsReady())
    {
        const auto rewarded = MessageCallback<const std::string&>::Of(this, &LosePanel::OnAdsRewarded);
        ads->OnRewardAdsRewarded.Remove(rewarded);
        // The callback is attached before the ad is started, so a reward reported straight away is
        // not missed. The removal just before it keeps repeated clicks from stacking callbacks and
        // reviving more than once.
        ads->OnRewardAdsRewarded.Add(rewarded);
        ads->ShowRewardAds(RESUME_STAGE);
        return;
    }
    const auto config = ReviveConfig();
    const int cost = config != nullptr ? config->Cost : 0;
    const CurrencyType currency =
        config != nullptr ? CurrencyConfig::IDToCurrencyType(config->CostType) : CurrencyType::Gem;
    PlayerDataManager* player = PlayerDataManager::Instance();
    // A balance equal to the cost is enough: with a cost of 10, a balance of 10 pays and drops to
    // 0, while 9 shows the message and leaves the balance alone.
    if (player == nullptr || player->GetCurrency(currency) < cost)
    {
        MatchText::Pop("Not_Enough_Gem");
        return;
    }
    // The price is taken before the hide begins, so the revive at the end of the hide is already
    // paid for.
    player->UpdateCurrency(currency, -cost, "PlayOnAfterLose");
    HideThenRevive();
}

// Unlike OnClickPlayOn, this has no paid way out: without a ready ad it only shows a message. It
// does not check the revive limit itself and relies on RefreshActivityButton having disabled the
// button.
void LosePanel::OnClickPlayOnActivity()
{
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr || !ads->IsReawardAdsReady())
    {
        MatchText::Pop("No_ADS_TEMP");
        return;
    }
    const auto rewarded = MessageCallback<const std::string&>::Of(this, &LosePanel::OnAdsRewarded);
    ads->OnRewardAdsRewarded.Remove(rewarded);
    ads->OnRewardAdsRewarded.Add(rewarded);
    ads->ShowRewardAds(ACTIVITY_RESUME_STAGE);
}

void LosePanel::OnAdsRewarded(const std::string& rewardStage)
{
    // The event carries the stage the ad was shown for; a reward for another stage is ignored and
    // the callback stays attached.
    if (rewardStage != ACTIVITY_RESUME_STAGE && rewardStage != RESUME_STAGE)
    {
        return;
    }
    // Detached before anything else, so that one ad gives one revive even if the event is raised
    // again while the panel hides.
    DetachRewarded();
    if (rewardStage == ACTIVITY_RESUME_STAGE)
    {
        if (TileManager* manager = TileManager::Instance())
        {
            // Only a challenge revive uses up the limited count, and it is counted before the hide
            // so that the next showing sees the new number.
            manager->UpdateFakeResumeCount();
        }
    }
    if (UIManager* ui = UIManager::Instance())
    {
        orbis::Ref<LosePanel> self(this);
        // The video's own overlay may hold the gate: this hide is not gated.
        ui->StartUICoroutine([self] { return HideThen_Co(self, &Revive); }, false);
    }
}

void LosePanel::OnClickExit()
{
    if (UIManager* ui = UIManager::Instance())
    {
        orbis::Ref<LosePanel> self(this);
        // The kind of exit is copied now because the follow-up runs after the hide, when the panel
        // may be gone or IsLose set anew.
        const bool isExitConfirmation = !IsLose;
        ui->StartUICoroutine(
            [self, isExitConfirmation]
            {
                return HideThen_Co(self,
                                   [isExitConfirmation]
                                   {
                                       TileManager* manager = TileManager::Instance();
                                       if (manager == nullptr)
                                       {
                                           return;
                                       }
                                       // Only leaving from the exit confirmation is tracked as a
                                       // quit here; leaving after a loss goes straight to OnExit.
                                       if (isExitConfirmation)
                                       {
                                           const auto [count, boosters] = manager->SetInMatchUsedBoosterStr();
                                           if (Analysis* analysis = Analysis::Instance();
                                               analysis != nullptr && manager->ReportsAnalytics)
                                           {
                                               int index = 0;
                                               if (PlayerDataManager* player = PlayerDataManager::Instance())
                                               {
                                                   index = player->GetLevelSave().CurrentIndex;
                                               }
                                               // The saved index counts from 0 and the tracked
                                               // level from 1, so index 11 is sent as "12"; without
                                               // player data the level is sent as "1".
                                               analysis->TrackLevelQuit(std::to_string(index + 1),
                                                                        std::to_string(manager->ReviveCount),
                                                                        count, boosters);
                                           }
                                       }
                                       // Comes last because the revive count and boosters of the
                                       // match are read from the manager above, before it is told
                                       // to leave.
                                       manager->OnExit();
                                   });
            },
            true);
    }
}

} // namespace vorta
