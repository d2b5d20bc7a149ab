// The player's dress-up state: chapter, equipped and unlocked ornaments.
#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"

namespace vorta
{

// Part of the save record; written from the dress-up service.
struct OrnamentSaveData final
{
    // The dress-up chapter.
    int CurrentChapter = 1;
    // Slot ID -> equipped option.
    orbis::OrderedMap<int> EquippedSlots;
    // Slot ID -> unlocked options.
    orbis::OrderedMap<std::vector<int>> UnlockedOrnaments;
    // Slot IDs equipped by a quest.
    std::vector<std::string> SlotEquippedInTask;

    bool operator==(const OrnamentSaveData&) const = default;

    ORBIS_JSON_RECORD(OrnamentSaveData, CurrentChapter, EquippedSlots, UnlockedOrnaments, SlotEquippedInTask)
};

} // namespace vorta
