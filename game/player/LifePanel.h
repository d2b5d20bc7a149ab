// The lives panel: start a level, refill every life for gems, or get one life for watching a video.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ui/PanelBase.h"

namespace orbis
{
class RectTransform;
class SceneObject;
class Text;
} // namespace orbis

namespace vorta
{

class CurrencyCount;
class ImageNumber;
class ReactiveButton;

// Opened from the lives counter of the story screen, and by the UI manager when a level is asked for
// without lives. Listens to the ad service only while shown.
// Prefab fields (paths): "CurrencyCount" (the panel's own economy bar), "CloseButton", "GoPlayButton",
// "BuyButton", "GetButton" (ReactiveButtons), "FullRoot", "NotFullRoot" (the contents for full and not full
// lives), "AddLifeCDText" (text), "LifeAmount", "BuyPrice" (ImageNumbers), "BuyIcon" (the gem on the buy
// button, where the flying gem lands), plus PanelBase's.
class LifePanel final : public PanelBase
{
public:
    // The stage of the rewarded video that gives a life.
    static constexpr const char* ADS_STAGE = "AddLife";
    // Reasons of the economy changes.
    static constexpr const char* BUY_REASON = "BuyLifeOnLifePanel";
    static constexpr const char* ADS_REASON = "AdsBuyLife";

    // The panel's own economy bar, drawn over the screen's.
    orbis::Ref<vorta::CurrencyCount> CurrencyCount;
    // Closes the panel.
    orbis::Ref<ReactiveButton> CloseButton;
    // What shows with full lives (the play button) and without (the countdown, refill and video).
    orbis::Ref<orbis::SceneObject> FullRoot;
    orbis::Ref<orbis::SceneObject> NotFullRoot;
    // Enters the next level, spending a life.
    orbis::Ref<ReactiveButton> GoPlayButton;
    // The time to the next life, or "Full".
    orbis::Ref<orbis::Text> AddLifeCDText;
    // Refills every life for BuyLifeCost gems, shown in BuyPrice beside the gem BuyIcon.
    orbis::Ref<ReactiveButton> BuyButton;
    // The lives the player holds.
    orbis::Ref<ImageNumber> LifeAmount;
    orbis::Ref<orbis::RectTransform> BuyIcon;
    orbis::Ref<ImageNumber> BuyPrice;
    // Plays a rewarded video for one life; grey while no video is ready.
    orbis::Ref<ReactiveButton> GetButton;
    // Gems that refill every life: the price of the FullLife consumable.
    int BuyLifeCost = 0;

    // Wires the buttons, registers the lives and the countdown, reads the refill price.
    void InitializeUI() override;
    // Detaches from the ad service, then hides as every panel does.
    orbis::Routine HideUI_Co() override;
    // The refill: with enough gems, flies a gem to the buy button, counts the bar down, fills the lives,
    // charges the price once and hides the panel; otherwise only tells the player gems are missing.
    orbis::Routine Refill_Co();

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
    void OnDestroy() override;

private:
    // Shows FullRoot or NotFullRoot for the player's lives.
    void ShowFullOrNot();
    void OnClickGetButton();
    void OnRewardAdsRewarded(const std::string& stage);
    void OnRewardAdsClosed(const std::string& stage, bool isFinish);
    void OnRewardedAdLoaded();
    void SubscribeAds();
    void UnsubscribeAds();
    // Greys the video button unless a rewarded video is ready.
    void RefreshGetButton();
};

} // namespace vorta
