// What the loaders of the story and dress-up tables refuse: prices and rewards that could not be paid.
#pragma once

#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "game/config/ConfigManager.h"
#include "game/dress/OrnamentConfig.h"
#include "game/story/ChapterConfig.h"
#include "game/story/QuestConfig.h"

namespace vorta
{

// One rule set for the game's loaders and the content check, so that what the check passes the game takes
// and what it fails the game refuses the same way. A price or reward must be a whole number the table holds
// (never a value the reader could not take and left at 0) between 0 and its limit: the limits are far above
// anything the game pays, and far enough below the integer range that no sum of them overflows.
class StoryTableRules final
{
public:
    // The most coins a quest may cost.
    static constexpr int MAX_QUEST_COST = 1000000;
    // The most gems an ornament option may cost to unlock.
    static constexpr int MAX_UNLOCK_COST = 1000000;
    // The most of one currency a chapter may pay at its end.
    static constexpr int MAX_CHAPTER_REWARD = 1000000;

    // Why the quest's price cannot be charged, or empty when it can. Such a quest is not offered at all:
    // never free.
    static std::string QuestPriceProblem(const ConfigManager::ReadRecord<QuestConfig>& quest);
    // Why the piece's unlock price cannot be charged, or empty when it can. The option of such a piece is
    // not offered.
    static std::string UnlockCostProblem(const ConfigManager::ReadRecord<OrnamentConfig>& piece);
    // What is wrong with each entry of the chapter's reward (an unknown currency, an amount out of range, a
    // reward that is not a currency map), each as one text.
    static std::vector<std::string> RewardProblems(const ConfigManager::ReadRecord<ChapterConfig>& chapter);
    // The chapter's reward without its refused entries.
    static orbis::OrderedMap<int> PayableReward(const ChapterConfig& chapter);
};

} // namespace vorta
