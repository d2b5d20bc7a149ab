/*
 * Offers one thing at a time, a paid ornament option or a consumable, for gems or for a rewarded
 * video. SetOpenParameters stores the offer, ReadyForShow fills the widgets from it and subscribes
 * to the ad service, and HideUI_Co unsubscribes. Both ways of getting it end in
 * UnlockAndEquipOrnament_Co: the buy button starts it with isBuy true, the ad service's reward
 * message with isBuy false. That routine pauses several times, so it works from local copies and
 * tests its Ref to the panel again before touching widgets after the payment. The charge and what
 * it buys share one SaveTransaction.
 */
#include "game/dress/UnlockOrnamentPanel.h"

#include <any>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/MsgCallback.h"
#include "game/config/LocalizationManager.h"
#include "game/dress/OrnamentItem.h"
#include "game/dress/OrnamentManager.h"
#include "game/dress/SlotData.h"
#include "game/match/MatchText.h"
#include "game/player/CurrencyCount.h"
#include "game/player/CurrencyMetor.h"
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
// Records the cell's option as unlocked in the dress-up service and the save.
void UnlockOrnament(const orbis::Ref<OrnamentItem>& itemRef)
{
    OrnamentManager* ornaments = OrnamentManager::Instance();
    OrnamentItem* cell = itemRef.Get();
    // A cell that has been destroyed gives a null slot as well, so the single test below covers
    // both a lost cell and a cell without slot data.
    SlotData* slot = cell != nullptr ? cell->GetSlotData() : nullptr;
    if (ornaments == nullptr || slot == nullptr)
    {
        orbis::Log::Error("UnlockOrnamentPanel: the option to unlock is no longer in the wardrobe");
        return;
    }
    // The slot and the order together name the option, so all pieces of that order are unlocked at
    // once and not just the one behind the cell.
    ornaments->SetOrnamentUnlock(*slot, cell->OrnamentOrder);
}
} // namespace

namespace
{
// Keys of the texts the panel shows or pops.
constexpr const char* NOT_ENOUGH_GEM_KEY = "Not_Enough_Gem";
constexpr const char* NO_ADS_KEY = "No_ADS_TEMP";
constexpr const char* UNLOCK_INFO_KEY = "Unlock_Ornament_Info";

// Gives an empty string when the localization manager does not exist, so callers can pass the
// result on without a test.
std::string LocalText(const std::string& key)
{
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts != nullptr ? texts->GetText(key) : std::string();
}

// Takes a text key, not finished text; without a UI manager the message is dropped.
void PopLocalMessage(const char* key)
{
    if (UIManager* ui = UIManager::Instance())
    {
        ui->PopMessage(LocalText(key));
    }
}

void PlayCostGem()
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySound(AudioDefine::CostGem);
    }
}

using RewardedCallback = MessageCallback<const std::string&>;
using ClosedCallback = MessageCallback<const std::string&, bool>;
} // namespace

void UnlockOrnamentPanel::ReadFields(orbis::FieldReader& fields)
{
    // The base class reads its own fields first; this override only adds the panel's.
    PanelBase::ReadFields(fields);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRef("CurrencyCount", CurrencyCount);
    fields.ReadRef("Info", Info);
    fields.ReadRef("Icon", Icon);
    fields.ReadRef("BuyButton", BuyButton);
    fields.ReadRef("BuyCostIcon", BuyCostIcon);
    fields.ReadRef("BuyCost", BuyCost);
    fields.ReadRef("AdGetButton", AdGetButton);
}

// Clears the former offer first, so nothing of an earlier opening survives, then accepts a cell or
// a consumable as the first entry and an optional callback as the second. Entries after the second
// are ignored. Returns false, with everything cleared, when either entry has another type.
bool UnlockOrnamentPanel::SetOpenParameters(const PanelParams& params)
{
    ToUnlockOrnamentItem.Reset();
    ToBuyConsumable.reset();
    OnGetSuccess = nullptr;
    if (params.empty())
    {
        return true;
    }
    bool known = true;
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // exact types only. A caller must therefore store an OrnamentItem* and not a const
    // OrnamentItem*.
    if (const auto* ref = std::any_cast<orbis::Ref<OrnamentItem>>(&params[0]))
    {
        ToUnlockOrnamentItem = *ref;
    }
    else if (const auto* item = std::any_cast<OrnamentItem*>(&params[0]))
    {
        ToUnlockOrnamentItem.Reset(*item);
    }
    else if (const auto* config = std::any_cast<ConsumableConfig>(&params[0]))
    {
        ToBuyConsumable = *config;
    }
    else
    {
        known = false;
    }
    if (params.size() > 1)
    {
        // Only a real std::function<void()> matches. A bare lambda put into the list keeps its own
        // type, so [config, lambda] is refused as a whole.
        if (const auto* onGet = std::any_cast<std::function<void()>>(&params[1]))
        {
            OnGetSuccess = *onGet;
        }
        else
        {
            known = false;
        }
    }
    if (!known)
    {
        // A valid first entry is dropped too when the second one is wrong, so the panel never
        // holds an offer whose callback was lost.
        ToUnlockOrnamentItem.Reset();
        ToBuyConsumable.reset();
        OnGetSuccess = nullptr;
    }
    return known;
}

void UnlockOrnamentPanel::Hide()
{
    if (UIManager* ui = UIManager::Instance())
    {
        const orbis::Ref<UnlockOrnamentPanel> self(this);
        // Passing true sends the hide through the UI manager's tap gate. The panel is tested again
        // when the routine is created, and an empty routine stands in if it has gone.
        ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true);
    }
}

void UnlockOrnamentPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    MatchText::LocalizeTree(GetSceneObject());
    // The click handlers capture this Ref instead of the bare pointer, so a click or a routine
    // that comes after the panel's destruction finds it empty and does nothing.
    const orbis::Ref<UnlockOrnamentPanel> self(this);
    if (ReactiveButton* close = CloseButton.Get())
    {
        close->SetClick(
            [self] {
                if (self)
                {
                    self->Hide();
                }
            },
            orbis::Ref<orbis::Transform>(&close->GetTransform()));
    }
    if (ReactiveButton* buy = BuyButton.Get())
    {
        buy->SetClick(
            [self] {
                if (UIManager* ui = UIManager::Instance(); ui != nullptr && self)
                {
                    // The handler tests the panel at the click, and the inner lambda tests it once
                    // more when the manager calls it to create the routine.
                    ui->StartUICoroutine([self] { return self ? self->UnlockAndEquipOrnament_Co(true) : orbis::Routine(); },
                                         true);
                }
            },
            orbis::Ref<orbis::Transform>(&buy->GetTransform()));
    }
    if (ReactiveButton* ad = AdGetButton.Get())
    {
        ad->SetClick(
            [self] {
                if (self)
                {
                    self->OnClickAdGetButton();
                }
            },
            orbis::Ref<orbis::Transform>(&ad->GetTransform()));
    }
    // The member CurrencyCount hides the class of the same name inside this class, so the type has
    // to be written with vorta:: here and in the methods below.
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->ListenCurrencyChange();
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        // Starts fully shrunk, so the panel is not seen at full size before its grow animation.
        // ReadyForShow sets the same scale again for each later showing.
        root->SetLocalScale(0.0f);
    }
}

// The cell takes precedence over the consumable. A cell destroyed since the opening counts as
// absent, so the price then falls to 0 unless a consumable is set.
int UnlockOrnamentPanel::Price() const
{
    if (const OrnamentItem* item = ToUnlockOrnamentItem.Get())
    {
        return item->UnlockCost;
    }
    return ToBuyConsumable ? ToBuyConsumable->Cost : 0;
}

void UnlockOrnamentPanel::AttachAds()
{
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr)
    {
        return;
    }
    // Each handler is removed before it is added, so a panel shown again never listens twice.
    const auto rewarded = RewardedCallback::Of(this, &UnlockOrnamentPanel::OnRewardAdsRewarded);
    ads->OnRewardAdsRewarded.Remove(rewarded);
    ads->OnRewardAdsRewarded.Add(rewarded);
    const auto closed = ClosedCallback::Of(this, &UnlockOrnamentPanel::OnRewardAdsClosed);
    ads->OnRewardAdsClosed.Remove(closed);
    ads->OnRewardAdsClosed.Add(closed);
    const auto loaded = MsgCallbackForVoid::Of(this, &UnlockOrnamentPanel::OnRewardedAdLoaded);
    ads->OnRewardedAdLoaded.Remove(loaded);
    ads->OnRewardedAdLoaded.Add(loaded);
}

// Builds callbacks from the same object and method as AttachAds; that pair is what lets Remove
// find the ones that were added. Calling it twice, as a hide followed by destruction does, changes
// nothing the second time.
void UnlockOrnamentPanel::DetachAds()
{
    if (AdsManager* ads = AdsManager::Instance())
    {
        ads->OnRewardAdsRewarded.Remove(RewardedCallback::Of(this, &UnlockOrnamentPanel::OnRewardAdsRewarded));
        ads->OnRewardAdsClosed.Remove(ClosedCallback::Of(this, &UnlockOrnamentPanel::OnRewardAdsClosed));
        ads->OnRewardedAdLoaded.Remove(MsgCallbackForVoid::Of(this, &UnlockOrnamentPanel::OnRewardedAdLoaded));
    }
}

// Changes only the button's look. A grey button still takes clicks, and OnClickAdGetButton answers
// those with a message. Without an ad service the button counts as not ready.
void UnlockOrnamentPanel::RefreshAdButton()
{
    ReactiveButton* ad = AdGetButton.Get();
    if (ad == nullptr)
    {
        return;
    }
    const AdsManager* ads = AdsManager::Instance();
    const bool ready = ads != nullptr && ads->IsReawardAdsReady();
    for (orbis::Graphic* graphic : ad->GetSceneObject().GetComponentsInChildren<orbis::Graphic>(true))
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

// Runs before the grow animation and has three cases: a cell, a consumable, or neither. Widgets
// are shown or hidden explicitly in them because the same panel instance can be opened for a
// different kind of offer next time.
void UnlockOrnamentPanel::ReadyForShow()
{
    AttachAds();
    vorta::CurrencyCount* bar = CurrencyCount.Get();
    orbis::UIImage* icon = Icon.Get();
    orbis::Text* info = Info.Get();
    if (const OrnamentItem* item = ToUnlockOrnamentItem.Get())
    {
        if (bar != nullptr)
        {
            bar->GetSceneObject().SetActive(true);
            // The count is read again from the player data, since gems may have changed while the
            // panel was hidden.
            bar->SetFromPlayerData();
        }
        if (info != nullptr)
        {
            info->SetText(LocalText(UNLOCK_INFO_KEY));
        }
        if (icon != nullptr)
        {
            // The sprite is taken from the cell's own icon, so the pop-up shows the same picture.
            // The native size comes after it because it depends on the sprite just set.
            icon->SetSprite(item->Icon ? item->Icon->GetSprite() : nullptr);
            icon->SetNativeSize();
            icon->GetSceneObject().SetActive(true);
        }
    }
    else if (ToBuyConsumable)
    {
        if (bar != nullptr)
        {
            // The gem bar is switched off for a consumable; the cell case above switches it on
            // again.
            bar->GetSceneObject().SetActive(false);
        }
        if (info != nullptr)
        {
            info->SetText(LocalText(ToBuyConsumable->NameKey));
        }
        if (icon != nullptr)
        {
            if (const ResourceManager* resources = ResourceManager::Instance())
            {
                resources->LaodConsumableImage(ToBuyConsumable->Icon, *icon);
            }
            icon->GetSceneObject().SetActive(true);
        }
    }
    else
    {
        if (info != nullptr)
        {
            info->SetText({});
        }
        if (icon != nullptr)
        {
            icon->SetSprite(nullptr);
            icon->GetSceneObject().SetActive(false);
        }
    }
    if (ImageNumber* cost = BuyCost.Get())
    {
        cost->SetNumber(Price());
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
    RefreshAdButton();
}

// Waits for the grow animation, then rebuilds the bar's layout and redraws the price at the final
// scale.
orbis::Routine UnlockOrnamentPanel::PerformShow_Co()
{
    const orbis::Ref<UnlockOrnamentPanel> self(this);
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    orbis::Until grown = grow.Completion();
    co_await grown;
    // The panel may have been destroyed during the animation, and the members used below would
    // then be gone with it.
    if (!self)
    {
        co_return;
    }
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        if (auto* rect = dynamic_cast<orbis::RectTransform*>(&bar->GetTransform()))
        {
            orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
    if (ImageNumber* cost = BuyCost.Get())
    {
        cost->SetNumber(Price());
        cost->Refresh();
    }
}

orbis::Routine UnlockOrnamentPanel::HideUI_Co()
{
    // Detaching comes before the first wait, so a reward or load message that arrives while the
    // panel shrinks no longer reaches it.
    DetachAds();
    co_await PanelBase::HideUI_Co();
}

// Covers a panel destroyed without having been hidden; the ad service would otherwise keep
// callbacks that point to a dead object.
void UnlockOrnamentPanel::OnDestroy() { DetachAds(); }

// Only starts the video. Nothing is granted here: the unlock waits for OnRewardAdsRewarded, which
// comes with the same stage name.
void UnlockOrnamentPanel::OnClickAdGetButton()
{
    AdsManager* ads = AdsManager::Instance();
    if (ads != nullptr && ads->IsReawardAdsReady())
    {
        ads->ShowRewardAds(ADS_STAGE);
        return;
    }
    PopLocalMessage(NO_ADS_KEY);
}

void UnlockOrnamentPanel::OnRewardAdsRewarded(const std::string& stage)
{
    // The service reports the rewards of all stages to its listeners, so a video shown for some
    // other purpose must not unlock this offer.
    if (stage != ADS_STAGE)
    {
        return;
    }
    if (UIManager* ui = UIManager::Instance())
    {
        const orbis::Ref<UnlockOrnamentPanel> self(this);
        // Not through the gate: a reward the player has watched for is never dropped.
        ui->StartUICoroutine([self] { return self ? self->UnlockAndEquipOrnament_Co(false) : orbis::Routine(); }, false);
    }
}

void UnlockOrnamentPanel::OnRewardAdsClosed(const std::string& /*stage*/, bool /*isFinish*/)
{
    // The video shown is used up; the button greys until the next one has loaded.
    RefreshAdButton();
}

void UnlockOrnamentPanel::OnRewardedAdLoaded() { RefreshAdButton(); }

// Pays for the offer when isBuy is true, or takes it at no charge after a video, then grants it
// and hides the panel. Too few gems ends the routine early with a message and leaves the panel
// open.
orbis::Routine UnlockOrnamentPanel::UnlockAndEquipOrnament_Co(bool isBuy)
{
    const orbis::Ref<UnlockOrnamentPanel> self(this);
    // The panel reopens the tap gate once it has grown in, so a tap during the show can be followed by a
    // second one while the first still pays: only the first is carried out.
    if (m_IsGranting)
    {
        co_return;
    }
    m_IsGranting = true;
    // Clears the flag in its destructor, so each co_return below releases it without a line of its
    // own. It holds a Ref because the panel can be destroyed before the routine ends. The flag
    // stays set through the hide and the callback.
    struct GrantingMark
    {
        orbis::Ref<UnlockOrnamentPanel> Panel;
        ~GrantingMark()
        {
            if (UnlockOrnamentPanel* panel = Panel.Get())
            {
                panel->m_IsGranting = false;
            }
        }
    };
    const GrantingMark grantingMark{self};
    PlayerDataManager* player = PlayerDataManager::Instance();
    // Copied before the first wait, because SetOpenParameters replaces the member if the panel is
    // opened again or given a new offer.
    const std::function<void()> onGet = OnGetSuccess;
    // Without player data the count is 0, so anything with a price above 0 is refused below.
    const int gems = player != nullptr ? player->GetCurrency(CurrencyType::Gem) : 0;

    if (OrnamentItem* item = ToUnlockOrnamentItem.Get())
    {
        const orbis::Ref<OrnamentItem> itemRef(item);
        // A video makes the price 0. For example, with 50 gems and a cost of 30, buying gives
        // price 30 and leaves 20, while a video gives price 0 and leaves 50. A balance equal to
        // the price is enough.
        const int price = isBuy ? item->UnlockCost : 0;
        if (gems < price)
        {
            PopLocalMessage(NOT_ENOUGH_GEM_KEY);
            co_return;
        }
        if (price > 0 && player != nullptr)
        {
            PlayCostGem();
            if (vorta::CurrencyCount* bar = CurrencyCount.Get())
            {
                // Only the display runs down here, from the count read above to the count less the
                // price; the stored balance changes after the next frame.
                bar->JumpNumber_Seq(CurrencyType::Gem, gems, gems - price);
            }
            co_await orbis::NextFrame();
            // The price and the unlock are one write, before the flight that shows them.
            const SaveTransaction transaction(player);
            // The change is a difference and not a new total, so gems earned during the frame just
            // waited are kept. Nothing in this step uses the panel, so the payment goes through
            // even if the panel was destroyed meanwhile.
            player->UpdateCurrency(CurrencyType::Gem, -price, UNLOCK_REASON);
            UnlockOrnament(itemRef);
        }
        // A separate block, so that the transaction above has already closed when the flight is
        // awaited; otherwise it would stay open for the whole animation.
        if (price > 0 && player != nullptr)
        {
            if (!self)
            {
                co_return;
            }
            UIManager* ui = UIManager::Instance();
            orbis::SceneObject* marker = ui != nullptr ? ui->GetCurrencyMetor(CurrencyType::Gem) : nullptr;
            CurrencyMetor* flyer = marker != nullptr ? marker->GetComponent<CurrencyMetor>() : nullptr;
            vorta::CurrencyCount* bar = CurrencyCount.Get();
            // The flight is decoration. If the flyer, the bar or the cost icon is missing it is
            // skipped, and the unlock is already recorded.
            if (flyer != nullptr && bar != nullptr && BuyCostIcon)
            {
                orbis::Sequence fly = flyer->Perform(CurrencyType::Gem, bar->GetCurrencyMetorPos(CurrencyType::Gem),
                                                     BuyCostIcon->GetTransform().GetPosition());
                orbis::Until landed = fly.Completion();
                co_await landed;
            }
            if (!self)
            {
                co_return;
            }
        }
        // The free path, where no charge was made and the unlock is still to be recorded. A
        // missing player with a price above 0 has already been turned away by the gem test.
        if (price <= 0 || player == nullptr)
        {
            UnlockOrnament(itemRef);
        }
        // The cell is looked up again because it may have been destroyed during the flight; the
        // saved unlock does not depend on it.
        if (OrnamentItem* cell = itemRef.Get())
        {
            cell->SetLock(false);
        }
        co_await HideUI_Co();
        // Runs after the hide has finished, and from the local copy, so the callback may open this
        // panel again with other parameters.
        if (onGet)
        {
            onGet();
        }
        co_return;
    }

    if (ToBuyConsumable)
    {
        // A copy, because the callback or a new opening can reset the optional while this routine
        // still needs the price and the ID.
        const ConsumableConfig booster = *ToBuyConsumable;
        if (isBuy && gems < booster.Cost)
        {
            PopLocalMessage(NOT_ENOUGH_GEM_KEY);
            co_return;
        }
        {
            // The price and the booster are one write.
            const SaveTransaction transaction(player);
            if (isBuy && booster.Cost > 0 && player != nullptr)
            {
                PlayCostGem();
                player->UpdateCurrency(
                    CurrencyType::Gem, -booster.Cost,
                    BOOSTER_REASON_PREFIX +
                        std::string(InventoryItemTypeToName(ConsumableConfig::IDToInventoryItemType(booster.ID))));
            }
            // Called before the hide, unlike in the ornament case, because what it grants has to
            // fall inside the transaction opened above. After a video it runs without any charge.
            if (onGet)
            {
                onGet();
            }
        }
        co_await HideUI_Co();
        co_return;
    }

    // Reached when the panel was opened with an empty list, or when its cell has been destroyed
    // since. The panel closes without charging anything or running the callback.
    orbis::Log::Error("wrong unlock ornamentItem !");
    co_await HideUI_Co();
}

} // namespace vorta
