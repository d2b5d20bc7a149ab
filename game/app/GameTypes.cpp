/*
 * Converts enum values to their text names, and for item and consumable types also back, through
 * one constant table per enum. Both directions scan the same table from the front, so a name
 * written out reads back as the same value while its entries stay unique. A miss gives an empty
 * result, not an error.
 */
#include "game/app/GameTypes.h"

#include <array>
#include <utility>

namespace vorta
{

namespace
{

// The returned view points into a string literal, so it stays valid for the whole run.
template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value)
{
    for (const auto& [e, name] : names)
    {
        if (e == value)
        {
            return name;
        }
    }
    return {};
}

template <class E, std::size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view name)
{
    for (const auto& [e, n] : names)
    {
        if (n == name)
        {
            return e;
        }
    }
    // The match is exact and case-sensitive: "Undo" gives InventoryItemType::Undo, while "undo"
    // passes all nine entries and ends here. "NotDefine" is a listed name, so it returns a value,
    // not nullopt.
    return std::nullopt;
}

// The written size must equal the number of rows: one row too many does not compile, one too few
// leaves a zero value with an empty name.
constexpr std::array<std::pair<CurrencyType, std::string_view>, 4> CURRENCY_NAMES{{
    {CurrencyType::NotDefine, "NotDefine"},
    {CurrencyType::Life, "Life"},
    {CurrencyType::Coin, "Coin"},
    {CurrencyType::Gem, "Gem"},
}};

constexpr std::array<std::pair<InventoryItemType, std::string_view>, 9> ITEM_NAMES{{
    {InventoryItemType::NotDefine, "NotDefine"},
    {InventoryItemType::Hint, "Hint"},
    {InventoryItemType::AddTime, "AddTime"},
    {InventoryItemType::Shuffle, "Shuffle"},
    {InventoryItemType::Undo, "Undo"},
    {InventoryItemType::FullLife, "FullLife"},
    {InventoryItemType::Revive1, "Revive1"},
    {InventoryItemType::Revive2, "Revive2"},
    {InventoryItemType::Revive3, "Revive3"},
}};

constexpr std::array<std::pair<ConsumableType, std::string_view>, 3> CONSUMABLE_NAMES{{
    {ConsumableType::NotDefine, "NotDefine"},
    {ConsumableType::Currency, "Currency"},
    {ConsumableType::InGameBooster, "InGameBooster"},
}};

constexpr std::array<std::pair<GameScene, std::string_view>, 5> SCENE_NAMES{{
    {GameScene::GameStart, "GameStart"},
    {GameScene::TitleScene, "TitleScene"},
    {GameScene::DressScene, "DressScene"},
    {GameScene::TileMatchScene, "TileMatchScene"},
    {GameScene::ActivityMatchScene, "ActivityMatchScene"},
}};

} // namespace

std::string_view CurrencyTypeToName(CurrencyType type) { return NameOf(CURRENCY_NAMES, type); }

std::string_view InventoryItemTypeToName(InventoryItemType type) { return NameOf(ITEM_NAMES, type); }

std::string_view ConsumableTypeToName(ConsumableType type) { return NameOf(CONSUMABLE_NAMES, type); }

std::string_view GameSceneToName(GameScene scene) { return NameOf(SCENE_NAMES, scene); }

std::optional<InventoryItemType> NameToInventoryItemType(std::string_view name) { return ValueOf(ITEM_NAMES, name); }

std::optional<ConsumableType> NameToConsumableType(std::string_view name) { return ValueOf(CONSUMABLE_NAMES, name); }

} // namespace vorta
