/*
 * Pairs each fuzz target's name with its function in one fixed table, handed out whole or searched
 * by name.
 */
#include "fuzz/FuzzTargets.h"

#include <array>

namespace vorta::fuzz
{

namespace
{
// Raise the count with each new row; an extra row alone does not compile.
constexpr std::array<FuzzTarget, 11> TARGETS{{
    {"json", FuzzJson},
    {"level", FuzzLevel},
    {"save", FuzzSave},
    {"settings", FuzzSettings},
    {"config", FuzzConfigTables},
    {"localization", FuzzLocalization},
    {"prefab", FuzzPrefab},
    {"bundle", FuzzBundle},
    {"server", FuzzServerAnswer},
    {"xlsx", FuzzXlsx},
    {"skeleton", FuzzSkeleton},
}};
} // namespace

std::span<const FuzzTarget> AllTargets() { return TARGETS; }

// Case matters: "Json" gives nullptr. A found pointer leads into the static table, so callers
// never free it.
const FuzzTarget* FindTarget(const std::string& name)
{
    for (const FuzzTarget& target : TARGETS)
    {
        if (name == target.Name)
        {
            return &target;
        }
    }
    return nullptr;
}

} // namespace vorta::fuzz
