// Reading enumerations from scene and prefab fields, by name or by number.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"

namespace orbis
{

// Reads an enumeration given as one of the names (or as the index of a name in the list). An unknown
// name or number is logged and leaves the value as it was.
template <class E>
void ReadEnumField(const FieldReader& fields, std::string_view name, E& out,
                   std::initializer_list<std::pair<const char*, E>> names)
{
    const FieldReader::Json* raw = fields.Raw(name);
    if (raw == nullptr)
    {
        return;
    }
    if (raw->is_string())
    {
        const std::string text = raw->get<std::string>();
        for (const auto& [label, value] : names)
        {
            if (text == label)
            {
                out = value;
                return;
            }
        }
        Log::Warning(fields.Context() + ": field '" + std::string(name) + "' has the unknown value '" + text +
                     "'; kept as it was");
        return;
    }
    if (raw->is_number_integer())
    {
        const long long index = raw->get<long long>();
        if (index >= 0 && index < static_cast<long long>(names.size()))
        {
            out = (names.begin() + index)->second;
            return;
        }
        Log::Warning(fields.Context() + ": field '" + std::string(name) + "' has the unknown value " +
                     std::to_string(index) + "; kept as it was");
        return;
    }
    fields.WarnType(name, "a name");
}

} // namespace orbis
