/*
 * Keeps membership as one bit per tile in 64-bit words, so 65 tiles take two words, and counting
 * or testing for empty works on whole words.
 */
#include "game/match/solver/TileSet.h"

namespace vorta::solver
{

// The word count is computed from m_Capacity, so that field must stay declared before m_Words.
TileSet::TileSet(int capacity)
    : m_Capacity(capacity < 0 ? 0 : capacity), m_Words((static_cast<size_t>(m_Capacity) + 63) / 64, 0)
{
}

int TileSet::Count() const
{
    int count = 0;
    for (uint64_t w : m_Words)
        count += std::popcount(w);
    return count;
}

bool TileSet::Empty() const
{
    for (uint64_t w : m_Words)
        if (w != 0)
            return false;
    return true;
}

void TileSet::Fill()
{
    for (int t = 0; t < m_Capacity; ++t)
        Insert(t);
}

std::vector<int> TileSet::ToVector() const
{
    std::vector<int> tiles;
    tiles.reserve(static_cast<size_t>(Count()));
    ForEach([&](int t) { tiles.push_back(t); });
    return tiles;
}

} // namespace vorta::solver
