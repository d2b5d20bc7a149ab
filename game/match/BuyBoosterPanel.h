// The panel that gets a booster: for gems, or for watching a video.
#pragma once

#include <functional>
#include <optional>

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
class ReactiveButton;

// Opened by UIManager::SetAndShowBuyBoosterPanel with [booster config, onGet]. The price is paid in gems;
// on the daily challenge only the video gets the booster. Prefab fields (paths): "CloseButton",
// "CurrencyCount", "Title", "Info", "Icon", "BuyButton", "BuyCostIcon", "BuyCost", "AdGetButton".
class BuyBoosterPanel final : public PanelBase
{
public:
    orbis::Ref<ReactiveButton> CloseButton;
    orbis::Ref<vorta::CurrencyCount> CurrencyCount;
    orbis::Ref<orbis::Text> Title;
    orbis::Ref<orbis::Text> Info;
    orbis::Ref<orbis::UIImage> Icon;
    orbis::Ref<ReactiveButton> BuyButton;
    orbis::Ref<orbis::UIImage> BuyCostIcon;
    orbis::Ref<ImageNumber> BuyCost;
    orbis::Ref<ReactiveButton> AdGetButton;
    // The booster offered, and what obtaining it does.
    std::optional<ConsumableConfig> ToBuyConsumable;
    std::function<void()> OnGetSuccess;

    void InitializeUI() override;
    // [booster config, onGet].
    bool SetOpenParameters(const PanelParams& params) override;
    // Pays the price in gems (when there are enough), hides the panel and runs OnGetSuccess.
    orbis::Routine BuyItem_Co(bool isBuy);
    // Shows the video for the booster, or the "no video" note.
    void ShowRewardAds();
    void OnAdsRewarded(const std::string& stage);
    void OnRewardAdsLoaded();

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The video stage of the booster: its item type's name.
    std::string RewardStage() const;
    void DetachAds();
    void RefreshAdButton();
    void Hide();
};

} // namespace vorta
