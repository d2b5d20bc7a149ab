/*
 * Decides which prices and rewards are accepted and words the reason for the others. AmountProblem
 * holds the range test that quests, unlocks and rewards share, each with its own limit.
 * RewardProblems explains refused reward entries, while PayableReward leaves them out by the same
 * currency and range tests.
 */
#include "game/story/StoryTableRules.h"

#include "game/config/CurrencyConfig.h"

namespace vorta
{

namespace
{
// Why an amount is not one the game can pay or charge, or empty.
std::string AmountProblem(int amount, int limit)
{
    // Both ends are allowed: with a limit of 1000000, the amounts 0 and 1000000 give an empty
    // text, while -1 and 1000001 are refused. The texts begin with "is" because callers put the
    // subject in front.
    if (amount < 0)
    {
        return "is negative (" + std::to_string(amount) + ")";
    }
    if (amount > limit)
    {
        return "is " + std::to_string(amount) + ", more than the limit of " + std::to_string(limit);
    }
    return {};
}

bool RewardEntryIsPayable(const std::string& currency, int amount)
{
    return CurrencyConfig::IDToCurrencyType(currency) != CurrencyType::NotDefine &&
           AmountProblem(amount, StoryTableRules::MAX_CHAPTER_REWARD).empty();
}
} // namespace

std::string StoryTableRules::QuestPriceProblem(const ConfigManager::ReadRecord<QuestConfig>& quest)
{
    // Tested before the amount, because a price left at 0 by a failed read would pass the range
    // test as free.
    if (quest.HasProblemAt("Cost"))
    {
        return "its price is not a whole number of coins the game can hold";
    }
    const std::string amount = AmountProblem(quest.Record.Cost, MAX_QUEST_COST);
    return amount.empty() ? amount : "its price " + amount;
}

std::string StoryTableRules::UnlockCostProblem(const ConfigManager::ReadRecord<OrnamentConfig>& piece)
{
    if (piece.HasProblemAt("UnlockCost"))
    {
        return "its unlock price is not a whole number of gems the game can hold";
    }
    const std::string amount = AmountProblem(piece.Record.UnlockCost, MAX_UNLOCK_COST);
    return amount.empty() ? amount : "its unlock price " + amount;
}

std::vector<std::string> StoryTableRules::RewardProblems(const ConfigManager::ReadRecord<ChapterConfig>& chapter)
{
    std::vector<std::string> problems;
    // Does not return early, so entries that are in the record are still checked one by one.
    if (chapter.HasProblemAt("CompleteReward"))
    {
        problems.push_back("the reward is not a map of currency IDs to whole amounts");
    }
    for (const auto& [currency, amount] : chapter.Record.CompleteReward)
    {
        if (CurrencyConfig::IDToCurrencyType(currency) == CurrencyType::NotDefine)
        {
            // StoryTableCheck finds this case by the words "unknown currency", so a new wording
            // here must be matched there.
            problems.push_back("the reward names the unknown currency \"" + currency + "\"");
        }
        else if (const std::string why = AmountProblem(amount, MAX_CHAPTER_REWARD); !why.empty())
        {
            problems.push_back("the reward of " + currency + " " + why);
        }
    }
    return problems;
}

// Refuses single entries, not the whole reward: of two known currencies with 500 and -3, the 500
// is still paid.
orbis::OrderedMap<int> StoryTableRules::PayableReward(const ChapterConfig& chapter)
{
    orbis::OrderedMap<int> payable;
    for (const auto& [currency, amount] : chapter.CompleteReward)
    {
        if (RewardEntryIsPayable(currency, amount))
        {
            payable.Set(currency, amount);
        }
    }
    return payable;
}

} // namespace vorta
