// Makes the story and dress-up parts of a loaded save agree with the story and ornament tables.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/player/PlayerData.h"

namespace vorta
{

// What a save's story and dress-up records may hold, taken from the tables once. Repair drops or replaces,
// with a log line each, what no player can reach: quests finished twice, unknown, of another chapter or
// before their prerequisites; repeated, unknown or negative finished chapters; an end scene marked played
// while quests are open; unknown dress-up chapters, slots and options; options unlocked more than once; an
// option worn that costs gems and was neither unlocked nor put on by the story. Every pass is linear in the
// entries it reads, and the slot maps are cut to MAX_SLOT_ENTRIES first.
class SaveContentRepair final
{
public:
    // More entries than any wardrobe has slots; a slot map longer than this is cut to it before anything
    // else reads it (the cut is logged).
    static constexpr std::size_t MAX_SLOT_ENTRIES = 256;

    struct Quest
    {
        int ChapterID = 0;
        std::vector<std::string> Prerequisites;
    };

    // Story chapters (ID -> its quests in table order), every quest by ID.
    std::map<int, std::vector<std::string>> ChapterQuests;
    std::unordered_map<std::string, Quest> Quests;
    // Dress-up chapter -> slot ID -> option order -> unlock price in gems.
    std::map<int, std::unordered_map<std::string, std::map<int, int>>> Options;
    // Dress-up chapter -> slot ID -> the option the chapter starts with.
    std::map<int, std::map<std::string, int>> InitSlots;
    // Slot and order of every option the story puts on the character itself (free to wear).
    std::set<std::pair<std::string, int>> StoryGiven;

    // The tables as the game ships them (through the config service).
    static SaveContentRepair FromConfigTables();

    // Repairs record in place; path names the file in the log lines. The number of values changed.
    int Repair(PlayerData& record, const std::string& path) const;

private:
    int RepairStory(DramaSaveData& drama, const std::string& path) const;
    int RepairDress(OrnamentSaveData& dress, const std::string& path) const;
};

} // namespace vorta
