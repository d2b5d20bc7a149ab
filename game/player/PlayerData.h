// The save record: everything the player has achieved, stored as the JSON file "ps".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "engine/time/DateTime.h"
#include "game/config/DailyLevelConfig.h"
#include "game/player/DramaSaveData.h"
#include "game/player/InventoryItemData.h"
#include "game/player/LevelSave.h"
#include "game/player/OrnamentSaveData.h"

namespace vorta
{

// A newly constructed record holds the values of a first start (a fresh GUID, the current times, the
// device's region, 5 lives, three hints, shuffles and undos). Reading a file overlays it, so members an
// older file lacks keep these values. Members are written in the order declared.
class PlayerData final
{
public:
    PlayerData();

    // Lives, coins and gems of a new player, in CurrencyData order.
    static constexpr int NEW_LIVES = 5;
    static constexpr int NEW_COINS = 0;
    static constexpr int NEW_GEMS = 0;
    // Amounts in CurrencyData: lives, coins, gems.
    static constexpr std::size_t CURRENCY_COUNT = 3;
    // Hints, shuffles and undos of a new player.
    static constexpr int NEW_BOOSTER_COUNT = 3;

    // The player's identity: a GUID, 36 lower-case characters with hyphens.
    std::string UserID;
    ::vorta::LevelSave LevelSave;
    DramaSaveData DramaSave;
    OrnamentSaveData OrnamentSave;
    // UTC ticks of the last change of the life count; base of the offline life regeneration.
    std::int64_t LastChangeLifeTime = 0;
    // Analytics events sent so far plus one.
    int AnalysisCount = 1;
    int TotalPurchase = 0;
    // Unix seconds of the last daily-reward grant or first daily check; 0 = never.
    std::int64_t LastGetRewardTime = 0;
    // Unix seconds when the daily-reward panel last opened by itself; 0 = never.
    std::int64_t LastDailyWindowJumpTime = 0;
    // Lives, coins, gems.
    std::vector<int> CurrencyData;
    // Booster and item stock keyed by the InventoryItemType name.
    orbis::OrderedMap<InventoryItemData> InventoryItems;
    // Registration time (UTC) in the general date-and-time form; sent with the login event.
    std::string RegistTimeString;
    // Registration time; written in UTC, read back as UTC.
    orbis::DateTime RegistTime;
    // 1 = the daily reward can be collected now.
    int CanGetDailyReward = 0;
    // The daily-reward panel may still open by itself today.
    bool IsJumpOnceDaily = false;
    // Day stamp of the challenge day last joined; 0 = never joined.
    std::int64_t DailyChallengeTime = 0;
    // This player's shuffled copy of the challenge table; none until the first challenge.
    std::optional<std::vector<DailyLevelConfig>> DailyLevels;
    // Index into DailyLevels of today's challenge.
    int DailyLevelIndex = 0;
    // 1 = today's challenge has been won.
    int PassDailyLevel = 0;
    // Two-letter region shown in the league table.
    std::string Region;

    ORBIS_JSON_RECORD(PlayerData, UserID, LevelSave, DramaSave, OrnamentSave, LastChangeLifeTime, AnalysisCount,
                      TotalPurchase, LastGetRewardTime, LastDailyWindowJumpTime, CurrencyData, InventoryItems,
                      RegistTimeString, RegistTime, CanGetDailyReward, IsJumpOnceDaily, DailyChallengeTime,
                      DailyLevels, DailyLevelIndex, PassDailyLevel, Region)

    // The inventory of a new player: one entry per item type except NotDefine, in enumeration order.
    static orbis::OrderedMap<InventoryItemData> NewInventory();
    // A new random GUID in the 36-character hyphenated lower-case form.
    static std::string NewUserID();
};

} // namespace vorta
