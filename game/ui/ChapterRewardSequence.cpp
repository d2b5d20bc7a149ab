/*
 * Plays the chapter-complete show as one coroutine, where each awaited step must end before the
 * next begins. Panels are held in Refs, and the task panel and gift are looked up again after
 * waits, since objects may go while the routine is suspended.
 */
#include "game/ui/ChapterRewardSequence.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "game/player/GiftMetor.h"
#include "game/story/ChapterRewardPanel.h"
#include "game/story/DramaTaskPanel.h"
#include "game/ui/UIManager.h"

namespace vorta
{

// The map and callback are taken by value so that they live as long as the routine; ui is a
// reference and must outlive it.
orbis::Routine ChapterRewardSequence::Play_Co(UIManager& ui, std::map<CurrencyType, int> rewardsBeforeComplete,
                                              std::function<void()> onRewardPanelClose)
{
    // The quest list.
    orbis::Ref<DramaTaskPanel> taskPanel;
    co_await ui.GetUI<DramaTaskPanel>([&taskPanel](DramaTaskPanel* panel) { taskPanel.Reset(panel); });
    if (!taskPanel)
    {
        orbis::Log::Error("Can not find DramaTaskPanel");
        co_return;
    }
    // Its chapter-complete animation, then it hides.
    co_await taskPanel->PerformForChapterComplete(rewardsBeforeComplete);
    orbis::Vec3 giftAt{};
    if (DramaTaskPanel* panel = taskPanel.Get())
    {
        // The position is read before the panel hides. Without a ChapterGift the panel's own
        // position serves.
        giftAt = panel->ChapterGift ? panel->ChapterGift->GetPosition() : panel->GetTransform().GetPosition();
        co_await panel->HideUI_Co();
    }
    // The gift bursts over the dark backdrop.
    co_await ui.SetGiftMetorBackground_Co(true);
    vorta::GiftMetor* gift = ui.GiftMetor ? ui.GiftMetor->GetComponent<vorta::GiftMetor>() : nullptr;
    // Without a gift only the burst is left out; the backdrop still comes and goes.
    if (gift != nullptr)
    {
        orbis::Sequence burst = gift->BoomPerform(giftAt);
        co_await burst.Completion();
    }
    co_await ui.SetGiftMetorBackground_Co(false);
    // The reward panel.
    orbis::Ref<ChapterRewardPanel> rewardPanel;
    co_await ui.GetUI<ChapterRewardPanel>([&rewardPanel](ChapterRewardPanel* panel) { rewardPanel.Reset(panel); });
    if (!rewardPanel)
    {
        orbis::Log::Error("Can not find chapterRewardPanel");
        co_return;
    }
    // It counts the reward up; its closing goes on with the story.
    rewardPanel->OnRewardPanelClose = std::move(onRewardPanelClose);
    if ((gift = ui.GiftMetor ? ui.GiftMetor->GetComponent<vorta::GiftMetor>() : nullptr) != nullptr)
    {
        gift->ClapToEnd();
    }
    co_await rewardPanel->PerformForChapterComplete(std::move(rewardsBeforeComplete));
}

} // namespace vorta
