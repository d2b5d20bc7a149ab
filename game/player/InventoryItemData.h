// The player's stock of one booster or item.
#pragma once

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Entry of PlayerData::InventoryItems, keyed by the item type's name.
struct InventoryItemData final
{
    // The InventoryItemType number.
    int Type = 0;
    // Never below 0.
    int Count = 0;
    // Locked flag; every item of a new player starts locked.
    bool IsLocked = false;

    bool operator==(const InventoryItemData&) const = default;

    ORBIS_JSON_RECORD(InventoryItemData, Type, Count, IsLocked)
};

} // namespace vorta
