// A level file: the board's cells and picture groups, its JSON form and the cache of parsed levels.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// One tile of a level: grid cell, layer and picture code.
struct TileLevelCell
{
    // Column, growing to the right.
    int X = 0;
    // Row, growing upwards (row 0 is the bottom of the board).
    int Y = 0;
    // Layer; a larger Z lies above a smaller one.
    int Z = 0;
    // 101 and above: fixed picture Ele - 100; exactly 100: invalid; 99 and below: a picture group.
    int Ele = 0;

    ORBIS_JSON_RECORD(TileLevelCell, X, Y, Z, Ele)
};

// One picture of a group with its exact count (ConfigType 1) or its weight (ConfigType 2).
struct TileLevelEleItem
{
    int ID = 0;
    int Ratio = 0;

    ORBIS_JSON_RECORD(TileLevelEleItem, ID, Ratio)
};

// One picture group entry; several entries with the same GroupID form one group.
struct TileLevelEle
{
    int GroupID = 0;
    std::vector<TileLevelEleItem> Items;

    ORBIS_JSON_RECORD(TileLevelEle, GroupID, Items)
};

// One level file. Parsed records are shared and read-only; the cache keeps them for the whole run.
class TileLevelInfo final
{
public:
    using LevelMap = std::map<int, std::shared_ptr<const TileLevelInfo>>;

    // Resource folders of the main levels and of the daily-challenge boards.
    static constexpr const char* CONFIG_FILE_PATH_PREFIX = "LevelInfo/";
    static constexpr const char* CONFIG_FILE_PATH2_PREFIX = "LevelInfo1/";
    // Dealing of group pictures: exact counts, or weighted random triples.
    static constexpr int CONFIG_TYPE_EXACT_COUNTS = 1;
    static constexpr int CONFIG_TYPE_RANDOM_TRIPLES = 2;
    // Picture codes from this value on name a fixed picture (code - 100); the value itself is invalid.
    static constexpr int ELE_FIXED_BASE = 100;

    int ConfigType = 0;
    int LevelID = 0;
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    int BackCardType = 0;
    int BackCardPos = 0;
    std::vector<TileLevelCell> Cells;
    std::vector<TileLevelEle> Eles;

    ORBIS_JSON_RECORD(TileLevelInfo, ConfigType, LevelID, Width, Height, Depth, BackCardType, BackCardPos,
                      Cells, Eles)

    // The main-level map is in use.
    static inline bool IsUseFormalData = true;
    // InitialData has run.
    static inline bool IsInitialize = false;
    // Prefix of the files read into the map in use, and of the challenge files.
    static inline std::string LevelConfigPathPrefix = CONFIG_FILE_PATH_PREFIX;
    static inline std::string ActivityLevelConfigPathPrefix = CONFIG_FILE_PATH2_PREFIX;
    // Main levels by number, and the map in use.
    static inline std::shared_ptr<LevelMap> FormalData;
    static inline LevelMap* Data = nullptr;

    // Creates the main-level map and makes it the one in use; runs once.
    static void InitialData();
    // The main level's record, read from its file on first request; none when it cannot be read.
    static std::shared_ptr<const TileLevelInfo> GetTileLevelInfo(int level);
    // Reads prefix + level into data under level, unless the file is missing, unparsable or its LevelID
    // does not match (logged).
    static void SetDataFromConfig(int level, const std::string& levelConfigPathPrefix, LevelMap& data);
    // Reads prefix + level afresh, without the cache and without the LevelID check.
    static std::shared_ptr<const TileLevelInfo> LoadDataFromConfig(int level,
                                                                   const std::string& levelConfigPathPrefix);
    // A daily-challenge board, read afresh each time.
    static std::shared_ptr<const TileLevelInfo> GetActivityLevel(int level);

    // Parses a level text after removing line feeds, carriage returns and tabs. None (logged with
    // sourceName) when it is not JSON, is the literal null, or is outside the limits of LevelLimits.
    static std::shared_ptr<TileLevelInfo> Parse(std::string_view text, std::string_view sourceName);

    // Test support: back to the start state (no cache, formal data in use).
    static void ResetCacheForTests();
};

} // namespace vorta
