// The config record of a currency (lives, coins, gems) and the conversions between currency types and IDs.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "game/app/GameTypes.h"

namespace vorta
{

// Row of the table Config/CurrencyConfig.
class CurrencyConfig final
{
public:
    // "Currency_001" (lives), "Currency_002" (coins), "Currency_003" (gems).
    std::string ID;
    // Localisation key of the name.
    std::string NameKey;
    // Key of the icon.
    std::string IconKey;
    // ConsumableType value (1, Currency).
    int CosumableType = 0;
    // Localisation key of the description.
    std::string DescKey;

    ORBIS_JSON_RECORD(CurrencyConfig, ID, NameKey, IconKey, CosumableType, DescKey)

    // The config IDs of the three currencies.
    static constexpr const char* LIFE_ID = "Currency_001";
    static constexpr const char* COIN_ID = "Currency_002";
    static constexpr const char* GEM_ID = "Currency_003";

    // The config ID of a currency; empty text for NotDefine and any other value.
    static std::string CurrencyTypeToID(CurrencyType type);
    // The currency of a config ID; NotDefine for any other text (also empty text).
    static CurrencyType IDToCurrencyType(std::string_view id);
    // Slot of the currency in PlayerData::CurrencyData: Life 0, Coin 1, Gem 2; -1 for any other value.
    static int CurrencyIndexInPlayerData(CurrencyType type);
};

} // namespace vorta
