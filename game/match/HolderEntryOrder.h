// The order in which the pictures of the holder took their entries, for the hint's choice among equals.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace vorta
{

class Tile;

// A picture entering the holder takes the entry most recently freed by a picture that left it, else a new
// one at the end; a picture whose last tile leaves frees its entry.
class HolderEntryOrder final
{
public:
    // The picture got / lost its entry of the holder's picture map.
    void Take(int picture);
    void Free(int picture);
    // Forgets every entry.
    void Clear()
    {
        m_Places.clear();
        m_Freed.clear();
    }
    // The pictures of the holder map in entry order.
    std::vector<int> Order(const std::map<int, std::vector<Tile*>>& sameSpriteTilesOnHolder) const;

private:
    // The picture of each place (-1 when free), and the freed places, most recent last.
    std::vector<int> m_Places;
    std::vector<std::size_t> m_Freed;
};

} // namespace vorta
