/*
 * Keeps pictures in reusable slots, so iteration follows slot position rather than arrival time.
 */
#include "game/match/HolderEntryOrder.h"

namespace vorta
{

void HolderEntryOrder::Take(int picture)
{
    if (!m_Freed.empty())
    {
        // After Take 5, 7, 9 and Free 5, 7, taking 3 fills slot 1: the places are -1, 3, 9.
        const std::size_t slot = m_Freed.back();
        m_Freed.pop_back();
        m_Places[slot] = picture;
        return;
    }
    m_Places.push_back(picture);
}

void HolderEntryOrder::Free(int picture)
{
    for (std::size_t slot = 0; slot < m_Places.size(); ++slot)
    {
        if (m_Places[slot] == picture)
        {
            m_Places[slot] = -1;
            m_Freed.push_back(slot);
            return;
        }
    }
}

std::vector<int> HolderEntryOrder::Order(const std::map<int, std::vector<Tile*>>& sameSpriteTilesOnHolder) const
{
    std::vector<int> order;
    for (int picture : m_Places)
    {
        // Skips free slots and pictures absent from the given map.
        if (picture >= 0 && sameSpriteTilesOnHolder.contains(picture))
        {
            order.push_back(picture);
        }
    }
    return order;
}

} // namespace vorta
