// The small enumerations every part of the game shares, with their names as data and the save file use them.
#pragma once

#include <optional>
#include <string_view>

namespace vorta
{

// The three currencies; the values are the ids the economy and the save file know them by.
enum class CurrencyType : int
{
    NotDefine = 0,
    Life = 10001,
    Coin = 10002,
    Gem = 10003,
};

// Booster and consumable items the player can hold.
enum class InventoryItemType : int
{
    NotDefine = 0,
    Hint = 1,
    AddTime = 2,
    Shuffle = 3,
    Undo = 4,
    FullLife = 5,
    Revive1 = 6,
    Revive2 = 7,
    Revive3 = 8,
};

// What kind of thing a consumable config entry describes.
enum class ConsumableType : int
{
    NotDefine = 0,
    Currency = 1,
    InGameBooster = 2,
};

// The scenes by build number.
enum class GameScene : int
{
    GameStart = 0,
    TitleScene = 1,
    DressScene = 2,
    TileMatchScene = 3,
    ActivityMatchScene = 4,
};

// Which wardrobe an ornament slot belongs to.
enum class SlotMark : int
{
    NoDefine = 0,
    Clothing = 1,
    Makeup = 2,
};

// Which effect plays on the character when an ornament changes.
enum class EffectPlayType : int
{
    NoDefine = 0,
    Get = 1,
    Select = 2,
};

// The enumerator's own name ("Life", "Hint", "InGameBooster", ...); "" for a value outside the enumeration.
std::string_view CurrencyTypeToName(CurrencyType type);
// The enumerator's own name; the inventory keeps item stocks under it.
std::string_view InventoryItemTypeToName(InventoryItemType type);
// The enumerator's own name; analytics report consumable kinds by it.
std::string_view ConsumableTypeToName(ConsumableType type);
// The enumerator's own name, which is also the scene's file name.
std::string_view GameSceneToName(GameScene scene);

// The item type with this enumerator name, or none.
std::optional<InventoryItemType> NameToInventoryItemType(std::string_view name);
// The consumable type with this enumerator name, or none.
std::optional<ConsumableType> NameToConsumableType(std::string_view name);

} // namespace vorta
