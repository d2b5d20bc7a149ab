/*
 * Cross-checks the dress-up, story and currency tables and returns what does not fit as lines of
 * text. FindProblems builds a Checker, whose constructor loads the tables into lookups, and then
 * runs its three checks, which append to one shared list. The gem check works on the figures of
 * ComputeGemSums, which reads its tables itself, and PrintGemSums writes those same figures out.
 * An empty list means the checks found nothing.
 */
#include "game/dress/WardrobeCheck.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "game/app/Constants.h"
#include "game/config/ConfigManager.h"
#include "game/config/CurrencyConfig.h"
#include "game/dress/ChangeOrnamentPanel.h"
#include "game/dress/OrnamentConfig.h"
#include "game/dress/SlotConfig.h"
#include "game/dress/WatchViewConfig.h"
#include "game/player/DailyRewardPanel.h"
#include "game/story/ChapterConfig.h"
#include "game/story/DramaActionConfig.h"
#include "game/story/DramaDataManager.h"
#include "game/story/QuestConfig.h"

namespace vorta
{
namespace
{

// A table that cannot be loaded counts as empty. Its absence shows only through other tables that
// refer to it: without slots, for example, the chapter check has nothing to loop over and reports
// nothing.
template <class T>
std::vector<T> Table()
{
    return ConfigManager::GetConfigsFromJsonFile<T>().value_or(std::vector<T>{});
}

// Accepts a text only if the whole of it is a number. "12" gives 12, while "12a" stops before the
// end and gives nothing, as do an empty text, a leading space or a value too large for int.
std::optional<int> ParseOrder(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

// Holds the loaded tables for one run of the checks. The checks add to Problems in the order they
// are called and do not stop at the first finding.
class Checker
{
public:
    std::vector<std::string> Problems;

    Checker()
    {
        for (const SlotConfig& slot : Table<SlotConfig>())
        {
            m_Slots[slot.ChapterID].push_back(slot);
        }
        for (const OrnamentConfig& piece : Table<OrnamentConfig>())
        {
            // An option made of several pieces repeats its order once per piece; the set keeps it
            // once.
            m_Orders[{piece.ChapterID, piece.SlotID}].insert(piece.Order);
        }
        for (const WatchViewConfig& view : Table<WatchViewConfig>())
        {
            m_Views.insert(view.WatchViewID);
        }
        m_Chapters = Table<ChapterConfig>();
        for (const DramaActionConfig& action : Table<DramaActionConfig>())
        {
            // emplace keeps the first row when an ActionID occurs twice.
            m_Actions.emplace(action.ActionID, action);
        }
        m_Quests = Table<QuestConfig>();
    }

    // Each dress-up chapter's row of ChapterConfig names this chapter's body, framings and slots.
    void CheckDressChapters()
    {
        for (const auto& [dressChapter, slots] : m_Slots)
        {
            const std::string what = "dress-up chapter " + std::to_string(dressChapter);
            const int chapterID = dressChapter;
            const auto row = std::find_if(m_Chapters.begin(), m_Chapters.end(),
                                          [chapterID](const ChapterConfig& c) { return c.ChapterID == chapterID; });
            // The remaining checks read the row, so a chapter without one gets this single problem
            // and the loop moves on.
            if (row == m_Chapters.end())
            {
                Problem(what, "has slots but no ChapterConfig row");
                continue;
            }
            if (row->InitBody.empty() || row->InitSceneBackground.empty())
            {
                Problem(what, "its ChapterConfig row names no body or no room");
            }
            for (const std::string* view : {&row->ClothingWatchView, &row->MakeupWatchView})
            {
                if (!m_Views.contains(*view))
                {
                    Problem(what, "the framing \"" + *view + "\" is not in WatchViewConfig");
                }
            }
            std::set<std::string> slotIDs;
            for (const SlotConfig& slot : slots)
            {
                slotIDs.insert(slot.SlotID);
                // Two directions are tested: here each slot must appear in the first look, and the
                // loop further down tests that each entry of the first look names a real slot and
                // a real option.
                if (!row->InitSlots.Contains(slot.SlotID))
                {
                    Problem(what, "the first look wears nothing in the slot \"" + slot.SlotID + "\"");
                }
                if (!m_Views.contains(slot.WatchView))
                {
                    Problem(what, "the slot \"" + slot.SlotID + "\" has the unknown framing \"" + slot.WatchView + "\"");
                }
            }
            for (const auto& [slot, order] : row->InitSlots)
            {
                // The option is tested only for a known slot, so a wrong slot name gives one
                // problem and not two. Indexing m_Orders adds an empty set for a slot without
                // pieces, which CheckLook treats just like a missing key.
                if (!slotIDs.contains(slot))
                {
                    Problem(what, "the first look names the slot \"" + slot + "\", which the chapter does not have");
                }
                else if (!m_Orders[{dressChapter, slot}].contains(order))
                {
                    Problem(what, "the first look wears option " + std::to_string(order) + " of \"" + slot +
                                      "\", which the slot does not have");
                }
            }
        }
    }

    // Every look the story puts on the character can be chosen again in the free wardrobe.
    void CheckStoryLooksInWardrobe()
    {
        // The dress-up chapter in force carries over from one walk to the next, because a look
        // names only slot and option. It starts at 1 and changes when a walked action sets another
        // chapter, so the order of the walks matters.
        int dress = 1;
        std::set<std::string> seen;
        const auto walk = [&](const std::string& start) {
            // Follows NextAction until it is empty. The seen set is shared by all walks: an action
            // reached again ends the walk, which also keeps a chain that loops back on itself from
            // running forever.
            for (std::string id = start; !id.empty() && seen.insert(id).second;)
            {
                const auto found = m_Actions.find(id);
                if (found == m_Actions.end())
                {
                    // A link to an unknown action ends the walk without a report.
                    return;
                }
                const DramaActionConfig& action = found->second;
                const auto parts = DramaDataManager::SplitList(action.Params);
                if (action.ActionType == DramaDataManager::ACTION_SET_CHAPTER)
                {
                    // Parameters that are not a number leave the chapter as it was.
                    dress = ParseOrder(action.Params).value_or(dress);
                }
                else if (action.ActionType == DramaDataManager::ACTION_ORNAMENT_REPLACE && parts.size() == 2)
                {
                    CheckLook("action " + id, dress, parts[0], parts[1]);
                }
                else if (action.ActionType == DramaDataManager::ACTION_ORNAMENT_CHOOSE && parts.size() == 2)
                {
                    // A choice puts several options in its second parameter, and each is tested by
                    // itself: a list of 1, 2 and 3 leads to three calls of CheckLook.
                    for (const std::string& order : DramaDataManager::SplitList(parts[1], DramaDataManager::CHOICE_SEPARATOR))
                    {
                        CheckLook("action " + id, dress, parts[0], order);
                    }
                }
                id = action.NextAction;
            }
        };
        // Walks each chapter from its start action through its quests in table order to its end
        // action, so the dress-up chapter is carried along in that sequence.
        for (const ChapterConfig& chapter : m_Chapters)
        {
            walk(chapter.ActionOnStart);
            for (const QuestConfig& quest : m_Quests)
            {
                if (quest.ChapterID == chapter.ChapterID)
                {
                    walk(quest.StartAction);
                }
            }
            walk(chapter.ActionOnEnd);
        }
    }

    // Paid options priced so that a player who wins every level buys about half of them.
    void CheckGemEconomy(const WardrobeCheck::GemSums& sums)
    {
        // With no paid options the share is set to 0, which would say nothing about prices, so the
        // range test is left out.
        if (sums.PaidOptions == 0)
        {
            return;
        }
        // Both limits belong to the allowed range.
        if (sums.Share < WardrobeCheck::MIN_SHARE || sums.Share > WardrobeCheck::MAX_SHARE)
        {
            // Adding 0.5 before the cast rounds to the nearest percent: a share of 0.476 becomes
            // 47.6, then 48.1, and prints as 48.
            Problem("OrnamentConfig", "a player who wins every level earns " + std::to_string(sums.Earned) +
                                          " gems, " + std::to_string(static_cast<int>(sums.Share * 100.0 + 0.5)) +
                                          "% of the " + std::to_string(sums.PaidTotal) + " the " +
                                          std::to_string(sums.PaidOptions) + " paid options cost (about half is the aim)");
        }
    }

private:
    void Problem(const std::string& what, const std::string& problem) { Problems.push_back(what + ": " + problem); }

    // Tests one look against the list the wardrobe panel would show. It asks
    // ChangeOrnamentPanel::WardrobeOrders itself, so the check follows the panel if its selection
    // rule changes.
    void CheckLook(const std::string& what, int dress, const std::string& slot, const std::string& orderText)
    {
        const std::optional<int> order = ParseOrder(orderText);
        const auto orders = m_Orders.find({dress, slot});
        if (!order || orders == m_Orders.end() || !orders->second.contains(*order))
        {
            return; // an unknown slot or option is the story check's to report
        }
        // The set is copied into a vector in ascending order, without duplicates.
        const std::vector<int> shown =
            ChangeOrnamentPanel::WardrobeOrders(std::vector<int>(orders->second.begin(), orders->second.end()));
        if (std::find(shown.begin(), shown.end(), *order) == shown.end())
        {
            Problem(what, "puts option " + std::to_string(*order) + " of \"" + slot + "\" (dress-up chapter " +
                              std::to_string(dress) + ") on her, which the wardrobe does not list; give it a lower order");
        }
    }

    std::map<int, std::vector<SlotConfig>> m_Slots;
    // Dress-up chapter and slot together form the key, because a SlotID is unique only within its
    // chapter.
    std::map<std::pair<int, std::string>, std::set<int>> m_Orders;
    std::set<std::string> m_Views;
    std::vector<ChapterConfig> m_Chapters;
    std::map<std::string, DramaActionConfig> m_Actions;
    std::vector<QuestConfig> m_Quests;
};

} // namespace

// Adds up what a player earns from levels, chapters and daily rewards, then sets it against the
// prices of the paid options.
WardrobeCheck::GemSums WardrobeCheck::ComputeGemSums()
{
    GemSums sums;
    sums.LevelGems = Constants::MAX_LEVEL * Constants::LEVEL_GEM_REWARD;
    for (const ChapterConfig& chapter : Table<ChapterConfig>())
    {
        for (const auto& [currency, amount] : chapter.CompleteReward)
        {
            // A chapter's reward can hold several currencies; only the gems count here.
            if (CurrencyConfig::IDToCurrencyType(currency) == CurrencyType::Gem)
            {
                sums.ChapterGems += amount;
            }
        }
    }
    // Division rounded up, so a last, partly filled day still brings its reward. With 10 levels at
    // 4 a day, (10 + 3) / 4 gives 3 days, where plain division would give 2.
    const int days = (Constants::MAX_LEVEL + LEVELS_A_DAY - 1) / LEVELS_A_DAY;
    sums.DailyGems = days * DailyRewardPanel::REWARD_GEMS;
    sums.Earned = sums.LevelGems + sums.ChapterGems + sums.DailyGems;
    // One price per option (its pieces share it).
    std::map<std::tuple<int, std::string, int>, int> prices;
    for (const OrnamentConfig& piece : Table<OrnamentConfig>())
    {
        // Free pieces are skipped, so a piece without a price does not overwrite the price another
        // piece gave the same option. Among priced pieces the last one read wins, and three pieces
        // at 40 count as 40, not 120.
        if (piece.UnlockCost > 0)
        {
            prices[{piece.ChapterID, piece.SlotID, piece.Order}] = piece.UnlockCost;
        }
    }
    std::vector<int> sorted;
    for (const auto& [option, price] : prices)
    {
        sorted.push_back(price);
        sums.PaidTotal += price;
    }
    sums.PaidOptions = static_cast<int>(sorted.size());
    // Buying the cheapest first gives the largest number of options the gems can reach.
    std::sort(sorted.begin(), sorted.end());
    int left = sums.Earned;
    for (int price : sorted)
    {
        // As prices only rise from here, the first one out of reach ends the count. With 100 gems
        // and prices 30, 40 and 50, 70 and then 30 are left, 50 is too much, and 2 options are
        // affordable.
        if (price > left)
        {
            break;
        }
        left -= price;
        ++sums.AffordableOptions;
    }
    // Earned over total price, so it can exceed 1. In the example above it is 100 / 120, about
    // 0.83. The test avoids a division by zero when nothing has a price.
    sums.Share = sums.PaidTotal > 0 ? static_cast<double>(sums.Earned) / static_cast<double>(sums.PaidTotal) : 0.0;
    return sums;
}

std::vector<std::string> WardrobeCheck::FindProblems()
{
    Checker checker;
    checker.CheckDressChapters();
    checker.CheckStoryLooksInWardrobe();
    checker.CheckGemEconomy(ComputeGemSums());
    return checker.Problems;
}

// Computes the sums afresh from the tables, so it can be called without running the checks; the
// percentage is rounded as in CheckGemEconomy.
void WardrobeCheck::PrintGemSums(std::ostream& out)
{
    const GemSums sums = ComputeGemSums();
    out << "Gems by level " << Constants::MAX_LEVEL << " for a player who wins every level: " << sums.Earned << " ("
        << sums.LevelGems << " from levels, " << sums.ChapterGems << " from chapters, " << sums.DailyGems
        << " from daily rewards); " << sums.PaidOptions << " paid options cost " << sums.PaidTotal << ", "
        << static_cast<int>(sums.Share * 100.0 + 0.5) << "% of it; the cheapest " << sums.AffordableOptions
        << " can be bought\n";
}

} // namespace vorta
