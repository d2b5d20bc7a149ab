// Records shaped like the game's save and config data, for the JSON mapping tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace orbis::jsontest
{

enum class ItemKind
{
    None = 0,
    Hint = 1,
    Undo = 4,
};

struct Item
{
    int Type = 0;
    int Count = 0;
    bool IsLocked = false;
    ORBIS_JSON_RECORD(Item, Type, Count, IsLocked)
};

struct Progress
{
    int CurrentIndex = 0;
    int FailedCount = 0;
    std::vector<std::string> Finished;
    ORBIS_JSON_RECORD(Progress, CurrentIndex, FailedCount, Finished)
};

struct Pair
{
    int Level1 = 0;
    int Level2 = 0;
    ORBIS_JSON_RECORD(Pair, Level1, Level2)
};

// A save-like record: every value of a new record differs from the type's zero.
struct Save
{
    std::string UserID = "new-user";
    Progress Level{3, 1, {"intro"}};
    std::int64_t LastChange = 637876000000000000LL;
    int Count = 1;
    float Ratio = 0.5f;
    double Exact = 0.25;
    bool Flag = true;
    ItemKind Kind = ItemKind::Hint;
    std::vector<int> Currency{5, 0, 0};
    OrderedMap<Item> Items{{"Hint", Item{1, 3, true}}, {"Undo", Item{4, 3, true}}};
    DateTime Registered = DateTime(2022, 5, 10, 6, 36, 0, 0, DateTimeKind::Utc);
    std::optional<std::vector<Pair>> Daily;
    std::shared_ptr<Progress> Extra;
    std::string Region = "US";
    ORBIS_JSON_RECORD(Save, UserID, Level, LastChange, Count, Ratio, Exact, Flag, Kind, Currency, Items,
                      Registered, Daily, Extra, Region)
};

// A record declared without the macro inside it.
struct Foreign
{
    std::string Name;
    int Amount = 7;
};
ORBIS_JSON_RECORD_EXTERNAL(Foreign, Name, Amount)

// A config-table row.
struct CurrencyRow
{
    std::string ID;
    std::string NameKey;
    int CosumableType = 0;
    int Cost = 0;
    ORBIS_JSON_RECORD(CurrencyRow, ID, NameKey, CosumableType, Cost)
};

// Numbers of every width.
struct Numbers
{
    int Int = -1;
    std::int64_t Long = -1;
    std::uint32_t Unsigned = 1;
    std::int16_t Short = -1;
    float Float = -1;
    double Double = -1;
    ORBIS_JSON_RECORD(Numbers, Int, Long, Unsigned, Short, Float, Double)
};

// A record without members still maps (to an empty object).
struct Empty
{
    ORBIS_JSON_RECORD(Empty)
};

struct Text
{
    std::string Value;
    ORBIS_JSON_RECORD(Text, Value)
};

} // namespace orbis::jsontest
