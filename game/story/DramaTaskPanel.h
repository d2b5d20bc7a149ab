// The quest list of the story chapter: the chapter's progress bar and one item per playable quest, with the
// finish and fade-in animations and the chapter-complete fill.
#pragma once

#include <string>

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/app/GameTypes.h"
#include "game/story/ChapterData.h"
#include "game/ui/PanelBase.h"

namespace orbis
{
class RectTransform;
class ScrollRect;
class SceneObject;
} // namespace orbis

namespace vorta
{

class CurrencyCount;
class DramaTaskItem;
class ImageNumber;
class ReactiveButton;

// Opened from the story screen's task button (UIManager::SetAndShowDramaQuestPanel) and rebuilt from the
// story chapter at every showing. The quest finished last and the quests it unlocked are animated once: the
// showing consumes the chapter's markers. Starting a quest counts the coins down, flies a coin to the quest's
// price, hides the list and lets the story play.
// Prefab fields (paths): "CurrencyCount", "ItemRoot", "ScrollRect", "ItemTempelate" (a DramaTaskItem),
// "CloseButton" (ReactiveButton), "ChapterGift" (where the chapter gift sets off), "ChapterProgressSliderValue"
// (the bar's fill rectangle), "ChapterProgressPercentage" (ImageNumber), "NotTaskNote", plus PanelBase's.
class DramaTaskPanel final : public PanelBase
{
public:
    // Text key of the chapter gift's note ({0} the rewards, as "300 Coins, 50 Gems").
    static constexpr const char* CHAPTER_GIFT_KEY = "Task_ChapterGift";
    // The bar's height and its width per percent; the bar's width is the percentage times PERCENTAGE_UNIT.
    static constexpr float SLIDER_HEIGHT = 49.0f;
    static constexpr float PERCENTAGE_UNIT = 6.25f;
    static constexpr float SLIDER_WIDTH_MIN = 50.0f;
    static constexpr float SLIDER_WIDTH_MAX = 675.0f;
    static constexpr int FULL_PERCENT = 100;
    // Seconds the bar takes to fill after a finished quest, and the pause before the list animates.
    static constexpr float PROGRESS_SECONDS = 1.0f;
    static constexpr float SHOW_DELAY_SECONDS = 0.2f;

    orbis::Ref<vorta::CurrencyCount> CurrencyCount;
    orbis::Ref<orbis::RectTransform> ItemRoot;
    orbis::Ref<orbis::ScrollRect> ScrollRect;
    orbis::Ref<DramaTaskItem> ItemTempelate;
    orbis::Ref<ReactiveButton> CloseButton;
    orbis::Ref<orbis::RectTransform> ChapterGift;
    orbis::Ref<orbis::RectTransform> ChapterProgressSliderValue;
    orbis::Ref<ImageNumber> ChapterProgressPercentage;
    orbis::Ref<orbis::SceneObject> NotTaskNote;

    // Wires the close button; the card starts shrunk and the empty-list note hidden.
    void InitializeUI() override;
    // Lists the chapter's quests: the quest finished last (at its former place) followed by the playable
    // ones; quests that have just become playable wait invisible to fade in. Consumes the chapter's markers.
    void SetByChapterData(ChapterData& chapterData);
    // Starts a quest: with too few coins opens the how-to-play panel and leaves the list open; otherwise the
    // quest becomes the executing one, the coins count down, a coin flies to the price, the list hides and
    // the story plays. start and end are the flight's world points (the coin counter and the price).
    orbis::Routine CheckAndSetTask_Co(QuestPtr taskConfig, orbis::Vec3 start, orbis::Vec3 end);
    // The bar's value for finished of total quests: with isTaskFinish it counts up from the value before the
    // last finish in PROGRESS_SECONDS (the returned sequence), else it is set at once (empty sequence).
    orbis::Sequence SetChapterProgress_Seq(bool isTaskFinish, int finishedTaskCount, int totalTaskCount);
    // The chapter-complete part of the reward sequence: the counter shows the amounts before the reward, the
    // list of the chapter just ended shows its last quest finishing and the bar filling to 100.
    orbis::Routine PerformForChapterComplete(std::map<CurrencyType, int> rewardsBeforeComplete);

    // The bar's end value, and its start value before the last finish, for finished of total quests.
    static int ProgressPercent(int finishedTaskCount, int totalTaskCount);
    static int ProgressStartPercent(int finishedTaskCount, int totalTaskCount);
    // The items made so far (active or not), in list order.
    const std::vector<orbis::Ref<DramaTaskItem>>& GetDisplayItems() const { return m_DisplayItems; }
    DramaTaskItem* GetLastFinishTaskItem() const { return m_LastFinishTaskItem.Get(); }
    int GetFinishedTaskCount() const { return m_FinishedTaskCount; }
    int GetTotalTaskCount() const { return m_TotalTaskCount; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
    orbis::Routine PerformHide_Co() override;

private:
    void SetProgressValue(int percent);
    void RefreshCostLayouts();
    void OnExecute(const QuestPtr& quest, DramaTaskItem& item);
    // What finishing the story chapter pays, as the gift's note says it.
    std::string ChapterGiftText() const;

    std::vector<orbis::Ref<DramaTaskItem>> m_DisplayItems;
    orbis::Ref<DramaTaskItem> m_LastFinishTaskItem;
    std::deque<orbis::Ref<DramaTaskItem>> m_NewAddTaskItems;
    int m_FinishedTaskCount = 0;
    int m_TotalTaskCount = 0;
    // The showing is the chapter-complete one of the reward sequence.
    bool m_IsChapterComplete = false;
};

} // namespace vorta
