// The panel of a won level: the rewards flying into the currency bar, next level or back to the story.
#pragma once

#include <string>
#include <vector>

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
class PanelRewardItem;
class ReactiveButton;

// Opened by the match controller after the win is paid (UIManager::SetWinPanel), so the bar starts at the
// amounts before the reward and counts up while the coins and gems fly in. Prefab fields (paths):
// "ActivityWinTip", "CurrencyCount", "PanelRewardItemTemplete", "RewardItemRoot", "Congratulation",
// "ClickReactive" (a full-panel button: back to the story), "NextButton".
class WinPanel final : public PanelBase
{
public:
    // Id of the reward animation.
    static constexpr const char* REWARD_SEQUENCE_ID = "WinPanelRewardSeq";

    orbis::Ref<orbis::Text> ActivityWinTip;
    orbis::Ref<vorta::CurrencyCount> CurrencyCount;
    orbis::Ref<PanelRewardItem> PanelRewardItemTemplete;
    orbis::Ref<orbis::RectTransform> RewardItemRoot;
    orbis::Ref<orbis::SceneObject> Congratulation;
    orbis::Ref<ReactiveButton> ClickReactive;
    orbis::Ref<ReactiveButton> NextButton;

    void InitializeUI() override;
    // The hide with the reward animation, then the panel's normal end (gate open).
    orbis::Routine HideUI_Co() override;
    // Next: coin sound, hide (rewards fly), then the next level.
    orbis::Routine OnSwitchLevel_Co();
    // The reward tiles made so far.
    const std::vector<orbis::Ref<PanelRewardItem>>& GetDisplayItems() const { return m_DisplayItems; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
    orbis::Routine PerformHide_Co() override;

private:
    void OnClickExit();
    void OnClickNext();
    // A running reward animation jumps to its end.
    static void CompleteRewardSequence();

    std::vector<orbis::Ref<PanelRewardItem>> m_DisplayItems;
    std::string m_RewardId = REWARD_SEQUENCE_ID;
};

} // namespace vorta
