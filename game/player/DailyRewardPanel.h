// The daily reward panel: one undo, one shuffle and 20 gems for watching a video, once a day.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"
#include "game/ui/PanelBase.h"

namespace vorta
{

class CurrencyCount;
class DailyRewardItem;
class ReactiveButton;

// Opened from the story screen's daily button, or by the story screen itself once a day
// (UIManager::SetAndShowDailyRewardPanel). Listens to the ad service only while shown; only a video watched
// for the stage "DailyReward" grants the reward. After a grant the panel hides at once and the rewards fly
// from their pictures: the gems into the story screen's bar, which counts up, the boosters to its level
// button. Prefab fields (paths): "GetReward_Button", "Close_Button" (ReactiveButtons), "DisplayItems" (the
// three reward items: undo, shuffle, gems), optionally "CurrencyCount" (a bar of its own; without it the
// panel uses the story screen's), plus PanelBase's.
class DailyRewardPanel final : public PanelBase
{
public:
    // The stage of the rewarded video.
    static constexpr const char* ADS_STAGE = "DailyReward";
    // The reason of the economy changes.
    static constexpr const char* REWARD_REASON = "dailyreward";
    // Gems of the reward.
    static constexpr int REWARD_GEMS = 20;
    // What the reward gives, in the order it is granted and shown.
    struct Reward
    {
        vorta::CurrencyType Currency;
        InventoryItemType Item;
        int Amount;
    };
    static constexpr std::array<Reward, 3> REWARDS = {
        Reward{vorta::CurrencyType::NotDefine, InventoryItemType::Undo, 1},
        Reward{vorta::CurrencyType::NotDefine, InventoryItemType::Shuffle, 1},
        Reward{vorta::CurrencyType::Gem, InventoryItemType::NotDefine, REWARD_GEMS}};

    // Plays the video (or says none is ready).
    orbis::Ref<ReactiveButton> GetReward_Button;
    // Closes the panel without the reward.
    orbis::Ref<ReactiveButton> Close_Button;
    // The bar the gems fly into and whose level button the boosters fly to.
    orbis::Ref<vorta::CurrencyCount> CurrencyCount;

    // Wires the buttons, binds the bar and sets the reward items up.
    void InitializeUI() override;
    // Detaches from the ad service, hides, and after a grant waits for the rewards' flights; gate open.
    orbis::Routine HideUI_Co() override;
    // The reward items, in the order of REWARDS.
    const std::vector<orbis::Ref<DailyRewardItem>>& GetDisplayItems() const { return m_DisplayItems; }
    // True once the reward has been granted in this opening.
    bool HasReward() const { return m_HasReward; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
    // The rewards' flights, all together (only after a grant).
    orbis::Routine PerformHide_Co() override;
    void OnDestroy() override;

private:
    void OnClickGetReward();
    void OnClickClose();
    void OnRewardAdsRewarded(const std::string& stage);
    void OnRewardAdsClosed(const std::string& stage, bool isFinish);
    void OnRewardedAdLoaded();
    void SubscribeAds();
    void UnsubscribeAds();
    // Greys the reward button unless a rewarded video is ready.
    void RefreshGetRewardButton();

    std::vector<orbis::Ref<DailyRewardItem>> m_DisplayItems;
    bool m_HasReward = false;
};

} // namespace vorta
