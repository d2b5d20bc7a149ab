/*
 * Walks through a quest's action chain by index while keeping the coin change and the confirmed
 * slots until the quest ends.
 */
#include "game/story/ExecutingQuest.h"

#include <utility>

namespace vorta
{

void ExecutingQuest::SetQuest(std::shared_ptr<const QuestConfig> quest, ActionChain actions)
{
    ResetData();
    // Computed before the move below empties the pointer.
    CoinChange = quest ? -quest->Cost : 0;
    Config = std::move(quest);
    Actions = std::move(actions);
}

void ExecutingQuest::ResetData()
{
    Config.reset();
    Actions.clear();
    CurrentAction.reset();
    NextActionIndex = 0;
    CoinChange = 0;
    EquippedSlots.Clear();
}

// The signed cast lets an empty chain give 0 > -1. The last action already counts as finished
// while it is still current.
bool ExecutingQuest::IsQuestFinish() const { return NextActionIndex > static_cast<int>(Actions.size()) - 1; }

void ExecutingQuest::SetCurrentAction()
{
    if (NextActionIndex >= 0 && NextActionIndex < static_cast<int>(Actions.size()))
    {
        CurrentAction = Actions[static_cast<std::size_t>(NextActionIndex)];
    }
    else
    {
        CurrentAction.reset();
    }
    ++NextActionIndex;
}

void ExecutingQuest::SetEquippedSlot(const std::string& slotID, int confirmedOrder)
{
    EquippedSlots.Set(slotID, confirmedOrder);
}

} // namespace vorta
