// The columns a config record is authored in: its mapped members, from the same member list the JSON
// mapping reads, so a sheet and the game's reader cannot disagree.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// One member: its type's short name ("Int32", "String", ...) and its member name.
struct ConfigField final
{
    std::string TypeName;
    std::string Name;

    bool operator==(const ConfigField&) const = default;
};

// The short type name of a member type: "Boolean", "String", "Int32", "Int64", "Single", "Double", or "Json"
// for lists, maps and nested records, whose cell holds the member's JSON text (`{"Currency_002":500}`).
template <class M> std::string ConfigFieldTypeName()
{
    using T = std::remove_cvref_t<M>;
    if constexpr (std::is_same_v<T, bool>)
    {
        return "Boolean";
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        return "String";
    }
    else if constexpr (std::is_enum_v<T>)
    {
        // Enumerations are stored as their integer values.
        return ConfigFieldTypeName<std::underlying_type_t<T>>();
    }
    else if constexpr (std::is_integral_v<T> && sizeof(T) <= sizeof(std::int32_t) && std::is_signed_v<T>)
    {
        return "Int32";
    }
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
    {
        return "Int64";
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return "Single";
    }
    else if constexpr (std::is_same_v<T, double>)
    {
        return "Double";
    }
    else
    {
        return "Json";
    }
}

// The members of record T in declaration order, each one column of its sheet.
template <orbis::JsonRecord T> std::vector<ConfigField> GetClassFields()
{
    std::vector<ConfigField> fields;
    T record{};
    orbis::VisitJsonMembers(record, [&fields](const char* name, auto& member) {
        fields.push_back(ConfigField{ConfigFieldTypeName<decltype(member)>(), name});
    });
    return fields;
}

} // namespace vorta
