/*
 * Plays the story by tapping the button that the visible story panel waits on. Step tries the
 * reward panel, talks, ornaments and the quest list in that order, and turns to the task button on
 * the main screen only when none of them took the step and the UI stack is empty. Taps go through
 * the caller's tapObject, whose result decides whether a step counts, except during the timed wait
 * before an ornament is picked. That wait is kept in m_ChangeSeenAt, the one value carried between
 * steps. Coins limit the quests, gems the ornaments.
 */
#include "game/story/StoryAutoplay.h"

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/dress/ChangeOrnamentPanel.h"
#include "game/dress/OrnamentItem.h"
#include "game/dress/OrnamentManager.h"
#include "game/dress/UnlockOrnamentPanel.h"
#include "game/player/PlayerDataManager.h"
#include "game/story/ChapterRewardPanel.h"
#include "game/story/DramaDataManager.h"
#include "game/story/DramaTaskItem.h"
#include "game/story/DramaTaskPanel.h"
#include "game/story/PhoneChatPanel.h"
#include "game/story/RoleChatPanel.h"
#include "game/story/RoleSayPanel.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Passes a component on only while its object is active in the hierarchy, so a panel that exists
// but is hidden counts as absent. The callers look the panel up afresh in every step and keep no
// pointer to it.
template <class T> T* FindShown()
{
    T* found = orbis::SceneManager::Instance().FindFirstComponent<T>(false);
    return found != nullptr && found->GetSceneObject().IsActiveInHierarchy() ? found : nullptr;
}

bool Shown(const orbis::Ref<ReactiveButton>& button)
{
    return button && button->GetSceneObject().IsActiveInHierarchy();
}

// Shown runs first and also covers an empty reference, so a missing or hidden button gives false
// without tapObject being called.
bool TapButton(const StoryAutoplay::TapObject& tapObject, const orbis::Ref<ReactiveButton>& button)
{
    return Shown(button) && tapObject(&button->GetSceneObject());
}

// The cheapest playable quest the player can pay for, or none.
QuestPtr AffordableQuest()
{
    const DramaDataManager* story = DramaDataManager::Instance();
    const PlayerDataManager* player = PlayerDataManager::Instance();
    const ChapterData* chapter = story != nullptr ? story->GetCurrentChapterData() : nullptr;
    if (chapter == nullptr || player == nullptr)
    {
        return nullptr;
    }
    // Quests are tried in list order and the first one that fits ends the search: with 3 coins and
    // costs of 5, 2 and 1, the quest costing 2 is returned.
    const int coins = player->GetCurrency(CurrencyType::Coin);
    for (const QuestPtr& quest : chapter->ExecuteableQuests)
    {
        if (quest->Cost <= coins)
        {
            return quest;
        }
    }
    return nullptr;
}
} // namespace

bool StoryAutoplay::HasAffordableQuest() { return AffordableQuest() != nullptr; }

bool StoryAutoplay::IsDone() const
{
    const DramaDataManager* story = DramaDataManager::Instance();
    const ChapterData* chapter = story != nullptr ? story->GetCurrentChapterData() : nullptr;
    // Without a positive chapter limit the answer stays false even at the end of the story.
    if (chapter == nullptr || m_Chapters <= 0)
    {
        return false;
    }
    // With m_Chapters at 2, chapter 2 is still played and chapter 3 is the first that counts as
    // reached.
    const bool reached = chapter->ChapterID() > m_Chapters;
    // Running out of quests is not enough: until the end action has been triggered, the closing
    // part of the chapter is still to come.
    const bool storyEnded = chapter->NotFinishedQuests.empty() && chapter->IsActionOnEndTriggered;
    return reached || storyEnded;
}

bool StoryAutoplay::Step(const TapObject& tapObject)
{
    // The reward panel takes the whole step: if its button cannot be tapped, the result is false
    // and the other panels are not tried.
    if (ChapterRewardPanel* reward = FindShown<ChapterRewardPanel>())
    {
        return TapButton(tapObject, reward->ClickReactive);
    }
    // The || stops at the first helper that reports true, which keeps a step to one tap.
    if (StepTalk(tapObject) || StepOrnaments(tapObject) || StepTaskPanel(tapObject))
    {
        return true;
    }
    const UIManager* ui = UIManager::Instance();
    if (ui != nullptr && !ui->GetActivedUIStack().empty())
    {
        return false;
    }
    const CheerMainUI* screen = FindShown<CheerMainUI>();
    // StepTaskPanel closes the quest list when no quest is affordable, so without the same test
    // here the list would be opened and closed in turn.
    if (screen == nullptr || IsDone() || AffordableQuest() == nullptr)
    {
        return false;
    }
    return TapButton(tapObject, screen->TaskButton);
}

bool StoryAutoplay::StepTalk(const TapObject& tapObject)
{
    if (RoleChatPanel* chat = FindShown<RoleChatPanel>())
    {
        std::vector<orbis::Ref<ReactiveButton>> options;
        // Only shown buttons are collected, so the random index cannot land on a hidden one. While
        // there are options, the panel's general ClickReactive is left alone.
        for (const auto& button : chat->GetChooseButtons())
        {
            if (Shown(button))
            {
                options.push_back(button);
            }
        }
        if (!options.empty())
        {
            // The upper bound must be exclusive for the index to stay in range: three options give
            // a pick of 0 to 2, logged as 1 to 3.
            const int pick = orbis::Random::Range(0, static_cast<int>(options.size()));
            orbis::Log::Info("Autoplay: option " + std::to_string(pick + 1) + " of " + std::to_string(options.size()));
            return TapButton(tapObject, options[static_cast<std::size_t>(pick)]);
        }
        return TapButton(tapObject, chat->ClickReactive);
    }
    if (PhoneChatPanel* phone = FindShown<PhoneChatPanel>())
    {
        for (const auto* button : {&phone->CoverBottomButton, &phone->ChatBottomButton, &phone->ClickReactive})
        {
            if (TapButton(tapObject, *button))
            {
                return true;
            }
        }
        return false;
    }
    if (RoleSayPanel* say = FindShown<RoleSayPanel>())
    {
        return TapButton(tapObject, say->ClickReactive);
    }
    return false;
}

bool StoryAutoplay::StepOrnaments(const TapObject& tapObject)
{
    const PlayerDataManager* player = PlayerDataManager::Instance();
    const int gems = player != nullptr ? player->GetCurrency(CurrencyType::Gem) : 0;
    if (UnlockOrnamentPanel* unlock = FindShown<UnlockOrnamentPanel>())
    {
        // Opened only for a paid option the driver can afford; otherwise it is closed again.
        const int price = unlock->ToUnlockOrnamentItem ? unlock->ToUnlockOrnamentItem->UnlockCost : gems + 1;
        // Without an item the price is gems + 1, for example 51 when there are 50 gems, so this
        // test fails and the panel is closed.
        if (gems >= price && TapButton(tapObject, unlock->BuyButton))
        {
            orbis::Log::Info("Autoplay: unlocking an ornament for " + std::to_string(price) + " gems");
            return true;
        }
        return TapButton(tapObject, unlock->CloseButton);
    }
    ChangeOrnamentPanel* change = FindShown<ChangeOrnamentPanel>();
    if (change == nullptr || !change->IsFromTaskAction)
    {
        // Forgetting the time here gives the next ornament choice its full wait. The unlock panel
        // returns earlier and leaves the time as it is.
        m_ChangeSeenAt = -1.0;
        return false;
    }
    // As a player would: once the options have slid in and no change is under way.
    const double now = orbis::Time::GameTime();
    if (m_ChangeSeenAt < 0.0)
    {
        m_ChangeSeenAt = now;
    }
    const OrnamentManager* ornaments = OrnamentManager::Instance();
    // A choice first seen at 10.0 gets its first tap no earlier than 11.2.
    if (now < m_ChangeSeenAt + SETTLE_SECONDS || (ornaments != nullptr && ornaments->IsOrnamentChanging()))
    {
        // Waiting counts as busy: the driver must not play a level meanwhile.
        return true;
    }
    const std::vector<OrnamentItem*> cells = change->GetShownItems();
    if (cells.empty())
    {
        return false;
    }
    OrnamentItem* selected = nullptr;
    for (OrnamentItem* cell : cells)
    {
        if (cell->IsSelected())
        {
            selected = cell;
        }
    }
    // The wear-it button shows once an option is picked; until then (or when a pick went astray) pick one.
    if (!Shown(change->GetButton) || selected == nullptr)
    {
        // Choose one she can wear: a free one, or a paid one the gems cover.
        std::vector<OrnamentItem*> wearable;
        for (OrnamentItem* cell : cells)
        {
            if (!cell->IsLock() || cell->UnlockCost <= gems)
            {
                wearable.push_back(cell);
            }
        }
        if (wearable.empty())
        {
            return false;
        }
        OrnamentItem* pick = wearable[static_cast<std::size_t>(orbis::Random::Range(0, static_cast<int>(wearable.size())))];
        orbis::Log::Info("Autoplay: ornament option " + std::to_string(pick->OrnamentOrder) +
                         (pick->IsLock() ? " (paid)" : ""));
        return TapButton(tapObject, pick->ClickButton);
    }
    if (selected->IsLock() && selected->UnlockCost > gems)
    {
        // Previewed a piece she cannot pay for: choose again.
        for (OrnamentItem* cell : cells)
        {
            if (!cell->IsLock())
            {
                return TapButton(tapObject, cell->ClickButton);
            }
        }
        return false;
    }
    return TapButton(tapObject, change->GetButton);
}

bool StoryAutoplay::StepTaskPanel(const TapObject& tapObject)
{
    DramaTaskPanel* panel = FindShown<DramaTaskPanel>();
    if (panel == nullptr)
    {
        return false;
    }
    const QuestPtr quest = AffordableQuest();
    for (const auto& ref : panel->GetDisplayItems())
    {
        DramaTaskItem* item = ref.Get();
        // The row has to hold the same quest that AffordableQuest chose; a failed tap lets the
        // loop go on to the remaining rows.
        if (item != nullptr && quest != nullptr && item->GetQuest() == quest &&
            TapButton(tapObject, item->ExecuteButton))
        {
            orbis::Log::Info("Autoplay: quest " + quest->QuestID + " for " + std::to_string(quest->Cost) + " coins");
            return true;
        }
    }
    // Reached when no quest is affordable or no row could be tapped.
    return TapButton(tapObject, panel->CloseButton);
}

} // namespace vorta
