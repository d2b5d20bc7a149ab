// The small pop-up that unlocks a paid ornament option (or gets a booster) for gems or for watching a video.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/config/ConsumableConfig.h"
#include "game/ui/PanelBase.h"

namespace orbis
{
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

class CurrencyCount;
class ImageNumber;
class OrnamentItem;
class ReactiveButton;

// Opened by UIManager::SetAndShowUnlockOrnamentPanel with [option cell, onGet] or by
// SetAndShowUnlockOrnamentPanelForBuyingItem with [consumable config, onGet]; exactly one of the two is set.
// While shown it listens to the ad service (reward, close, load), so the video button takes its colour once
// a video has loaded. Success hides the panel, then runs OnGetSuccess; too few gems keeps it open.
// Prefab fields (paths): "CloseButton", "CurrencyCount", "Info", "Icon", "BuyButton", "BuyCostIcon",
// "BuyCost", "AdGetButton".
class UnlockOrnamentPanel final : public PanelBase
{
public:
    // The video stage of an unlock, and the reason of its gem charge.
    static constexpr const char* ADS_STAGE = "UnlockOrnament";
    static constexpr const char* UNLOCK_REASON = "ornament";
    // The reason of a booster's gem charge, followed by the booster's item name.
    static constexpr const char* BOOSTER_REASON_PREFIX = "BuyBoosterInLevel_";

    orbis::Ref<ReactiveButton> CloseButton;
    orbis::Ref<vorta::CurrencyCount> CurrencyCount;
    orbis::Ref<orbis::Text> Info;
    orbis::Ref<orbis::UIImage> Icon;
    orbis::Ref<ReactiveButton> BuyButton;
    orbis::Ref<orbis::UIImage> BuyCostIcon;
    orbis::Ref<ImageNumber> BuyCost;
    orbis::Ref<ReactiveButton> AdGetButton;
    // What the panel unlocks or gets (at most one is set), and what success does.
    orbis::Ref<OrnamentItem> ToUnlockOrnamentItem;
    std::optional<ConsumableConfig> ToBuyConsumable;
    std::function<void()> OnGetSuccess;

    void InitializeUI() override;
    // [option cell (OrnamentItem* or Ref), onGet] or [consumable config, onGet]; an empty list clears.
    bool SetOpenParameters(const PanelParams& params) override;
    // Stops listening to the ad service, then the usual hide.
    orbis::Routine HideUI_Co() override;
    // Pays (isBuy) or takes the video's reward, unlocks the option, hides the panel and runs OnGetSuccess.
    orbis::Routine UnlockAndEquipOrnament_Co(bool isBuy);
    // Shows the video for the unlock, or the "no video" note.
    void OnClickAdGetButton();
    // The ad service's notifications while the panel shows.
    void OnRewardAdsRewarded(const std::string& stage);
    void OnRewardAdsClosed(const std::string& stage, bool isFinish);
    void OnRewardedAdLoaded();

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
    void OnDestroy() override;

private:
    // The price of what the panel offers (0 for neither).
    int Price() const;
    void AttachAds();
    void DetachAds();
    void RefreshAdButton();
    void Hide();

    // True while a purchase or a video's reward is being paid out: a second tap then does nothing.
    bool m_IsGranting = false;
};

} // namespace vorta
