/*
 * Checks the story and dress-up parts of a player record against the game's config tables, and
 * drops or replaces the entries those tables don't support. The tables are first gathered into
 * lookup maps; the repair then only reads them, so one set can serve any number of records. Lists
 * are rebuilt from the entries that pass, which keeps their saved order. The number of changes is
 * added up through the calls. When this repair is set as the content repair of PlayerSaveFile, a
 * total above 0 makes the load keep a copy of the original file.
 */
#include "game/player/SaveContentRepair.h"

#include <algorithm>
#include <unordered_set>

#include "engine/log/Log.h"
#include "game/config/ConfigManager.h"
#include "game/dress/OrnamentConfig.h"
#include "game/dress/SlotData.h"
#include "game/story/ChapterConfig.h"
#include "game/story/DramaActionConfig.h"
#include "game/story/DramaDataManager.h"
#include "game/story/QuestConfig.h"

namespace vorta
{

namespace
{
constexpr const char* ORNAMENT_REPLACE = "OrnamentReplace";

void Report(const std::string& path, const std::string& what)
{
    orbis::Log::Warning("Save file '" + path + "': " + what);
}

// Cuts a slot map to the cap, keeping its first entries; 1 when it was cut.
template <class V> int CapEntries(orbis::OrderedMap<V>& map, const char* member, const std::string& path)
{
    // The cut counts as one change however many entries it drops.
    if (map.Size() <= SaveContentRepair::MAX_SLOT_ENTRIES)
    {
        return 0;
    }
    Report(path, std::string(member) + " holds " + std::to_string(map.Size()) + " entries, more than the " +
                     std::to_string(SaveContentRepair::MAX_SLOT_ENTRIES) + " a save may hold; the rest are dropped");
    orbis::OrderedMap<V> kept;
    kept.Reserve(SaveContentRepair::MAX_SLOT_ENTRIES);
    for (const auto& [key, value] : map)
    {
        // Tested before Set, so the kept map stops at exactly the cap.
        if (kept.Size() == SaveContentRepair::MAX_SLOT_ENTRIES)
        {
            break;
        }
        kept.Set(key, value);
    }
    map = std::move(kept);
    return 1;
}
} // namespace

// Builds the lookup maps row by row through one callback per config table. Where a key repeats,
// emplace keeps the first row's value and ignores later ones.
SaveContentRepair SaveContentRepair::FromConfigTables()
{
    SaveContentRepair tables;
    ConfigManager::SetConfigsByJsonFile<ChapterConfig>([&tables](const ChapterConfig& chapter) {
        // Enters the chapter even if no quest belongs to it, so that RepairStory finds it; a quest
        // list already there is left alone.
        tables.ChapterQuests.try_emplace(chapter.ChapterID);
        // The index operator creates the chapter's entry even when it has no starting slots.
        // RepairDress relies on that when it uses InitSlots to tell whether a chapter exists.
        auto& slots = tables.InitSlots[chapter.ChapterID];
        for (const auto& [slot, order] : chapter.InitSlots)
        {
            slots.emplace(slot, order);
        }
    });
    ConfigManager::SetConfigsByJsonFile<QuestConfig>([&tables](const QuestConfig& quest) {
        Quest entry{quest.ChapterID, {}};
        // Without preview quests the prerequisite list stays empty, and RepairStory can keep the
        // quest at any place in the saved order.
        if (!quest.PreviewQuests.empty())
        {
            entry.Prerequisites = DramaDataManager::SplitList(quest.PreviewQuests);
        }
        // Only a newly inserted quest joins its chapter's list. A repeated QuestID would otherwise
        // lengthen the list, and RepairStory compares that length with the number of finished
        // quests.
        if (tables.Quests.emplace(quest.QuestID, std::move(entry)).second)
        {
            tables.ChapterQuests[quest.ChapterID].push_back(quest.QuestID);
        }
    });
    ConfigManager::SetConfigsByJsonFile<OrnamentConfig>([&tables](const OrnamentConfig& piece) {
        tables.Options[piece.ChapterID][piece.SlotID].emplace(piece.Order, piece.UnlockCost);
    });
    ConfigManager::SetConfigsByJsonFile<DramaActionConfig>([&tables](const DramaActionConfig& action) {
        if (action.ActionType != ORNAMENT_REPLACE)
        {
            return;
        }
        const std::vector<std::string> parts = DramaDataManager::SplitList(action.Params);
        int order = 0;
        // Parts "hat" and "3" become the pair (hat, 3), an option the player may wear without
        // having unlocked it. Any other number of parts, or an empty slot name, adds nothing.
        if (parts.size() == 2 && !parts[0].empty())
        {
            try
            {
                order = std::stoi(parts[1]);
            }
            catch (const std::exception&)
            {
                // Leaves only the callback: a row whose order is not a number, or doesn't fit an
                // int, is skipped and the other rows are still read.
                return;
            }
            tables.StoryGiven.emplace(parts[0], order);
        }
    });
    return tables;
}

// Sums the changes of both halves. C++ doesn't fix which operand of the sum runs first, so neither
// half may come to depend on the other's result.
int SaveContentRepair::Repair(PlayerData& record, const std::string& path) const
{
    return RepairStory(record.DramaSave, path) + RepairDress(record.OrnamentSave, path);
}

int SaveContentRepair::RepairStory(DramaSaveData& drama, const std::string& path) const
{
    int changes = 0;
    // With no chapters loaded, every entry would look unknown and the player's finished chapters
    // would be lost.
    if (!ChapterQuests.empty())
    {
        std::vector<int> kept;
        std::unordered_set<int> seen;
        for (int chapter : drama.FinishedChapters)
        {
            // The order of the tests matters: a chapter enters the seen set only after passing the
            // first two. With chapters 1 and 2 in the table, the list 1, 1, -4, 2 becomes 1, 2 and
            // counts two changes.
            const char* why = chapter < 0                     ? "negative"
                              : !ChapterQuests.contains(chapter) ? "not in the chapter table"
                              : !seen.insert(chapter).second    ? "listed again"
                                                                : nullptr;
            if (why != nullptr)
            {
                Report(path, "DramaSave.FinishedChapters entry " + std::to_string(chapter) + " is " + why +
                                 "; it is dropped");
                ++changes;
                continue;
            }
            kept.push_back(chapter);
        }
        drama.FinishedChapters = std::move(kept);
    }
    const auto chapter = ChapterQuests.find(drama.CurrentChapterID);
    if (chapter == ChapterQuests.end())
    {
        // An unknown story chapter is reported by the story service, which starts the player without one.
        return changes;
    }
    // Finished quests: known, of this chapter, once, and only after their prerequisites (in the saved order;
    // a quest is kept only when every prerequisite was kept before it).
    std::vector<std::string> kept;
    // Holds the same quests as the kept list, for quick lookup; the list preserves the order.
    std::unordered_set<std::string> finished;
    for (const std::string& questID : drama.CurrentFinishedQuest)
    {
        const auto quest = Quests.find(questID);
        std::string why;
        if (quest == Quests.end())
        {
            why = "is not in the quest table";
        }
        else if (quest->second.ChapterID != drama.CurrentChapterID)
        {
            why = "belongs to chapter " + std::to_string(quest->second.ChapterID) + ", not to chapter " +
                  std::to_string(drama.CurrentChapterID);
        }
        else if (finished.contains(questID))
        {
            why = "is finished twice";
        }
        else
        {
            // If B needs A, the saved order A, B keeps both, while B, A drops B and keeps A. A
            // dropped quest also takes along the later ones that need it.
            for (const std::string& prerequisite : quest->second.Prerequisites)
            {
                if (!finished.contains(prerequisite))
                {
                    why = "is finished before its prerequisite " + prerequisite;
                    break;
                }
            }
        }
        if (!why.empty())
        {
            Report(path, "DramaSave.CurrentFinishedQuest entry " + questID + " " + why + "; it is dropped");
            ++changes;
            continue;
        }
        finished.insert(questID);
        kept.push_back(questID);
    }
    drama.CurrentFinishedQuest = std::move(kept);
    // Comparing sizes is enough, because the finished set holds only distinct quests of this
    // chapter. It must follow the loop above: a quest dropped there counts as open again.
    const bool questsOpen = finished.size() < chapter->second.size();
    if (drama.IsActionOnEndTriggered && questsOpen)
    {
        Report(path, "DramaSave.IsActionOnEndTriggered is set while chapter " + std::to_string(drama.CurrentChapterID) +
                         " has quests open; it is cleared");
        drama.IsActionOnEndTriggered = false;
        ++changes;
    }
    return changes;
}

int SaveContentRepair::RepairDress(OrnamentSaveData& dress, const std::string& path) const
{
    if (Options.empty())
    {
        // Without the ornament table nothing can be checked; the save is kept as it is.
        return 0;
    }
    // Runs before the checks below, so their loops go through a bounded number of slots.
    int changes = CapEntries(dress.EquippedSlots, "OrnamentSave.EquippedSlots", path) +
                  CapEntries(dress.UnlockedOrnaments, "OrnamentSave.UnlockedOrnaments", path);
    if (!InitSlots.empty() && !InitSlots.contains(dress.CurrentChapter))
    {
        // The early return for empty Options guarantees that a first entry exists here.
        const int fallback = Options.begin()->first;
        Report(path, "OrnamentSave.CurrentChapter " + std::to_string(dress.CurrentChapter) +
                         " is not a chapter of the chapter table; the dress-up chapter becomes " +
                         std::to_string(fallback) + " with nothing worn or unlocked");
        dress = OrnamentSaveData{};
        dress.CurrentChapter = fallback;
        return changes + 1;
    }
    const auto chapter = Options.find(dress.CurrentChapter);
    if (chapter == Options.end())
    {
        // A chapter without options of its own has nothing to check the slots against.
        return changes;
    }
    const auto& slots = chapter->second;
    // Returns a pointer to the cost, so that null (unknown slot or option) stays distinct from a
    // cost of 0 (a free option).
    const auto option = [&slots](const std::string& slot, int order) -> const int* {
        const auto found = slots.find(slot);
        if (found == slots.end())
        {
            return nullptr;
        }
        const auto cost = found->second.find(order);
        return cost == found->second.end() ? nullptr : &cost->second;
    };

    orbis::OrderedMap<std::vector<int>> unlocked;
    for (const auto& [slot, orders] : dress.UnlockedOrnaments)
    {
        std::vector<int> kept;
        std::unordered_set<int> seen;
        for (int order : orders)
        {
            const char* why = option(slot, order) == nullptr ? "is not an option of the dress-up chapter"
                              : !seen.insert(order).second    ? "is unlocked again"
                                                              : nullptr;
            if (why != nullptr)
            {
                Report(path, "OrnamentSave.UnlockedOrnaments " + slot + " option " + std::to_string(order) + " " +
                                 why + "; it is dropped");
                ++changes;
                continue;
            }
            kept.push_back(order);
        }
        // A slot saved with an empty list stays if the chapter has it, but one whose options were
        // all dropped goes. With only option 7 valid, 7, 7 becomes 7, and a slot holding just 9
        // disappears.
        if (!kept.empty() || (orders.empty() && slots.contains(slot)))
        {
            unlocked.Set(slot, std::move(kept));
        }
    }
    // Stored before the worn slots are checked, since that loop looks up unlocked options here and
    // must see only the valid ones.
    dress.UnlockedOrnaments = std::move(unlocked);

    const auto init = InitSlots.find(dress.CurrentChapter);
    orbis::OrderedMap<int> equipped;
    for (const auto& [slot, order] : dress.EquippedSlots)
    {
        // Handled before the option lookup, which would report a slot worn empty as an unknown
        // option unless the table listed that order.
        if (order == SlotData::NULL_SELECT_ORDER && slots.contains(slot))
        {
            // The slot is worn empty (the story took it off).
            equipped.Set(slot, order);
            continue;
        }
        const int* cost = option(slot, order);
        if (cost == nullptr)
        {
            Report(path, "OrnamentSave.EquippedSlots " + slot + " option " + std::to_string(order) +
                             " is not an option of the dress-up chapter; it is dropped");
            ++changes;
            continue;
        }
        const std::vector<int>* open = dress.UnlockedOrnaments.Find(slot);
        const bool isUnlocked = open != nullptr && std::find(open->begin(), open->end(), order) != open->end();
        // A worn option stays if it is free, unlocked or given by the story. Suppose option 5
        // costs 30 and is neither unlocked nor given: with starting option 1 the slot goes back to
        // 1, and without one it leaves the map. Either way it counts as one change.
        if (*cost > 0 && !isUnlocked && !StoryGiven.contains({slot, order}))
        {
            // Worn without being paid for: the slot goes back to the option the chapter starts with.
            const auto start = init != InitSlots.end() ? init->second.find(slot) : std::map<std::string, int>::const_iterator{};
            // The first test must come first: without starting slots for the chapter, start
            // belongs to no map and may not be compared.
            const bool hasStart = init != InitSlots.end() && start != init->second.end();
            Report(path, "OrnamentSave.EquippedSlots " + slot + " option " + std::to_string(order) +
                             " costs gems and is locked; " +
                             (hasStart ? "the slot wears its free option " + std::to_string(start->second)
                                       : std::string("it is dropped")));
            ++changes;
            if (hasStart)
            {
                equipped.Set(slot, start->second);
            }
            continue;
        }
        equipped.Set(slot, order);
    }
    dress.EquippedSlots = std::move(equipped);

    std::vector<std::string> task;
    std::unordered_set<std::string> seen;
    for (const std::string& slot : dress.SlotEquippedInTask)
    {
        // A slot is recorded as seen only once it is known to the chapter, so an unknown slot
        // listed twice gets the same reason both times.
        const char* why = !slots.contains(slot) ? "is not a slot of the dress-up chapter"
                          : !seen.insert(slot).second ? "is listed again"
                                                      : nullptr;
        if (why != nullptr)
        {
            Report(path, "OrnamentSave.SlotEquippedInTask entry " + slot + " " + why + "; it is dropped");
            ++changes;
            continue;
        }
        task.push_back(slot);
    }
    dress.SlotEquippedInTask = std::move(task);
    return changes;
}

} // namespace vorta
