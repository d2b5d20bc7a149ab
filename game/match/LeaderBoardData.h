// One row of the league table, and the league as it is kept in the stored settings between runs of a day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// A region of the league and its points today.
struct LeaderBoardData
{
    // Two-letter region code ("US").
    std::string Region;
    int Score = 0;

    ORBIS_JSON_RECORD(LeaderBoardData, Region, Score)
};

// The stored form of the league under "leaderboard": the day it belongs to, the last simulation, the day's
// member ratio and the table in table order.
struct LeaderBoardSaveData
{
    // Unix seconds, 64 bits: they run past 2038.
    std::int64_t DayTimeStamp = 0;
    std::int64_t LastRefreshTime = 0;
    int MemberRatio = 0;
    std::vector<LeaderBoardData> datas;

    ORBIS_JSON_RECORD(LeaderBoardSaveData, DayTimeStamp, LastRefreshTime, MemberRatio, datas)
};

} // namespace vorta
