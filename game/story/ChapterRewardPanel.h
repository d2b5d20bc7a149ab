// The chapter's completion reward: its coins and gems in cells, which fly into the counter when tapped away.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"
#include "game/ui/PanelBase.h"

namespace orbis
{
class RectTransform;
class SceneObject;
} // namespace orbis

namespace vorta
{

class CurrencyCount;
class PanelRewardItem;
class ReactiveButton;

// Shown only by the chapter reward sequence (UIManager::PerformChapterCompleteReward), never through an open
// operation. The reward has been paid before it shows; the counter starts at the amounts before it and counts
// up as the flyers land. A tap anywhere hides it, then OnRewardPanelClose goes on with the story.
// Prefab fields (paths): "CurrencyCount", "PanelRewardItemTemplete" (a PanelRewardItem), "RewardItemRoot",
// "Congratulation", "ClickReactive" (ReactiveButton over the whole panel), plus PanelBase's.
class ChapterRewardPanel final : public PanelBase
{
public:
    // Seconds the counter rests on the new amounts before the panel goes.
    static constexpr float REST_AFTER_FLIGHT_SECONDS = 1.0f;

    orbis::Ref<vorta::CurrencyCount> CurrencyCount;
    orbis::Ref<PanelRewardItem> PanelRewardItemTemplete;
    orbis::Ref<orbis::RectTransform> RewardItemRoot;
    orbis::Ref<orbis::SceneObject> Congratulation;
    orbis::Ref<ReactiveButton> ClickReactive;
    // What the story does once the panel has closed (the chapter's end action).
    std::function<void()> OnRewardPanelClose;

    // Wires the tap area: hide, then the close action.
    void InitializeUI() override;
    // The flights of every reward cell into the counter with its count-up, then a rest; the panel goes.
    orbis::Routine HideUI_Co() override;
    // Shows or hides the panel's content: every direct child but the counter and the tap area.
    void PerformContent(bool isShow);
    // Shows the ended chapter's reward with the counter at the amounts before it, under a closed gate.
    orbis::Routine PerformForChapterComplete(std::map<CurrencyType, int> rewardsBeforeComplete);
    // The reward cells made so far, in reward order.
    const std::vector<orbis::Ref<PanelRewardItem>>& GetDisplayItems() const { return m_DisplayItems; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;

private:
    std::vector<orbis::Ref<PanelRewardItem>> m_DisplayItems;
};

} // namespace vorta
