/*
 * Pays out a fixed table of rewards once a rewarded video has been watched, then flies them to the
 * economy bar. Tapping the reward button only starts the video; the grant happens in the ad
 * service's rewarded callback, which stores everything before any animation begins. Both that
 * callback and the close button end in HideUI_Co, and m_HasReward tells it whether there is
 * anything to fly. The panel listens to the ad service from ReadyForShow until it hides or is
 * destroyed. Work that outlives a call holds the panel by Ref and tests it again before touching
 * members.
 */
#include "game/player/DailyRewardPanel.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/match/MatchText.h"
#include "game/player/CurrencyCount.h"
#include "game/player/CurrencyMetor.h"
#include "game/player/DailyRewardItem.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/SaveTransaction.h"
#include "game/res/AudioManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIGray.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Text key popped when the reward button is tapped while no video is ready.
constexpr const char* NO_ADS_KEY = "No_ADS_TEMP";

using RewardedCallback = MessageCallback<const std::string&>;
using ClosedCallback = MessageCallback<const std::string&, bool>;
using LoadedCallback = MessageCallback<>;

// Null while the UI manager is closing, and also when the current main screen is of another type,
// because the cast then fails. Callers treat both cases as having no story screen to update.
CheerMainUI* StoryScreen()
{
    UIManager* ui = UIManager::IsClosing() ? nullptr : UIManager::Instance();
    return ui != nullptr ? dynamic_cast<CheerMainUI*>(ui->GetSceneMainUI()) : nullptr;
}

// Where a flight starts: the item's picture, or the item itself without one.
orbis::Vec3 IconPosition(const DailyRewardItem& item)
{
    return item.RewardIcon ? item.RewardIcon->GetTransform().GetPosition()
                           : item.GetTransform().GetPosition();
}

// Folds a null marker and a marker without the component into one null result, so the flight code
// needs a single test before it skips an item.
CurrencyMetor* FlyerOf(orbis::SceneObject* marker)
{
    return marker != nullptr ? marker->GetComponent<CurrencyMetor>() : nullptr;
}
} // namespace

void DailyRewardPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("GetReward_Button", GetReward_Button);
    fields.ReadRef("Close_Button", Close_Button);
    fields.ReadRef("CurrencyCount", CurrencyCount);
    // Order matters here: InitializeUI pairs these items with REWARDS by index.
    fields.ReadRefs("DisplayItems", m_DisplayItems);
}

void DailyRewardPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    MatchText::LocalizeTree(GetSceneObject());
    // The click handlers capture a Ref instead of the bare pointer, so a tap that arrives after
    // the panel is gone does nothing.
    const orbis::Ref<DailyRewardPanel> self(this);
    if (ReactiveButton* get = GetReward_Button.Get())
    {
        get->SetClick(
            [self]
            {
                if (self)
                {
                    self->OnClickGetReward();
                }
            },
            orbis::Ref<orbis::Transform>(&get->GetTransform()));
    }
    if (ReactiveButton* close = Close_Button.Get())
    {
        close->SetClick(
            [self]
            {
                if (self)
                {
                    self->OnClickClose();
                }
            },
            orbis::Ref<orbis::Transform>(&close->GetTransform()));
    }
    // The panel sits over the story screen: the rewards land in the bar the player goes back to.
    if (!CurrencyCount)
    {
        if (CheerMainUI* screen = StoryScreen())
        {
            CurrencyCount = screen->CurrencyCount;
        }
    }
    // A mismatch is logged but does not stop the setup. The grant walks REWARDS and not these
    // items, so a reward without an item is still paid and only lacks its picture and its flight.
    if (m_DisplayItems.size() != REWARDS.size())
    {
        orbis::Log::Error("DailyRewardPanel: the panel has " + std::to_string(m_DisplayItems.size()) +
                          " reward items for " + std::to_string(REWARDS.size()) +
                          " rewards; the extra ones are not shown");
    }
    for (std::size_t i = 0; i < m_DisplayItems.size(); ++i)
    {
        DailyRewardItem* item = m_DisplayItems[i].Get();
        if (item == nullptr)
        {
            continue;
        }
        // With three rewards and four items, for example, the item at index 3 is switched off and
        // gets no data.
        item->GetSceneObject().SetActive(i < REWARDS.size());
        if (i < REWARDS.size())
        {
            item->SetData(REWARDS[i].Currency, REWARDS[i].Item, REWARDS[i].Amount);
        }
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        // Starts at zero scale, so nothing shows before PerformShow_Co grows the panel.
        root->SetLocalScale(0.0f);
    }
}

void DailyRewardPanel::SubscribeAds()
{
    AdsManager* ads = AdsManager::IsClosing() ? nullptr : AdsManager::Instance();
    if (ads == nullptr)
    {
        return;
    }
    // Removed first, so a panel shown twice never listens twice.
    UnsubscribeAds();
    ads->OnRewardAdsRewarded.Add(RewardedCallback::Of(this, &DailyRewardPanel::OnRewardAdsRewarded));
    ads->OnRewardAdsClosed.Add(ClosedCallback::Of(this, &DailyRewardPanel::OnRewardAdsClosed));
    ads->OnRewardedAdLoaded.Add(LoadedCallback::Of(this, &DailyRewardPanel::OnRewardedAdLoaded));
}

void DailyRewardPanel::UnsubscribeAds()
{
    // Not Instance() while closing: a panel going away with the game must not bring the service back.
    AdsManager* ads = AdsManager::IsClosing() ? nullptr : AdsManager::Instance();
    if (ads == nullptr)
    {
        return;
    }
    // Each callback is built afresh from the same object and method as in SubscribeAds. Calling
    // this without a subscription has to stay harmless, since SubscribeAds, HideUI_Co and
    // OnDestroy all do so without checking first.
    ads->OnRewardAdsRewarded.Remove(RewardedCallback::Of(this, &DailyRewardPanel::OnRewardAdsRewarded));
    ads->OnRewardAdsClosed.Remove(ClosedCallback::Of(this, &DailyRewardPanel::OnRewardAdsClosed));
    ads->OnRewardedAdLoaded.Remove(LoadedCallback::Of(this, &DailyRewardPanel::OnRewardedAdLoaded));
}

// Prepares each opening: listens before reading the ad state, so a video that loads later still
// recolours the button, and resets the scale that the previous opening left behind.
void DailyRewardPanel::ReadyForShow()
{
    SubscribeAds();
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->SetFromPlayerData();
    }
    RefreshGetRewardButton();
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

orbis::Routine DailyRewardPanel::PerformShow_Co()
{
    const orbis::Ref<DailyRewardPanel> self(this);
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    co_await grow.Completion();
    // The panel may have been destroyed during the animation, so it is tested before its transform
    // is used.
    if (self)
    {
        GetTransform().SetAsLastSibling();
    }
}

// Only recolours the button and its child graphics; it does not block taps, which is why
// OnClickGetReward asks for readiness again. A missing ad service counts as not ready.
void DailyRewardPanel::RefreshGetRewardButton()
{
    ReactiveButton* get = GetReward_Button.Get();
    if (get == nullptr)
    {
        return;
    }
    AdsManager* ads = AdsManager::IsClosing() ? nullptr : AdsManager::Instance();
    const bool ready = ads != nullptr && ads->IsReawardAdsReady();
    for (orbis::Graphic* graphic : get->GetSceneObject().GetComponentsInChildren<orbis::Graphic>(true))
    {
        if (ready)
        {
            UIGray::Recovery(*graphic);
        }
        else
        {
            UIGray::SetUIGray(*graphic);
        }
    }
}

void DailyRewardPanel::OnClickGetReward()
{
    AdsManager* ads = AdsManager::IsClosing() ? nullptr : AdsManager::Instance();
    if (ads != nullptr && ads->IsReawardAdsReady())
    {
        // The stage name comes back with the rewarded callback, where it marks the video as this
        // panel's own. Nothing is granted at this point.
        ads->ShowRewardAds(ADS_STAGE);
        return;
    }
    MatchText::Pop(NO_ADS_KEY);
}

void DailyRewardPanel::OnClickClose()
{
    // Closing by hand has nothing to fly, so HideUI_Co skips the flights.
    m_HasReward = false;
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    const orbis::Ref<DailyRewardPanel> self(this);
    // If the panel is gone by the time the coroutine is created, an empty routine runs in its
    // place.
    ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true);
}

void DailyRewardPanel::OnRewardAdsRewarded(const std::string& stage)
{
    // Videos of other screens (a life, a revive) are none of this panel's business.
    if (stage != ADS_STAGE)
    {
        return;
    }
    PlayerDataManager* player = PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance();
    if (player == nullptr)
    {
        return;
    }
    // Read later by HideUI_Co, so it has to be set before the hide starts below.
    m_HasReward = true;
    // The reward and the day it was claimed are one write: never granted twice, never lost.
    const SaveTransaction transaction(player);
    for (const Reward& reward : REWARDS)
    {
        // Each reward is either a currency or a booster; NotDefine as the currency marks a
        // booster, the same convention as DailyRewardItem::IsCurrency.
        if (reward.Currency != vorta::CurrencyType::NotDefine)
        {
            player->UpdateCurrency(reward.Currency, reward.Amount, REWARD_REASON);
        }
        else
        {
            player->UpdateInventoryItem(reward.Item, reward.Amount, REWARD_REASON);
        }
    }
    player->SetLastGetRewardTime();
    player->SetCurrentDailyGetStatus(0);
    orbis::Log::Info("Daily reward collected: 1 undo, 1 shuffle, " + std::to_string(REWARD_GEMS) + " gems");
    if (CheerMainUI* screen = StoryScreen())
    {
        screen->RefreshDailyRewardButton();
    }
    if (UIManager* ui = UIManager::Instance())
    {
        // The hide runs whatever the gate says, and keeps it closed while the rewards fly.
        UIManager::IsUIClickable = false;
        const orbis::Ref<DailyRewardPanel> self(this);
        ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, false);
    }
}

void DailyRewardPanel::OnRewardAdsClosed(const std::string& /*stage*/, bool /*isFinish*/)
{
    // The video that was shown is used up; the button greys until the next one has loaded.
    RefreshGetRewardButton();
}

void DailyRewardPanel::OnRewardedAdLoaded()
{
    RefreshGetRewardButton();
}

// Shared end of both ways out of the panel. It drops the ad callbacks first, so none reaches the
// panel during the flights, and takes the panel's own UI down before them, leaving the rewards to
// fly over the screen behind.
orbis::Routine DailyRewardPanel::HideUI_Co()
{
    const orbis::Ref<DailyRewardPanel> self(this);
    UnsubscribeAds();
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySound(AudioDefine::CloseUI);
    }
    DeactiveUI();
    ResetUI();
    if (m_HasReward)
    {
        co_await PerformHide_Co();
    }
    if (self)
    {
        // The grant belongs to this opening only.
        m_HasReward = false;
    }
    // Stands outside the test of self on purpose: the gate is static and was closed by the reward
    // path, so it must reopen even when the panel died during the flights.
    UIManager::IsUIClickable = true;
}

// Plays the rewards that are already stored; it changes what the bar shows, not what the player
// owns. Without a UI manager, bar or player data it returns at once, and HideUI_Co still reopens
// the clicks.
orbis::Routine DailyRewardPanel::PerformHide_Co()
{
    UIManager* ui = UIManager::Instance();
    vorta::CurrencyCount* bar = CurrencyCount.Get();
    const PlayerDataManager* player =
        PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance();
    if (ui == nullptr || bar == nullptr || player == nullptr)
    {
        co_return;
    }
    orbis::Sequence flights = orbis::Sequence::Create();
    std::vector<orbis::Ref<CurrencyMetor>> flyers;
    for (const auto& ref : m_DisplayItems)
    {
        const DailyRewardItem* item = ref.Get();
        if (item == nullptr)
        {
            continue;
        }
        if (item->IsCurrency())
        {
            const vorta::CurrencyType type = item->CurrencyType;
            CurrencyMetor* flyer = FlyerOf(ui->GetCurrencyMetor(type));
            if (flyer == nullptr)
            {
                continue;
            }
            // The bar goes back to the amount before the reward, and counts up once the flyer lands.
            const int now = player->GetCurrency(type);
            // If the player now holds 130 and the item gave 20, the bar drops back to 110 and
            // counts up to 130. The clamp keeps the shown amount from going below zero.
            const int before = std::max(now - item->Amount, 0);
            bar->SetCurrecyChange(type, before);
            orbis::Sequence flight = orbis::Sequence::Create();
            flight.Append(flyer->Perform(type, IconPosition(*item), bar->GetCurrencyMetorPos(type)));
            flight.Append(bar->JumpNumber_Seq(type, before, now));
            // Steps within a flight run one after another, while the flights of different items
            // run side by side.
            flights.Join(flight);
            flyers.emplace_back(flyer);
        }
        else if (CurrencyMetor* flyer = FlyerOf(ui->GetInventoryMetor(item->InventoryItemType)))
        {
            // Boosters have no amount on the bar, so they fly to the level button with no count
            // afterwards. NotDefine makes the flyer park on landing, without the closing light.
            flights.Join(flyer->Perform(vorta::CurrencyType::NotDefine, IconPosition(*item),
                                        bar->GetInventoryItemMetorPos()));
            flyers.emplace_back(flyer);
        }
    }
    // The callback owns a copy of the list, and its Refs let it skip flyers destroyed in the
    // meantime.
    flights.OnComplete(
        [flyers]
        {
            for (const auto& flyer : flyers)
            {
                if (CurrencyMetor* f = flyer.Get())
                {
                    f->HideAtOnce();
                }
            }
        });
    // No member is touched after this wait, so the panel may disappear while the flights run.
    co_await flights.Completion();
}

void DailyRewardPanel::OnDestroy()
{
    // A panel that goes with its scene while shown must not stay attached to the ad service.
    UnsubscribeAds();
}

} // namespace vorta
