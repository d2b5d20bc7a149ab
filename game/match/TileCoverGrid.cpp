/*
 * Indexes the board's tiles by column and row in a hash map, so that overlap checks visit nine
 * columns instead of the whole board. Add and Remove keep the index in step with the board but
 * leave the covered flags alone; UpdateBelow recomputes those afterwards from the index. The map
 * holds plain pointers and does not own the tiles.
 */
#include "game/match/TileCoverGrid.h"

#include <algorithm>

#include "game/match/Tile.h"

namespace vorta
{

namespace
{
// A tile covers the tiles below it whose column and row each differ from its own by at most this.
constexpr int COVER_REACH = 1;
} // namespace

// Packs both coordinates into one number, shifted by half of SPAN so that negative ones work too.
// One row up adds 1 and one column right adds 1048576, so keys stay distinct while y lies between
// -524288 and 524287.
long long TileCoverGrid::CellKey(int x, int y)
{
    constexpr long long SPAN = 1LL << 20;
    return (static_cast<long long>(x) + SPAN / 2) * SPAN + (static_cast<long long>(y) + SPAN / 2);
}

void TileCoverGrid::Add(Tile& tile)
{
    m_Cells[CellKey(tile.CellX, tile.CellY)].push_back(&tile);
}

// CellX and CellY must still be the values the tile was added with, or its entry is not found.
void TileCoverGrid::Remove(Tile& tile)
{
    auto column = m_Cells.find(CellKey(tile.CellX, tile.CellY));
    if (column == m_Cells.end())
    {
        return;
    }
    std::erase(column->second, &tile);
    if (column->second.empty())
    {
        m_Cells.erase(column);
    }
}

bool TileCoverGrid::IsCellTaken(int x, int y, int z) const
{
    auto column = m_Cells.find(CellKey(x, y));
    if (column == m_Cells.end())
    {
        return false;
    }
    return std::any_of(column->second.begin(), column->second.end(),
                       [z](const Tile* tile) { return tile->CellZ == z; });
}

// A tile at (4, 4) on layer 0 is blocked by one at (5, 3) on layer 1, but not by one at (6, 4),
// which is two columns away.
bool TileCoverGrid::IsTileBlocked(const Tile& tile) const
{
    for (int dy = -COVER_REACH; dy <= COVER_REACH; ++dy)
    {
        for (int dx = -COVER_REACH; dx <= COVER_REACH; ++dx)
        {
            auto column = m_Cells.find(CellKey(tile.CellX + dx, tile.CellY + dy));
            if (column == m_Cells.end())
            {
                continue;
            }
            for (const Tile* t : column->second)
            {
                if (t->CellZ > tile.CellZ)
                {
                    return true;
                }
            }
        }
    }
    return false;
}

void TileCoverGrid::UpdateBelow(const Tile& tile) const
{
    for (int dy = -COVER_REACH; dy <= COVER_REACH; ++dy)
    {
        for (int dx = -COVER_REACH; dx <= COVER_REACH; ++dx)
        {
            auto column = m_Cells.find(CellKey(tile.CellX + dx, tile.CellY + dy));
            if (column == m_Cells.end())
            {
                continue;
            }
            for (Tile* t : column->second)
            {
                if (t->CellZ < tile.CellZ)
                {
                    // The state is worked out anew instead of just cleared, because another higher
                    // tile may still lie over this one.
                    t->SetCovered(IsTileBlocked(*t));
                }
            }
        }
    }
}

} // namespace vorta
