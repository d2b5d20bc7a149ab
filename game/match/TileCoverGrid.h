// Which tiles of the board cover which: the board's tiles by column and row, every layer together.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace vorta
{

class Tile;

// A tile covers the tiles of lower layers whose column and row each differ from its own by at most one,
// so a question about covering looks at nine places only. The grid holds the tiles on the board; a tile
// in the holder is not in it.
class TileCoverGrid final
{
public:
    // Puts a tile on the board / takes it off.
    void Add(Tile& tile);
    void Remove(Tile& tile);
    // Forgets every tile.
    void Clear() { m_Cells.clear(); }
    // Makes room for this many places.
    void Reserve(std::size_t tiles) { m_Cells.reserve(tiles); }
    // A tile of the grid stands on this cell.
    bool IsCellTaken(int x, int y, int z) const;
    // Some tile of a higher layer in the grid overlaps the tile.
    bool IsTileBlocked(const Tile& tile) const;
    // Re-evaluates the covers of the lower tiles the tile overlaps (after it left or re-entered the board).
    void UpdateBelow(const Tile& tile) const;

private:
    // Key of a column and row.
    static long long CellKey(int x, int y);

    std::unordered_map<long long, std::vector<Tile*>> m_Cells;
};

} // namespace vorta
