// The player's progress through the main levels.
#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Part of the save record.
struct LevelSave final
{
    // Zero-based index of the main level to play; the level number is CurrentIndex + 1.
    int CurrentIndex = 0;
    // Losses on the current level; back to 0 on a win.
    int FailedCount = 0;
    int TileStyle = 0;
    std::vector<std::string> FinishedToturialIDs;

    bool operator==(const LevelSave&) const = default;

    ORBIS_JSON_RECORD(LevelSave, CurrentIndex, FailedCount, TileStyle, FinishedToturialIDs)
};

} // namespace vorta
