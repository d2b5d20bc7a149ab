// One entry of a consumable pack: which item and how many.
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Row of ConsumableConfig::Items.
struct ItemInPack final
{
    // Item ID ("Item_0001_01", ...).
    std::string ID;
    int Count = 0;

    bool operator==(const ItemInPack&) const = default;

    ORBIS_JSON_RECORD(ItemInPack, ID, Count)
};

} // namespace vorta
