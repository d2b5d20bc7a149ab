// What the spreadsheet compiler knows of one config table: its columns and how the game reads it back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "game/config/tools/ConfigField.h"

namespace vorta
{

// A table the compiler can write. Most tables are one sheet ("Sheet1") compiled into a JSON array of
// records; a table of several lists (the audio table) names one sheet per list and is written as an object
// of those arrays.
struct ConfigRecordKind final
{
    // The record class, which is also the table's file name.
    std::string Name;
    // The authorable columns of one row.
    std::vector<ConfigField> Fields;
    // The members that together identify a record (no two rows may share them); empty when rows may repeat.
    std::vector<std::string> KeyMembers;
    // Sheet names of a table of several lists; empty for a one-sheet array table.
    std::vector<std::string> ListSheets;
    // The table text as the game reads it, written back in the mapping's canonical form (records with every
    // member, in declaration order); none when the game's reader would not take the text (error says why).
    std::function<std::optional<std::string>(std::string_view text, std::string& error)> Normalise;

    // A one-sheet table of records T.
    template <orbis::JsonRecord T>
    static ConfigRecordKind ArrayOf(std::string name, std::vector<std::string> keyMembers = {})
    {
        ConfigRecordKind kind;
        kind.Name = std::move(name);
        kind.KeyMembers = std::move(keyMembers);
        kind.Fields = GetClassFields<T>();
        kind.Normalise = [](std::string_view text, std::string& error) -> std::optional<std::string> {
            std::optional<orbis::JsonTree> tree = orbis::Json::TryParse(text);
            if (!tree || !tree->is_array())
            {
                error = "the table text is not a JSON array";
                return std::nullopt;
            }
            for (const orbis::JsonTree& row : *tree)
            {
                if (!row.is_object())
                {
                    error = "a row of the table is not a JSON object";
                    return std::nullopt;
                }
            }
            return orbis::Json::ToJson(orbis::Json::FromTree<std::vector<T>>(*tree));
        };
        return kind;
    }

    // A table that is an object of lists of records T, one list per sheet.
    template <orbis::JsonRecord T> static ConfigRecordKind ListsOf(std::string name, std::vector<std::string> sheets)
    {
        ConfigRecordKind kind;
        kind.Name = std::move(name);
        kind.Fields = GetClassFields<T>();
        kind.ListSheets = sheets;
        kind.Normalise = [sheets](std::string_view text, std::string& error) -> std::optional<std::string> {
            std::optional<orbis::JsonTree> tree = orbis::Json::TryParse(text);
            if (!tree || !tree->is_object())
            {
                error = "the table text is not a JSON object";
                return std::nullopt;
            }
            orbis::JsonTree canonical = orbis::JsonTree::object();
            for (const std::string& sheet : sheets)
            {
                auto list = tree->find(sheet);
                if (list == tree->end() || !list->is_array())
                {
                    error = "the table has no list \"" + sheet + "\"";
                    return std::nullopt;
                }
                canonical[sheet] = orbis::Json::ToTree(orbis::Json::FromTree<std::vector<T>>(*list));
            }
            return orbis::Json::Dump(canonical);
        };
        return kind;
    }
};

// Every table the compiler can write, by record class name.
class ConfigRecordCatalog final
{
public:
    // The table of that record class, or none.
    static const ConfigRecordKind* Find(std::string_view name);
    // Every known table, in a stable order.
    static const std::vector<ConfigRecordKind>& All();
};

} // namespace vorta
