// One challenge day of the daily challenge: the two boards played in a row.
#pragma once

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Row of the table Config/DailyLevelConfig; the player's shuffled copy of the table lives in the save file.
struct DailyLevelConfig final
{
    // Board numbers under LevelInfo1/ of the first and the second board.
    int Level1 = 0;
    int Level2 = 0;

    bool operator==(const DailyLevelConfig&) const = default;

    ORBIS_JSON_RECORD(DailyLevelConfig, Level1, Level2)
};

} // namespace vorta
