/*
 * Hands out slots by index from chunks that stay in place, and takes them back in two steps.
 * Allocate pops a free index; Bury only lists a dead slot, and ClearGraves later resets it, raises
 * its generation and frees it. Old index and generation pairs then stop resolving.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace orbis
{

TweenPool::TweenPool() = default;

TweenPool::~TweenPool() = default;

TweenSlot* TweenPool::Resolve(std::uint32_t index, std::uint32_t generation) const
{
    if (index == NO_TWEEN_SLOT || index >= m_Chunks.size() * CHUNK_SIZE)
    {
        return nullptr;
    }
    TweenSlot& slot = At(index);
    return (slot.State == TweenSlotState::Alive && slot.Generation == generation) ? &slot : nullptr;
}

void TweenPool::Grow(std::size_t slots)
{
    // Growth is in whole chunks: asking for 300 slots on an empty pool makes 512.
    while (m_Chunks.size() * CHUNK_SIZE < slots)
    {
        const auto first = static_cast<std::uint32_t>(m_Chunks.size() * CHUNK_SIZE);
        m_Chunks.push_back(std::make_unique<TweenSlot[]>(CHUNK_SIZE));
        m_Free.reserve(m_Free.size() + CHUNK_SIZE);
        // Highest first, so the lowest free index is taken next.
        for (std::uint32_t i = CHUNK_SIZE; i-- > 0;)
        {
            m_Free.push_back(first + i);
        }
    }
}

std::uint32_t TweenPool::Allocate()
{
    if (m_Free.empty())
    {
        Grow(m_Chunks.size() * CHUNK_SIZE + CHUNK_SIZE);
    }
    const std::uint32_t index = m_Free.back();
    m_Free.pop_back();
    At(index).State = TweenSlotState::Alive;
    return index;
}

void TweenPool::AddRoot(std::uint32_t index)
{
    m_Roots.push_back(index);
}

void TweenPool::Reserve(std::size_t slots)
{
    Grow(slots);
    m_Roots.reserve(slots);
    m_Graves.reserve(slots);
}

int TweenPool::Capacity() const
{
    return static_cast<int>(m_Chunks.size() * CHUNK_SIZE);
}

void TweenPool::CompactRoots()
{
    if (!m_RootsDirty)
    {
        return;
    }
    m_RootsDirty = false;
    // The erase keeps the order of the remaining roots, so they stay in creation order.
    std::erase_if(m_Roots,
                  [this](std::uint32_t index)
                  {
                      const TweenSlot& slot = At(index);
                      return slot.State != TweenSlotState::Alive || slot.Parent != NO_TWEEN_SLOT;
                  });
}

void TweenPool::Bury(std::uint32_t index)
{
    m_Graves.push_back(index);
    // Only a slot without a parent can make the root list stale by dying.
    if (At(index).Parent == NO_TWEEN_SLOT)
    {
        m_RootsDirty = true;
    }
}

void TweenPool::ClearGraves()
{
    // The list is read again on each pass and popped before the record is destroyed, because
    // destroying it may bury more slots and grow the list.
    while (!m_Graves.empty())
    {
        const std::uint32_t index = m_Graves.back();
        m_Graves.pop_back();
        TweenSlot& slot = At(index);
        // Saved ahead of the reset, which would put the generation back to 0 and let old handles
        // match again.
        const std::uint32_t generation = slot.Generation + 1;
        // The record is destroyed after the slot is reset, so code its callbacks run sees a free slot.
        TweenSlot dead = std::move(slot);
        slot = TweenSlot{};
        slot.Generation = generation;
        m_Free.push_back(index);
    }
}

} // namespace orbis
