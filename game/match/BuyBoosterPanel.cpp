/*
 * Offers one booster for gems or for a watched video and runs the caller's callback once it is
 * obtained. SetOpenParameters stores the booster and callback, ReadyForShow then fills the widgets
 * from them, and PerformShow_Co grows the panel. The gem path charges and runs the callback inside
 * one save transaction before hiding; the video path waits for the ads manager's reward event,
 * hides first and runs the callback afterwards. Ad subscriptions are made while showing and
 * dropped on disable or destroy.
 */
#include "game/match/BuyBoosterPanel.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/MsgCallback.h"
#include "game/app/SceneFSMManager.h"
#include "game/app/SceneFSM_Activity.h"
#include "game/config/LocalizationManager.h"
#include "game/match/MatchText.h"
#include "game/player/CurrencyCount.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/SaveTransaction.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIGray.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Gives an empty string when there is no localization manager, so callers can pass the result on
// unchecked.
std::string Text(const std::string& key)
{
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts != nullptr ? texts->GetText(key) : std::string();
}

// Hides the panel, then runs what obtaining the booster does.
orbis::Routine HideThenRun_Co(orbis::Ref<BuyBoosterPanel> panel, std::function<void()> then)
{
    // A panel that is already gone only skips the hide; the callback below still runs, so the
    // reward does not depend on the panel's life.
    if (BuyBoosterPanel* p = panel.Get())
    {
        co_await p->HideUI_Co();
    }
    if (then)
    {
        then();
    }
}

void Pop(const std::string& key)
{
    if (UIManager* ui = UIManager::Instance())
    {
        ui->PopMessage(Text(key));
    }
}
} // namespace

void BuyBoosterPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRef("CurrencyCount", CurrencyCount);
    fields.ReadRef("Title", Title);
    fields.ReadRef("Info", Info);
    fields.ReadRef("Icon", Icon);
    fields.ReadRef("BuyButton", BuyButton);
    fields.ReadRef("BuyCostIcon", BuyCostIcon);
    fields.ReadRef("BuyCost", BuyCost);
    fields.ReadRef("AdGetButton", AdGetButton);
}

bool BuyBoosterPanel::SetOpenParameters(const PanelParams& params)
{
    // Both are cleared first, so an opening with fewer parameters cannot inherit the booster or
    // callback of an earlier one.
    ToBuyConsumable.reset();
    OnGetSuccess = nullptr;
    if (params.empty())
    {
        return true;
    }
    bool known = true;
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The stored type
    // must match exactly: a bare lambda in the second place would not be taken for a
    // std::function<void()>.
    if (const auto* config = std::any_cast<ConsumableConfig>(&params[0]))
    {
        ToBuyConsumable = *config;
    }
    else
    {
        known = false;
    }
    if (params.size() > 1)
    {
        if (const auto* onGet = std::any_cast<std::function<void()>>(&params[1]))
        {
            OnGetSuccess = *onGet;
        }
        else
        {
            known = false;
        }
    }
    return known;
}

void BuyBoosterPanel::Hide()
{
    if (UIManager* ui = UIManager::Instance())
    {
        orbis::Ref<BuyBoosterPanel> self(this);
        // The reference is tested again when the routine is created, because the panel may be
        // destroyed before then; an empty routine stands in for the hide.
        ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true);
    }
}

void BuyBoosterPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    MatchText::LocalizeTree(GetSceneObject());
    orbis::Ref<BuyBoosterPanel> self(this);
    if (ReactiveButton* close = CloseButton.Get())
    {
        close->SetClick(
            [self]
            {
                if (BuyBoosterPanel* panel = self.Get())
                {
                    panel->Hide();
                }
            },
            orbis::Ref<orbis::Transform>(&close->GetTransform()));
    }
    if (ReactiveButton* buy = BuyButton.Get())
    {
        buy->SetClick(
            [self]
            {
                if (UIManager* ui = UIManager::Instance(); ui != nullptr && self)
                {
                    ui->StartUICoroutine([self] { return self ? self->BuyItem_Co(true) : orbis::Routine(); },
                                         true);
                }
            },
            orbis::Ref<orbis::Transform>(&buy->GetTransform()));
    }
    if (ReactiveButton* ad = AdGetButton.Get())
    {
        ad->SetClick(
            [self]
            {
                if (BuyBoosterPanel* panel = self.Get())
                {
                    panel->ShowRewardAds();
                }
            },
            orbis::Ref<orbis::Transform>(&ad->GetTransform()));
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

// Serves as the key of a video: ShowRewardAds passes it out and OnAdsRewarded compares it with
// what comes back. Empty when no booster is set.
std::string BuyBoosterPanel::RewardStage() const
{
    return ToBuyConsumable ? std::string(InventoryItemTypeToName(
                                 ConsumableConfig::IDToInventoryItemType(ToBuyConsumable->ID)))
                           : std::string();
}

void BuyBoosterPanel::RefreshAdButton()
{
    const AdsManager* ads = AdsManager::Instance();
    // A missing ads manager counts as no video. The grey look does not block the click here, so
    // ShowRewardAds tests readiness again.
    const bool ready = ads != nullptr && ads->IsReawardAdsReady();
    if (ReactiveButton* ad = AdGetButton.Get())
    {
        if (auto* image = ad->GetComponent<orbis::UIImage>())
        {
            if (ready)
            {
                UIGray::Recovery(*image);
            }
            else
            {
                UIGray::SetUIGray(*image);
            }
        }
    }
}

void BuyBoosterPanel::ReadyForShow()
{
    if (AdsManager* ads = AdsManager::Instance())
    {
        const auto loaded = MsgCallbackForVoid::Of(this, &BuyBoosterPanel::OnRewardAdsLoaded);
        // Removing an equal callback before adding it keeps a single subscription however often
        // the panel is shown.
        ads->OnRewardedAdLoaded.Remove(loaded);
        ads->OnRewardedAdLoaded.Add(loaded);
    }
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->GetSceneObject().SetActive(false);
    }
    if (ToBuyConsumable)
    {
        if (orbis::Text* title = Title.Get())
        {
            title->SetText(Text(ToBuyConsumable->NameKey));
        }
        if (orbis::Text* info = Info.Get())
        {
            info->SetText(Text(ToBuyConsumable->DescKey));
        }
        if (orbis::UIImage* icon = Icon.Get())
        {
            if (const ResourceManager* resources = ResourceManager::Instance())
            {
                resources->LaodConsumableImage(ToBuyConsumable->Icon, *icon);
            }
        }
        if (ImageNumber* cost = BuyCost.Get())
        {
            cost->SetNumber(ToBuyConsumable->Cost);
        }
    }
    const SceneFSMManager* fsm = SceneFSMManager::Instance();
    // The cast gives null both for another state machine and for none, so the gem button is hidden
    // only during the activity.
    const bool inActivity =
        fsm != nullptr && dynamic_cast<const SceneFSM_Activity*>(fsm->GetCurrentFSM()) != nullptr;
    if (ReactiveButton* buy = BuyButton.Get())
    {
        buy->GetSceneObject().SetActive(!inActivity);
    }
    RefreshAdButton();
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

orbis::Routine BuyBoosterPanel::PerformShow_Co()
{
    // Taken before the wait, since the panel can be destroyed while the routine is suspended and
    // its members may not be touched then.
    const orbis::Ref<BuyBoosterPanel> self(this);
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    orbis::Until grown = grow.Completion();
    co_await grown;
    if (!self)
    {
        co_return;
    }
    if (ImageNumber* cost = BuyCost.Get())
    {
        if (ToBuyConsumable)
        {
            cost->SetNumber(ToBuyConsumable->Cost);
        }
        cost->Refresh();
    }
}

orbis::Routine BuyBoosterPanel::BuyItem_Co(bool /*isBuy*/)
{
    if (!ToBuyConsumable)
    {
        orbis::Log::Error("wrong unlock ornamentItem !");
        co_await HideUI_Co();
        co_return;
    }
    PlayerDataManager* player = PlayerDataManager::Instance();
    // Without player data the balance counts as 0, so a booster with a positive cost is refused
    // below.
    const int gems = player != nullptr ? player->GetCurrency(CurrencyType::Gem) : 0;
    // A copy keeps the price check, the charge and the logged name on the same booster even if
    // ToBuyConsumable changes during the calls below.
    const ConsumableConfig booster = *ToBuyConsumable;
    // With a cost of 50, a balance of 49 shows the message and leaves the panel open, while
    // exactly 50 passes and is charged as -50.
    if (gems < booster.Cost)
    {
        Pop("Not_Enough_Gem");
        co_return;
    }
    {
        // The price and the booster are one write.
        const SaveTransaction transaction(player);
        if (booster.Cost > 0 && player != nullptr)
        {
            if (AudioManager* audio = AudioManager::Instance())
            {
                audio->PlaySound(AudioDefine::CostGem);
            }
            player->UpdateCurrency(
                CurrencyType::Gem, -booster.Cost,
                "BuyBoosterInLevel_" +
                    std::string(InventoryItemTypeToName(ConsumableConfig::IDToInventoryItemType(booster.ID))));
        }
        if (OnGetSuccess)
        {
            // The copy keeps the function alive while it runs, even if the callback leads to
            // OnGetSuccess being replaced or cleared.
            const std::function<void()> onGet = OnGetSuccess;
            onGet();
        }
    }
    // The transaction's scope has ended by here, so it is not held open across the frames of the
    // hide.
    co_await HideUI_Co();
}

void BuyBoosterPanel::ShowRewardAds()
{
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr || !ads->IsReawardAdsReady())
    {
        Pop("No_ADS_TEMP");
        return;
    }
    const auto rewarded = MessageCallback<const std::string&>::Of(this, &BuyBoosterPanel::OnAdsRewarded);
    // Subscribed before the video starts, so its reward cannot be missed. The removal keeps a
    // second click from leaving two subscriptions and rewarding twice.
    ads->OnRewardAdsRewarded.Remove(rewarded);
    ads->OnRewardAdsRewarded.Add(rewarded);
    ads->ShowRewardAds(RewardStage());
}

void BuyBoosterPanel::OnAdsRewarded(const std::string& stage)
{
    // The event carries the stage of the rewarded video; one for another stage is ignored and the
    // subscription stays in place.
    if (stage != RewardStage())
    {
        return;
    }
    if (AdsManager* ads = AdsManager::Instance())
    {
        // Dropped before the reward is given, so a repeated event cannot grant the booster twice.
        ads->OnRewardAdsRewarded.Remove(
            MessageCallback<const std::string&>::Of(this, &BuyBoosterPanel::OnAdsRewarded));
    }
    // Copied now because the hide takes time, during which the panel may be destroyed or opened
    // with other parameters.
    const std::function<void()> onGet = OnGetSuccess;
    if (UIManager* ui = UIManager::Instance())
    {
        orbis::Ref<BuyBoosterPanel> self(this);
        // The video's own overlay may hold the gate: the hide is not gated.
        ui->StartUICoroutine([self, onGet] { return HideThenRun_Co(self, onGet); }, false);
    }
}

void BuyBoosterPanel::OnRewardAdsLoaded()
{
    RefreshAdButton();
}

// Runs from both OnDisable and OnDestroy, so it may remove callbacks that are no longer
// subscribed. ReadyForShow and ShowRewardAds subscribe again when needed.
void BuyBoosterPanel::DetachAds()
{
    if (AdsManager* ads = AdsManager::Instance())
    {
        ads->OnRewardedAdLoaded.Remove(MsgCallbackForVoid::Of(this, &BuyBoosterPanel::OnRewardAdsLoaded));
        ads->OnRewardAdsRewarded.Remove(
            MessageCallback<const std::string&>::Of(this, &BuyBoosterPanel::OnAdsRewarded));
    }
}

void BuyBoosterPanel::OnDisable()
{
    DetachAds();
}

void BuyBoosterPanel::OnDestroy()
{
    DetachAds();
}

} // namespace vorta
