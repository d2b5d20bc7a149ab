// The config record of a booster or item, and the conversions between item types and item IDs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/app/GameTypes.h"
#include "game/config/ItemInPack.h"

namespace vorta
{

// Row of the table Config/ConsumableConfig.
class ConsumableConfig final
{
public:
    // "Item_0001_01" ... "Item_0001_07".
    std::string ID;
    // ConsumableType value (2, InGameBooster, for boosters).
    int CosumableType = 0;
    // Name of the item's icon sprite.
    std::string Icon;
    // Localisation keys of the name and the description shown in the buy panel.
    std::string NameKey;
    std::string DescKey;
    // Use mode and duration; kept for the table's authors, no game rule reads them.
    int UseMode = 0;
    int Duration = 0;
    // Currency ID of the price ("Currency_002" coins, "Currency_003" gems).
    std::string CostType;
    // Price in that currency.
    int Cost = 0;
    // Contents of a pack; no game rule reads them.
    std::vector<ItemInPack> Items;
    // Level that unlocks the item; no game rule reads it.
    int UnlockLevel = 0;

    ORBIS_JSON_RECORD(ConsumableConfig, ID, CosumableType, Icon, NameKey, DescKey, UseMode, Duration, CostType, Cost,
                      Items, UnlockLevel)

    // The item ID of a type: Hint "Item_0001_01", Undo "Item_0001_02", Shuffle "Item_0001_03", FullLife
    // "Item_0001_04", Revive1..3 "Item_0001_05".."Item_0001_07"; empty text for AddTime and any other value.
    static std::string InventoryItemTypeToID(InventoryItemType type);
    // The item type of an ID; NotDefine for any other text (also empty text).
    static InventoryItemType IDToInventoryItemType(std::string_view id);
};

} // namespace vorta
