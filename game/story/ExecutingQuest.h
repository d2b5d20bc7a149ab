// The quest the player is playing: its resolved chain, where it stands in it and what it will charge and commit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "game/story/DramaActionConfig.h"
#include "game/story/QuestConfig.h"

namespace vorta
{

// A quest's resolved chain of actions.
using ActionChain = std::vector<std::shared_ptr<const DramaActionConfig>>;

// Always present on a chapter; empty (no Config) while no quest runs.
class ExecutingQuest final
{
public:
    // The quest being played; none when no quest runs.
    std::shared_ptr<const QuestConfig> Config;
    // Its resolved chain.
    ActionChain Actions;
    // Index of the next action to perform.
    int NextActionIndex = 0;
    // The action being performed.
    std::shared_ptr<const DramaActionConfig> CurrentAction;
    // Coins to apply when the quest is finished: minus its cost.
    int CoinChange = 0;
    // Slot ID -> ornament order for every slot confirmed during this quest, in first-confirmation order.
    orbis::OrderedMap<int> EquippedSlots;

    // Starts the quest from its first action; the coin change is minus its cost.
    void SetQuest(std::shared_ptr<const QuestConfig> quest, ActionChain actions);
    // No quest.
    void ResetData();
    // Every action has been handed out (an empty chain is finished at once).
    bool IsQuestFinish() const;
    // Makes the next action current; none when the chain has none left.
    void SetCurrentAction();
    // Stores (or overwrites) the order a slot was confirmed to during the quest.
    void SetEquippedSlot(const std::string& slotID, int confirmedOrder);
};

} // namespace vorta
