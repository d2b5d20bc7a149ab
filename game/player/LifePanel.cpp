/*
 * Runs the lives panel: it shows the player's lives and the time to the next one, and offers play,
 * a refill or a rewarded video. InitializeUI wires the buttons and economy listeners and reads the
 * price; before each showing, ReadyForShow attaches to the ad service and fills the displays with
 * current values. A refill runs as one routine, from the gem check through the animation and the
 * charge to the hide, while a video's life arrives through the ad service's callback. Both end in
 * HideUI_Co, which detaches from the ad service. Code that resumes after a wait, or runs later
 * from a click or listener, tests a Ref to the panel first, because the panel may be gone by then.
 */
#include "game/player/LifePanel.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/Constants.h"
#include "game/config/ConfigManager.h"
#include "game/config/CurrencyConfig.h"
#include "game/config/LocalizationManager.h"
#include "game/player/CurrencyCount.h"
#include "game/player/CurrencyMetor.h"
#include "game/match/MatchText.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/SaveTransaction.h"
#include "game/services/AdsManager.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIGray.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Keys of the messages the panel pops.
constexpr const char* NOT_ENOUGH_GEM_KEY = "Not_Enough_Gem";
constexpr const char* NO_ADS_KEY = "No_ADS_TEMP";

std::string LocalText(const char* key)
{
    LocalizationManager* localization = LocalizationManager::Instance();
    return localization != nullptr ? localization->GetText(key) : std::string();
}

// The currency the refill is charged in: the FullLife consumable's cost type. The affordability test and
// the animation count gems, so an entry without a known currency is charged in gems too.
CurrencyType RefillCostType()
{
    // A missing table or entry falls back to gems without a log line here; InitializeUI has
    // already reported a missing entry. Only an entry that names an unknown currency is logged at
    // this point.
    ConfigManager* config = ConfigManager::Instance();
    auto fullLife = config != nullptr ? config->GetCosumableConfig(InventoryItemType::FullLife) : nullptr;
    if (fullLife == nullptr)
    {
        return CurrencyType::Gem;
    }
    const CurrencyType type = CurrencyConfig::IDToCurrencyType(fullLife->CostType);
    if (type == CurrencyType::NotDefine)
    {
        orbis::Log::Error("LifePanel: the FullLife price names the unknown currency '" + fullLife->CostType +
                          "'; the refill is charged in gems");
        return CurrencyType::Gem;
    }
    return type;
}

void PopLocalMessage(const char* key)
{
    if (UIManager* ui = UIManager::Instance())
    {
        ui->PopMessage(LocalText(key));
    }
}
} // namespace

// The strings are the prefab's field names, so renaming one here without the prefab leaves its Ref
// unfilled. The code below tests each Ref before use, so a prefab without one of these parts loses
// only that part.
void LifePanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("CurrencyCount", CurrencyCount);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRef("FullRoot", FullRoot);
    fields.ReadRef("NotFullRoot", NotFullRoot);
    fields.ReadRef("GoPlayButton", GoPlayButton);
    fields.ReadRef("AddLifeCDText", AddLifeCDText);
    fields.ReadRef("BuyButton", BuyButton);
    fields.ReadRef("LifeAmount", LifeAmount);
    fields.ReadRef("BuyIcon", BuyIcon);
    fields.ReadRef("BuyPrice", BuyPrice);
    fields.ReadRef("GetButton", GetButton);
}

void LifePanel::InitializeUI()
{
    PanelBase::InitializeUI();
    // The panel's own labels in the chosen language.
    MatchText::LocalizeTree(GetSceneObject());
    // The lambdas below capture this Ref instead of a bare pointer, since they can outlive the
    // panel.
    const orbis::Ref<LifePanel> self(this);
    if (ReactiveButton* close = CloseButton.Get())
    {
        close->SetClick(
            [self] {
                UIManager* ui = UIManager::Instance();
                if (self && ui != nullptr)
                {
                    // The panel is tested again inside the inner lambda because the UI manager
                    // decides when to call it. A panel gone by then yields an empty routine.
                    ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true);
                }
            },
            orbis::Ref<orbis::Transform>(&close->GetTransform()));
    }
    if (ReactiveButton* play = GoPlayButton.Get())
    {
        play->SetClick(
            [] {
                if (UIManager* ui = UIManager::Instance())
                {
                    ui->CheckLifeAndSwithToTileScene(true);
                }
            },
            orbis::Ref<orbis::Transform>(&play->GetTransform()));
    }
    if (ReactiveButton* buy = BuyButton.Get())
    {
        buy->SetClick(
            [self] {
                UIManager* ui = UIManager::Instance();
                if (self && ui != nullptr)
                {
                    ui->StartUICoroutine([self] { return self ? self->Refill_Co() : orbis::Routine(); }, true);
                }
            },
            orbis::Ref<orbis::Transform>(&buy->GetTransform()));
    }
    if (ReactiveButton* get = GetButton.Get())
    {
        get->SetClick(
            [self] {
                if (self)
                {
                    self->OnClickGetButton();
                }
            },
            orbis::Ref<orbis::Transform>(&get->GetTransform()));
    }

    // The panel's own bar follows the economy too, so its countdown does not stand still under the panel.
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->ListenCurrencyChange();
    }
    if (UIManager* ui = UIManager::Instance())
    {
        if (ImageNumber* lifeAmount = LifeAmount.Get())
        {
            ui->RegisterCurrencyChangeListener(CurrencyType::Life, orbis::Ref<orbis::Component>(lifeAmount));
        }
        if (orbis::Text* countdown = AddLifeCDText.Get())
        {
            const orbis::Ref<orbis::Text> text(countdown);
            // Each countdown tick also picks the full or not-full contents again, so an open panel
            // switches over when the lives fill up. The text has its own Ref and test, as it can
            // go separately from the panel.
            ui->RegisterAddLifeCDListener(orbis::Ref<orbis::Component>(countdown), [self, text](int seconds) {
                if (!self)
                {
                    return;
                }
                self->ShowFullOrNot();
                if (text)
                {
                    text->SetText(vorta::CurrencyCount::LifeCountdownText(seconds));
                }
            });
        }
    }

    // Stays 0 when no price can be read. Refill_Co then passes its gem test with any balance of 0
    // or more, and skips the flight and the countdown.
    BuyLifeCost = 0;
    if (ConfigManager* config = ConfigManager::Instance())
    {
        if (auto fullLife = config->GetCosumableConfig(InventoryItemType::FullLife))
        {
            BuyLifeCost = fullLife->Cost;
        }
        else
        {
            orbis::Log::Error("LifePanel: the consumable table has no FullLife entry; the refill is free");
        }
    }
    if (ImageNumber* price = BuyPrice.Get())
    {
        price->SetNumber(BuyLifeCost);
    }
}

void LifePanel::ShowFullOrNot()
{
    PlayerDataManager* player = PlayerDataManager::Instance();
    // Without player data the lives count as not full, so exactly one of the two roots is asked to
    // be active in every case.
    const bool full = player != nullptr && player->IsLifeFull();
    if (orbis::SceneObject* fullRoot = FullRoot.Get())
    {
        fullRoot->SetActive(full);
    }
    if (orbis::SceneObject* notFullRoot = NotFullRoot.Get())
    {
        notFullRoot->SetActive(!full);
    }
}

namespace
{
using RewardedCallback = MessageCallback<const std::string&>;
using ClosedCallback = MessageCallback<const std::string&, bool>;
using LoadedCallback = MessageCallback<>;
} // namespace

void LifePanel::SubscribeAds()
{
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr)
    {
        return;
    }
    // Removed first, so a panel shown twice never listens twice.
    UnsubscribeAds();
    // Remove finds these entries by the same object and method, so each Add here needs its
    // matching Remove in UnsubscribeAds.
    ads->OnRewardAdsRewarded.Add(RewardedCallback::Of(this, &LifePanel::OnRewardAdsRewarded));
    ads->OnRewardAdsClosed.Add(ClosedCallback::Of(this, &LifePanel::OnRewardAdsClosed));
    ads->OnRewardedAdLoaded.Add(LoadedCallback::Of(this, &LifePanel::OnRewardedAdLoaded));
}

// Called before every subscription, on hiding and on destruction, so it often runs with nothing
// attached and has to stay harmless then.
void LifePanel::UnsubscribeAds()
{
    // Not Instance(): a panel going away while the game closes must not bring the service back.
    if (AdsManager::IsClosing())
    {
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr)
    {
        return;
    }
    ads->OnRewardAdsRewarded.Remove(RewardedCallback::Of(this, &LifePanel::OnRewardAdsRewarded));
    ads->OnRewardAdsClosed.Remove(ClosedCallback::Of(this, &LifePanel::OnRewardAdsClosed));
    ads->OnRewardedAdLoaded.Remove(LoadedCallback::Of(this, &LifePanel::OnRewardedAdLoaded));
}

void LifePanel::ReadyForShow()
{
    SubscribeAds();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->SetFromPlayerData();
    }
    if (ImageNumber* lifeAmount = LifeAmount.Get(); lifeAmount != nullptr && player != nullptr)
    {
        lifeAmount->SetNumber(player->GetCurrency(CurrencyType::Life));
    }
    ShowFullOrNot();
    if (orbis::Text* countdown = AddLifeCDText.Get(); countdown != nullptr && player != nullptr)
    {
        // The clock tells the countdown only while it runs; start from what it holds now.
        float remain = 0.0f;
        if (const Clockwork* clock = player->GetLifeClock(); clock != nullptr && clock->IsOn())
        {
            remain = clock->GetRemainSeconds();
        }
        // Whole seconds, cut and not rounded: 59.8 left shows as 59. A stopped clock or a negative
        // remainder gives 0.
        countdown->SetText(vorta::CurrencyCount::LifeCountdownText(remain > 0.0f ? static_cast<int>(remain) : 0));
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        // Scaled to nothing so the panel does not flash at full size in the frame before
        // PerformShow_Co starts the grow animation.
        root->SetLocalScale(orbis::Vec3{0.0f, 0.0f, 0.0f});
    }
    // Videos may have loaded or run out while the panel was hidden and not listening.
    RefreshGetButton();
}

orbis::Routine LifePanel::PerformShow_Co()
{
    const orbis::Ref<LifePanel> self(this);
    if (ImageNumber* price = BuyPrice.Get())
    {
        price->Refresh();
    }
    co_await orbis::EndOfFrame();
    if (!self)
    {
        co_return;
    }
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    co_await grow.Completion();
}

orbis::Routine LifePanel::HideUI_Co()
{
    // Detached before the wait, so ad events that arrive during the closing animation no longer
    // reach the panel.
    UnsubscribeAds();
    co_await PanelBase::HideUI_Co();
}

void LifePanel::OnDestroy()
{
    // A panel that goes with its scene while shown must not stay attached to the ad service.
    UnsubscribeAds();
}

void LifePanel::RefreshGetButton()
{
    ReactiveButton* get = GetButton.Get();
    if (get == nullptr)
    {
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    const bool ready = ads != nullptr && ads->IsReawardAdsReady();
    // Covers the button's own graphics and those of its children, so icon and label change
    // together. Only the look is handled here; a click on the grey button is answered by
    // OnClickGetButton with a message.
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

void LifePanel::OnClickGetButton()
{
    AdsManager* ads = AdsManager::Instance();
    // Asked again at the click, because readiness can have changed since the button was last
    // coloured.
    if (ads != nullptr && ads->IsReawardAdsReady())
    {
        ads->ShowRewardAds(ADS_STAGE);
        return;
    }
    PopLocalMessage(NO_ADS_KEY);
}

void LifePanel::OnRewardAdsRewarded(const std::string& stage)
{
    // The ad service reports the videos of every stage to its listeners; one watched for another
    // stage, such as the daily reward, must not give a life.
    if (stage != ADS_STAGE)
    {
        return;
    }
    if (PlayerDataManager* player = PlayerDataManager::Instance())
    {
        player->UpdateCurrency(CurrencyType::Life, 1, ADS_REASON);
    }
    if (UIManager* ui = UIManager::Instance())
    {
        const orbis::Ref<LifePanel> self(this);
        ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, false);
    }
}

void LifePanel::OnRewardAdsClosed(const std::string& /*stage*/, bool /*isFinish*/)
{
    // The video that was shown is used up; the button greys until the next one has loaded.
    RefreshGetButton();
}

void LifePanel::OnRewardedAdLoaded() { RefreshGetButton(); }

orbis::Routine LifePanel::Refill_Co()
{
    const orbis::Ref<LifePanel> self(this);
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (player == nullptr)
    {
        co_return;
    }
    // Both amounts are fixed before the animation, so the countdown runs between the values that
    // were tested.
    const int gems = player->GetCurrency(CurrencyType::Gem);
    const int price = BuyLifeCost;
    if (gems < price)
    {
        PopLocalMessage(NOT_ENOUGH_GEM_KEY);
        co_return;
    }
    if (price > 0)
    {
        UIManager* ui = UIManager::Instance();
        orbis::SceneObject* marker = ui != nullptr ? ui->GetCurrencyMetor(CurrencyType::Gem) : nullptr;
        CurrencyMetor* flyer = marker != nullptr ? marker->GetComponent<CurrencyMetor>() : nullptr;
        vorta::CurrencyCount* bar = CurrencyCount.Get();
        // The flight needs the flyer, the bar and the icon. If one is missing, the refill goes on
        // without it.
        if (flyer != nullptr && bar != nullptr && BuyIcon)
        {
            orbis::Sequence fly =
                flyer->Perform(CurrencyType::Gem, bar->GetCurrencyMetorPos(CurrencyType::Gem), BuyIcon->GetPosition());
            co_await fly.Completion();
        }
        // The panel can be destroyed during the flight, so its fields may be read only after this
        // test. The same holds after the countdown.
        if (!self)
        {
            co_return;
        }
        if (vorta::CurrencyCount* counter = CurrencyCount.Get())
        {
            // Only moves the number on the bar: with 120 gems and a price of 100 it runs from 120
            // to 20. The balance itself is changed further down.
            orbis::Sequence countDown = counter->JumpNumber_Seq(CurrencyType::Gem, gems, gems - price);
            co_await countDown.Completion();
        }
        if (!self)
        {
            co_return;
        }
    }
    {
        // The lives and their price are one write.
        const SaveTransaction transaction(player);
        // Read after the animation, so a life regained meanwhile is counted. With 2 lives held the
        // change is FULL_LIFE_AMOUNT - 2, which lands on the full amount.
        const int lives = player->GetCurrency(CurrencyType::Life);
        player->UpdateCurrency(CurrencyType::Life, Constants::FULL_LIFE_AMOUNT - lives, BUY_REASON);
        player->UpdateCurrency(RefillCostType(), -price, BUY_REASON);
    }
    // Outside the block above, so the transaction has ended before the routine waits for the hide.
    co_await HideUI_Co();
}

} // namespace vorta
