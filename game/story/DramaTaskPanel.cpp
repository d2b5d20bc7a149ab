/*
 * Fills the panel with one item per listed quest of a story chapter and runs the animations for
 * showing the list, hiding it and starting a quest. A showing has two stages: ReadyForShow or
 * PerformForChapterComplete gives a chapter to SetByChapterData, which sets up the items and
 * remembers the finished and the new ones, and PerformShow_Co then animates what was remembered. A
 * press on an item leads through OnExecute to CheckAndSetTask_Co, which hides the panel before
 * DramaDataManager goes on with the story. The longer coroutines can outlive the panel, so they
 * hold a Ref to it and test that after waiting.
 */
#include "game/story/DramaTaskPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/match/MatchText.h"
#include "game/player/CurrencyCount.h"
#include "game/player/CurrencyMetor.h"
#include "game/player/PlayerDataManager.h"
#include "game/story/DramaDataManager.h"
#include "game/story/DramaTaskItem.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/EventResponser.h"
#include "game/config/ConfigManager.h"
#include "game/config/CurrencyConfig.h"
#include "game/ui/UIManager.h"

namespace vorta
{

// The strings are the names under which the prefab stores its fields, so a spelling such as
// ItemTempelate has to match the prefab, whatever the member is called.
void DramaTaskPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("CurrencyCount", CurrencyCount);
    fields.ReadRef("ItemRoot", ItemRoot);
    fields.ReadRef("ScrollRect", ScrollRect);
    fields.ReadRef("ItemTempelate", ItemTempelate);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRef("ChapterGift", ChapterGift);
    fields.ReadRef("ChapterProgressSliderValue", ChapterProgressSliderValue);
    fields.ReadRef("ChapterProgressPercentage", ChapterProgressPercentage);
    fields.ReadRef("NotTaskNote", NotTaskNote);
}

void DramaTaskPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    // The panel's own labels in the chosen language, before any item is copied from the template.
    MatchText::LocalizeTree(GetSceneObject());
    // The pool of items starts empty; SetByChapterData grows it when a chapter has more quests
    // than there are items.
    m_DisplayItems.clear();
    m_NewAddTaskItems.clear();
    m_LastFinishTaskItem.Reset();
    if (DramaTaskItem* templ = ItemTempelate.Get())
    {
        // The template itself stays hidden and is only the source of the copies; SetData activates
        // a copy when it gets a quest.
        templ->GetSceneObject().SetActive(false);
    }
    // The handlers below may run after the panel is gone, so they capture a Ref and test it before
    // use.
    const orbis::Ref<DramaTaskPanel> self(this);
    if (orbis::RectTransform* gift = ChapterGift.Get())
    {
        // The gift says what finishing the chapter pays.
        EventResponser::SetClick(gift->GetSceneObject(), orbis::Ref<orbis::Transform>(gift), [self] {
            UIManager* ui = UIManager::Instance();
            if (self && ui != nullptr && UIManager::IsUIClickable)
            {
                ui->PopMessage(self->ChapterGiftText());
            }
        });
    }
    if (ReactiveButton* close = CloseButton.Get())
    {
        close->SetClick(
            [self] {
                UIManager* ui = UIManager::Instance();
                if (self && ui != nullptr)
                {
                    // The inner lambda tests self again, as it does not rely on being run within
                    // the press; without a panel it gives back an empty Routine.
                    ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true);
                }
            },
            orbis::Ref<orbis::Transform>(&close->GetTransform()));
    }
    // Inside this class the member CurrencyCount hides the class of the same name, hence the
    // vorta:: in front of the type.
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->ListenCurrencyChange();
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(orbis::Vec3{0.0f, 0.0f, 0.0f});
    }
    if (orbis::SceneObject* note = NotTaskNote.Get())
    {
        note->SetActive(false);
    }
}

void DramaTaskPanel::ReadyForShow()
{
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->SetFromPlayerData();
    }
    DramaDataManager* story = DramaDataManager::Instance();
    ChapterData* chapter = story != nullptr ? story->GetCurrentChapterData() : nullptr;
    if (chapter != nullptr)
    {
        SetByChapterData(*chapter);
    }
    else
    {
        orbis::Log::Error("DramaTaskPanel: there is no story chapter to list");
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        // PerformShow_Co grows the card from this zero scale.
        root->SetLocalScale(orbis::Vec3{0.0f, 0.0f, 0.0f});
    }
}

void DramaTaskPanel::SetByChapterData(ChapterData& chapterData)
{
    // 1.
    if (orbis::ScrollRect* scroll = ScrollRect.Get())
    {
        // Scrolling stays off until PerformShow_Co has played the animations and moved the list
        // back to its start.
        scroll->SetEnabled(false);
    }
    // Kept in members because PerformShow_Co measures the bar from them later, without the chapter
    // at hand.
    m_FinishedTaskCount = static_cast<int>(chapterData.FinishedQuestIDs.size());
    m_TotalTaskCount = static_cast<int>(chapterData.QuestToActionDic.size());
    // Drops what the previous showing remembered; a leftover entry would be animated again with
    // the wrong quest.
    m_LastFinishTaskItem.Reset();
    m_NewAddTaskItems.clear();

    // 2. The quest finished last, then the playable ones.
    std::vector<QuestPtr> quests;
    if (chapterData.LastFinishInQuestList)
    {
        quests.push_back(chapterData.LastFinishInQuestList);
    }
    quests.insert(quests.end(), chapterData.ExecuteableQuests.begin(), chapterData.ExecuteableQuests.end());

    // 3.
    std::size_t index = 0;
    for (const QuestPtr& quest : quests)
    {
        // Items are reused by position and a new one is cloned only when the pool runs out: with
        // three items made and five quests to list, the last two quests get new copies.
        if (index == m_DisplayItems.size())
        {
            DramaTaskItem* templ = ItemTempelate.Get();
            orbis::RectTransform* root = ItemRoot.Get();
            orbis::SceneObject* copy =
                templ != nullptr && root != nullptr ? orbis::Prefab::Clone(templ->GetSceneObject(), root) : nullptr;
            DramaTaskItem* made = copy != nullptr ? copy->GetComponent<DramaTaskItem>() : nullptr;
            if (copy != nullptr)
            {
                // A copy is made from the prefab's own data: its labels in the chosen language again.
                MatchText::LocalizeTree(*copy);
            }
            if (made == nullptr)
            {
                orbis::Log::Error("DramaTaskPanel: no item template to list the quest " + quest->QuestID);
                // Here index equals the pool size, so the quests set up so far stay listed and
                // step 4 finds nothing to hide.
                break;
            }
            m_DisplayItems.emplace_back(made);
        }
        // The index moves on before the null test, so an empty slot is passed over together with
        // its quest: if the second of three slots is empty, the first and third quests are still
        // shown.
        DramaTaskItem* item = m_DisplayItems[index].Get();
        const int position = static_cast<int>(index);
        ++index;
        if (item == nullptr)
        {
            continue;
        }
        // Named after its quest, so each item can be told apart (and found by path).
        item->GetSceneObject().SetName(quest->QuestID);
        // The finished quest was put in front, so it can only be at position 0. It gets its former
        // index and an empty callback, which leaves its button without effect, and it skips the
        // fade-in handling below.
        if (quest == chapterData.LastFinishInQuestList && position == 0)
        {
            item->SetData(quest, chapterData.LastFinishIndexInQuestList, {});
            m_LastFinishTaskItem.Reset(item);
            continue;
        }
        const orbis::Ref<DramaTaskPanel> self(this);
        // The callback is stored in the item itself, so it refers to the item through a Ref and
        // tests both ends before OnExecute takes the item by reference.
        const orbis::Ref<DramaTaskItem> itemRef(item);
        item->SetData(quest, position, [self, itemRef](const QuestPtr& chosen) {
            if (self && itemRef)
            {
                self->OnExecute(chosen, *itemRef);
            }
        });
        if (ChapterData::Contains(chapterData.NewAddInQuestList, *quest))
        {
            // This has to follow SetData, which leaves the item fully visible and would undo the
            // hidden starting state.
            item->ReadyForFade(true);
            m_NewAddTaskItems.emplace_back(item);
        }
    }

    // 4.
    for (std::size_t i = index; i < m_DisplayItems.size(); ++i)
    {
        if (DramaTaskItem* item = m_DisplayItems[i].Get())
        {
            // Surplus items are hidden, not destroyed, so a longer list can use them again.
            item->GetSceneObject().SetActive(false);
        }
    }

    // The bar waits at its value before the last finish while the panel grows in.
    SetProgressValue(chapterData.LastFinishInQuestList ? ProgressStartPercent(m_FinishedTaskCount, m_TotalTaskCount)
                                                       : ProgressPercent(m_FinishedTaskCount, m_TotalTaskCount));

    // 5. Each finish and each new quest is animated once.
    chapterData.LastFinishInQuestList = nullptr;
    // The markers are cleared last, since the item loop and the bar's starting value above still
    // read them.
    chapterData.NewAddInQuestList.clear();
}

// Joins the chapter's rewards with commas and puts them into the localised note. Without a chapter
// or its Config the list stays empty and the note is formatted with an empty string.
std::string DramaTaskPanel::ChapterGiftText() const
{
    const DramaDataManager* story = DramaDataManager::Instance();
    const ChapterData* chapter = story != nullptr ? story->GetCurrentChapterData() : nullptr;
    const ConfigManager* configs = ConfigManager::Instance();
    std::string rewards;
    if (chapter != nullptr && chapter->Config)
    {
        for (const auto& [currencyID, amount] : chapter->Config->CompleteReward)
        {
            const auto currency =
                configs != nullptr ? configs->GetCurrencyConfig(CurrencyConfig::IDToCurrencyType(currencyID)) : nullptr;
            // A currency without a config is shown by its raw ID, so the amount still appears.
            const std::string name = currency != nullptr ? MatchText::Get(currency->NameKey) : currencyID;
            rewards += (rewards.empty() ? "" : ", ") + std::to_string(amount) + " " + name;
        }
    }
    return MatchText::Format(MatchText::Get(CHAPTER_GIFT_KEY), {rewards});
}

// Turns the press into two fixed world points and starts the coroutine with those. The item is not
// kept, so the flight does not depend on it afterwards.
void DramaTaskPanel::OnExecute(const QuestPtr& quest, DramaTaskItem& item)
{
    UIManager* ui = UIManager::Instance();
    vorta::CurrencyCount* bar = CurrencyCount.Get();
    if (ui == nullptr || quest == nullptr)
    {
        return;
    }
    const orbis::Vec3 start = bar != nullptr ? bar->GetCurrencyMetorPos(CurrencyType::Coin) : orbis::Vec3{};
    // Without a coin icon the flight ends at the item's own position.
    const orbis::Vec3 end = item.CostIconRect ? item.CostIconRect->GetPosition() : item.GetTransform().GetPosition();
    const orbis::Ref<DramaTaskPanel> self(this);
    ui->StartUICoroutine([self, quest, start, end] { return self ? self->CheckAndSetTask_Co(quest, start, end) : orbis::Routine(); },
                         true);
}

void DramaTaskPanel::RefreshCostLayouts()
{
    for (const auto& ref : m_DisplayItems)
    {
        DramaTaskItem* item = ref.Get();
        if (item != nullptr && item->Cost)
        {
            item->Cost->Refresh();
        }
    }
}

// Grows the card, then plays one sequence: a short pause, the finished quest leaving and the new
// quests fading in one after another. Scrolling and the empty-list note are settled after that,
// because they depend on the list's final state.
orbis::Routine DramaTaskPanel::PerformShow_Co()
{
    const orbis::Ref<DramaTaskPanel> self(this);
    // 1.
    co_await orbis::EndOfFrame();
    if (!self)
    {
        co_return;
    }
    // The returned sequence is not awaited; the card grows while this routine goes on to prepare
    // the list.
    ScaleForShowOrHide_Seq(true);
    co_await orbis::NextFrame();
    co_await orbis::EndOfFrame();
    if (!self)
    {
        co_return;
    }
    RefreshCostLayouts();
    co_await orbis::EndOfFrame();
    if (!self)
    {
        co_return;
    }
    // 2. and 3.
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    sequence.AppendInterval(SHOW_DELAY_SECONDS);
    if (DramaTaskItem* finished = m_LastFinishTaskItem.Get())
    {
        // The bar runs beside the list's sequence, not inside it.
        SetChapterProgress_Seq(true, m_FinishedTaskCount, m_TotalTaskCount);
        sequence.Append(finished->MarkFinish_Seq());
    }
    else
    {
        SetChapterProgress_Seq(false, m_FinishedTaskCount, m_TotalTaskCount);
        co_await orbis::NextFrame();
        if (!self)
        {
            co_return;
        }
    }
    for (const auto& ref : m_NewAddTaskItems)
    {
        if (DramaTaskItem* item = ref.Get())
        {
            // Append queues the fades instead of running them together: two new quests and no
            // finished one take 0.2 + 0.3 + 0.3 = 0.8 seconds.
            sequence.Append(item->Fade_Seq(true));
        }
    }
    // 4.
    while (sequence.IsActive() && !sequence.IsComplete())
    {
        // Only the local sequence is touched while polling, so the panel needs no test until the
        // loop ends. The loop also ends if the sequence stops being active before it completes.
        co_await orbis::NextFrame();
    }
    if (!self)
    {
        co_return;
    }
    m_NewAddTaskItems.clear();
    // 5.
    if (orbis::RectTransform* root = ItemRoot.Get())
    {
        const orbis::Vec2 at = root->GetAnchoredPosition();
        // Puts the list back to its vertical start and keeps the horizontal position.
        root->SetAnchoredPosition(orbis::Vec2{at.x, 0.0f});
    }
    if (orbis::ScrollRect* scroll = ScrollRect.Get())
    {
        scroll->SetEnabled(true);
    }
    RefreshCostLayouts();
    // The finished item has been deactivated by its own sequence at this point, so it no longer
    // counts as shown.
    const bool anyShown = std::any_of(m_DisplayItems.begin(), m_DisplayItems.end(), [](const auto& ref) {
        return ref && ref->GetSceneObject().IsActiveSelf();
    });
    if (orbis::SceneObject* note = NotTaskNote.Get())
    {
        // Not while a chapter completes: its last quest has just left the list, and the next chapter follows.
        note->SetActive(!anyShown && !m_IsChapterComplete);
    }
}

orbis::Routine DramaTaskPanel::PerformHide_Co()
{
    orbis::Sequence shrink = ScaleForShowOrHide_Seq(false);
    // Waiting here keeps the hide from ending before the card has shrunk.
    co_await shrink.Completion();
}

// Rounds down to a whole percent: 3 of 8 quests give 0.375, so 37.
int DramaTaskPanel::ProgressPercent(int finishedTaskCount, int totalTaskCount)
{
    if (totalTaskCount <= 0)
    {
        // A chapter without quests has nothing to measure.
        return 0;
    }
    // In single precision, as the bar has always been measured.
    const float ratio = static_cast<float>(finishedTaskCount * FULL_PERCENT) /
                        static_cast<float>(totalTaskCount * FULL_PERCENT);
    // A full chapter has to leave here, because the remainder below would turn 100 into 0.
    if (ratio >= 1.0f)
    {
        return FULL_PERCENT;
    }
    return static_cast<int>(std::floor(ratio * static_cast<float>(FULL_PERCENT))) % FULL_PERCENT;
}

// The value with one quest fewer finished, and not below zero: for 3 of 8 it is 2 of 8, so 25, and
// the bar then runs from 25 to 37.
int DramaTaskPanel::ProgressStartPercent(int finishedTaskCount, int totalTaskCount)
{
    if (totalTaskCount <= 0)
    {
        return 0;
    }
    const float ratio = static_cast<float>(std::max(finishedTaskCount - 1, 0) * FULL_PERCENT) /
                        static_cast<float>(totalTaskCount * FULL_PERCENT);
    return static_cast<int>(std::floor(ratio * static_cast<float>(FULL_PERCENT))) % FULL_PERCENT;
}

void DramaTaskPanel::SetProgressValue(int percent)
{
    if (orbis::RectTransform* fill = ChapterProgressSliderValue.Get())
    {
        // The width follows the percentage directly: 40 percent gives 40 * 6.25 = 250, and 100
        // percent gives 625.
        fill->SetSizeDelta(orbis::Vec2{static_cast<float>(percent) * PERCENTAGE_UNIT, SLIDER_HEIGHT});
    }
    if (ImageNumber* number = ChapterProgressPercentage.Get())
    {
        number->SetNumber(percent);
    }
}

orbis::Sequence DramaTaskPanel::SetChapterProgress_Seq(bool isTaskFinish, int finishedTaskCount, int totalTaskCount)
{
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    const int end = ProgressPercent(finishedTaskCount, totalTaskCount);
    if (!isTaskFinish)
    {
        SetProgressValue(end);
        return sequence;
    }
    const int start = ProgressStartPercent(finishedTaskCount, totalTaskCount);
    // Set before the tween is made, so the bar already stands at its start value when the count
    // begins.
    SetProgressValue(start);
    const orbis::Ref<DramaTaskPanel> self(this);
    sequence.Append(orbis::Tween::Value<int>(*this, start, end, PROGRESS_SECONDS, [self](int value) {
        if (self)
        {
            self->SetProgressValue(value);
        }
    }));
    return sequence;
}

// The parameters are taken by value because the coroutine goes on using them after the caller's
// lambda has returned.
orbis::Routine DramaTaskPanel::CheckAndSetTask_Co(QuestPtr taskConfig, orbis::Vec3 start, orbis::Vec3 end)
{
    const orbis::Ref<DramaTaskPanel> self(this);
    PlayerDataManager* player = PlayerDataManager::Instance();
    DramaDataManager* story = DramaDataManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (player == nullptr || story == nullptr || ui == nullptr || taskConfig == nullptr)
    {
        co_return;
    }
    // 1.
    const int price = taskConfig->Cost;
    const int coins = player->GetCurrency(CurrencyType::Coin);
    // Having exactly the price is enough. With 120 coins and a price of 200 the how-to-play panel
    // is given the missing 80, and no quest has been set as executing.
    if (coins < price)
    {
        ui->SetAndShowHowToPlayPanel(false, price - coins);
        co_return;
    }
    // 2.
    story->SetExecutingQuest(*taskConfig);
    // 3. The counter shows the price going; the coins are taken when the quest has been played.
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        // This animates the displayed number only, from the amount held to the amount less the
        // price.
        orbis::Sequence count = bar->JumpNumber_Seq(CurrencyType::Coin, coins, coins - price);
        co_await count.Completion();
    }
    if (!self)
    {
        co_return;
    }
    // 4.
    orbis::SceneObject* marker = price > 0 ? ui->GetCurrencyMetor(CurrencyType::Coin) : nullptr;
    // A free quest leaves marker null and so skips the flight.
    if (CurrencyMetor* flyer = marker != nullptr ? marker->GetComponent<CurrencyMetor>() : nullptr)
    {
        orbis::Sequence flight = flyer->Perform(CurrencyType::Coin, start, end);
        co_await flight.Completion();
    }
    if (!self)
    {
        co_return;
    }
    // 5.
    co_await HideUI_Co();
    // The manager is looked up again because the pointer from the start may be out of date after
    // the waits. The panel itself is not used past this point.
    if ((story = DramaDataManager::Instance()) != nullptr)
    {
        story->CheckAndSetDrama();
    }
}

// Shows the chapter that has just ended, not the current one, and awaits PerformShow_Co directly
// to play its last finish.
orbis::Routine DramaTaskPanel::PerformForChapterComplete(std::map<CurrencyType, int> rewardsBeforeComplete)
{
    const orbis::Ref<DramaTaskPanel> self(this);
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        // The counter is first filled from the player's data, so currencies missing from
        // rewardsBeforeComplete show what the player holds.
        bar->SetFromPlayerData();
        for (const auto& [type, amount] : rewardsBeforeComplete)
        {
            bar->SetCurrecyChange(type, amount);
        }
    }
    DramaDataManager* story = DramaDataManager::Instance();
    ChapterData* ended = story != nullptr ? story->LastChapter : nullptr;
    if (ended != nullptr)
    {
        SetByChapterData(*ended);
    }
    else
    {
        orbis::Log::Error("DramaTaskPanel: no chapter has ended; the list shows nothing to complete");
    }
    ActiveUI();
    // Has to be set before PerformShow_Co, which reads it at its end to keep the empty-list note
    // hidden, and is reset afterwards for ordinary showings.
    m_IsChapterComplete = true;
    co_await PerformShow_Co();
    if (self)
    {
        m_IsChapterComplete = false;
    }
}

} // namespace vorta
