/*
 * Keeps each drawable with a path of keys, one for each group open when it was added and then its
 * own, and sorts by comparing those paths. Add copies the open groups' keys into m_Paths, so a
 * group can close without touching items already added. Calls run Clear, then Add within balanced
 * BeginGroup and EndGroup pairs, then Sort.
 */
#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <numeric>

#include "engine/log/Log.h"

namespace orbis
{

void DrawQueue::Clear()
{
    m_Items.clear();
    m_PathStart.clear();
    m_PathLength.clear();
    m_Paths.clear();
    m_Groups.clear();
    m_NextSequence = 0;
}

DrawQueue::Key DrawQueue::MakeKey(int layerId, int order, float depth)
{
    // The rank is looked up now, so a later change of layer ranks leaves queued items as they are.
    // The sequence number is not repeated until Clear, which lets Sort recognise a shared group
    // and settle ties.
    return Key{SortingLayers::RankOf(layerId), order, depth, m_NextSequence++};
}

void DrawQueue::Add(const DrawItem& item)
{
    if (item.Target == nullptr)
    {
        return;
    }
    m_Items.push_back(item);
    m_PathStart.push_back(static_cast<std::uint32_t>(m_Paths.size()));
    m_PathLength.push_back(static_cast<std::uint16_t>(m_Groups.size() + 1));
    m_Paths.insert(m_Paths.end(), m_Groups.begin(), m_Groups.end());
    m_Paths.push_back(MakeKey(item.SortingLayerId, item.SortingOrder, item.Depth));
}

void DrawQueue::BeginGroup(int sortingLayerId, int sortingOrder, float depth, const SceneObject* /*object*/)
{
    m_Groups.push_back(MakeKey(sortingLayerId, sortingOrder, depth));
}

void DrawQueue::EndGroup()
{
    if (m_Groups.empty())
    {
        Log::Error("DrawQueue: EndGroup without a matching BeginGroup");
        return;
    }
    m_Groups.pop_back();
}

bool DrawQueue::KeyBefore(const Key& a, const Key& b)
{
    if (a.Rank != b.Rank)
        return a.Rank < b.Rank;
    if (a.Order != b.Order)
        return a.Order < b.Order;
    if (a.Depth != b.Depth)
        return a.Depth > b.Depth;
    return a.Sequence < b.Sequence;
}

void DrawQueue::Sort()
{
    if (!m_Groups.empty())
    {
        Log::Error("DrawQueue: sorted with " + std::to_string(m_Groups.size()) + " sorting group(s) still open");
        m_Groups.clear();
    }
    const std::size_t n = m_Items.size();
    m_Order.resize(n);
    std::iota(m_Order.begin(), m_Order.end(), 0u);
    // Within one layer, a group of order 5 holding an item of order 100 is painted before a loose
    // item of order 6: level 0 compares 5 with 6 and the 100 is not reached.
    std::sort(m_Order.begin(), m_Order.end(), [this](std::uint32_t ia, std::uint32_t ib) {
        const Key* pa = &m_Paths[m_PathStart[ia]];
        const Key* pb = &m_Paths[m_PathStart[ib]];
        const std::size_t la = m_PathLength[ia];
        const std::size_t lb = m_PathLength[ib];
        const std::size_t common = std::min(la, lb);
        for (std::size_t level = 0; level < common; ++level)
        {
            // Equal sequence: the same group at this level; the next level decides.
            if (pa[level].Sequence != pb[level].Sequence)
            {
                return KeyBefore(pa[level], pb[level]);
            }
        }
        // Reached only when an item is compared with itself, since each item's own key has a
        // unique number; the answer is then false, as std::sort requires.
        return la < lb;
    });
    // Into the spare buffers, which then trade places with the live ones: no allocation once the
    // queue has been this large.
    m_SortedItems.clear();
    m_SortedStarts.clear();
    m_SortedLengths.clear();
    m_SortedItems.reserve(n);
    m_SortedStarts.reserve(n);
    m_SortedLengths.reserve(n);
    for (std::uint32_t index : m_Order)
    {
        m_SortedItems.push_back(m_Items[index]);
        m_SortedStarts.push_back(m_PathStart[index]);
        m_SortedLengths.push_back(m_PathLength[index]);
    }
    // m_Paths is not reordered: the starts move with their items and still point at the right
    // keys.
    m_Items.swap(m_SortedItems);
    m_PathStart.swap(m_SortedStarts);
    m_PathLength.swap(m_SortedLengths);
}

} // namespace orbis
