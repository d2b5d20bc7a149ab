/*
 * Converts between item types and table IDs through one list of pairs that both directions scan
 * from the front. Because they share the list, an item added there converts both ways and the two
 * functions cannot disagree.
 */
#include "game/config/ConsumableConfig.h"

#include <array>
#include <utility>

namespace vorta
{

namespace
{
// The item numbering differs from the enumeration order: "Item_0001_02" is Undo, "Item_0001_03" Shuffle.
constexpr std::array<std::pair<InventoryItemType, std::string_view>, 7> ITEM_IDS{{
    {InventoryItemType::Hint, "Item_0001_01"},
    {InventoryItemType::Undo, "Item_0001_02"},
    {InventoryItemType::Shuffle, "Item_0001_03"},
    {InventoryItemType::FullLife, "Item_0001_04"},
    {InventoryItemType::Revive1, "Item_0001_05"},
    {InventoryItemType::Revive2, "Item_0001_06"},
    {InventoryItemType::Revive3, "Item_0001_07"},
}};
} // namespace

std::string ConsumableConfig::InventoryItemTypeToID(InventoryItemType type)
{
    for (const auto& [item, id] : ITEM_IDS)
    {
        if (item == type)
        {
            return std::string(id);
        }
    }
    // Reached when no pair matches, as for AddTime; GetCosumableConfig takes the empty text to
    // mean that there is no record.
    return {};
}

InventoryItemType ConsumableConfig::IDToInventoryItemType(std::string_view id)
{
    for (const auto& [item, itemId] : ITEM_IDS)
    {
        if (itemId == id)
        {
            return item;
        }
    }
    return InventoryItemType::NotDefine;
}

} // namespace vorta
