/*
 * Keeps one process-wide table in which a layer's id is its index in Names and its rank sits at
 * the same index in Ranks. Adding, reordering and look-ups all go through Table(), and ids stay
 * valid while ranks move, until Reset. The ranks are a permutation of 0 to count - 1, which
 * Names() relies on to fill its result without gaps.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/log/Log.h"

namespace orbis
{

namespace
{
struct LayerTable
{
    // By id.
    std::vector<std::string> Names{SortingLayers::DEFAULT};
    // Rank by id.
    std::vector<int> Ranks{0};
    std::set<std::string, std::less<>> Warned;
};

LayerTable& Table()
{
    static LayerTable table;
    return table;
}
} // namespace

int SortingLayers::FindId(std::string_view name)
{
    const auto& names = Table().Names;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (names[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SortingLayers::Add(std::string_view name)
{
    if (int id = FindId(name); id >= 0)
    {
        return id;
    }
    LayerTable& table = Table();
    table.Names.emplace_back(name);
    // The rank is the size before the push, so a new layer gets the highest rank and lands on top.
    table.Ranks.push_back(static_cast<int>(table.Ranks.size()));
    return static_cast<int>(table.Names.size()) - 1;
}

void SortingLayers::SetOrder(const std::vector<std::string>& backToFront)
{
    // With Default, A and B ranked 0, 1 and 2, the list {B} gives ordered = [2] and rest = [0, 1],
    // so B gets rank 0, Default 1 and A 2. A name listed twice counts at its first place.
    std::vector<int> ordered;
    for (const auto& name : backToFront)
    {
        int id = Add(name);
        if (std::find(ordered.begin(), ordered.end(), id) == ordered.end())
        {
            ordered.push_back(id);
        }
    }
    LayerTable& table = Table();
    // The rest, in their current order.
    std::vector<int> rest;
    for (int id = 0; id < static_cast<int>(table.Names.size()); ++id)
    {
        if (std::find(ordered.begin(), ordered.end(), id) == ordered.end())
        {
            rest.push_back(id);
        }
    }
    std::sort(rest.begin(), rest.end(), [&table](int a, int b) { return table.Ranks[a] < table.Ranks[b]; });
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    for (std::size_t rank = 0; rank < ordered.size(); ++rank)
    {
        table.Ranks[static_cast<std::size_t>(ordered[rank])] = static_cast<int>(rank);
    }
}

int SortingLayers::IdOf(std::string_view name)
{
    if (int id = FindId(name); id >= 0)
    {
        return id;
    }
    LayerTable& table = Table();
    if (!table.Warned.contains(name))
    {
        table.Warned.emplace(name);
        Log::Warning("SortingLayers: unknown sorting layer '" + std::string(name) + "'; drawn on 'Default'");
    }
    return DEFAULT_ID;
}

int SortingLayers::RankOf(int id)
{
    const auto& ranks = Table().Ranks;
    if (id < 0 || id >= static_cast<int>(ranks.size()))
    {
        return ranks[DEFAULT_ID];
    }
    return ranks[static_cast<std::size_t>(id)];
}

// The reference points into the table, so copy the name before a call to Add or Reset.
const std::string& SortingLayers::NameOf(int id)
{
    const auto& names = Table().Names;
    if (id < 0 || id >= static_cast<int>(names.size()))
    {
        return names[DEFAULT_ID];
    }
    return names[static_cast<std::size_t>(id)];
}

std::vector<std::string> SortingLayers::Names()
{
    LayerTable& table = Table();
    std::vector<std::string> out(table.Names.size());
    for (std::size_t id = 0; id < table.Names.size(); ++id)
    {
        out[static_cast<std::size_t>(table.Ranks[id])] = table.Names[id];
    }
    return out;
}

// Also empties Warned, so unknown names are logged again.
void SortingLayers::Reset() { Table() = LayerTable{}; }

} // namespace orbis
