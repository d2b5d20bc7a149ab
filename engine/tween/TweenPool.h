// The tween manager's storage: stable slots in chunks, the free list, the roots and the killed slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace orbis
{

// Slots never move once made (chunks of CHUNK_SIZE), so a slot reference stays valid while tweens
// are created during a step. An index with its generation names one life of a slot; a killed slot
// is buried and cleared later, when no call of the manager is running.
class TweenPool final
{
public:
    TweenPool();
    ~TweenPool();
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    // The slot at an index that is known to exist.
    TweenSlot& At(std::uint32_t index) const { return m_Chunks[index / CHUNK_SIZE][index % CHUNK_SIZE]; }
    // The live slot this index and generation name, or nullptr once it has died or been reused.
    TweenSlot* Resolve(std::uint32_t index, std::uint32_t generation) const;
    // Takes a free slot (growing the pool by a chunk when none is left) and marks it alive.
    std::uint32_t Allocate();
    // Pre-allocates this many slots and the room to list them as roots or graves.
    void Reserve(std::size_t slots);
    // Number of slots allocated so far.
    int Capacity() const;

    // Tweens and sequences that run on their own, in creation order. Dead and nested ones stay
    // listed until CompactRoots; walkers skip them.
    const std::vector<std::uint32_t>& Roots() const { return m_Roots; }
    void AddRoot(std::uint32_t index);
    // A root became nested in a sequence: CompactRoots has work to do.
    void MarkRootsDirty() { m_RootsDirty = true; }
    // Drops dead and nested slots from the roots.
    void CompactRoots();

    // Lists a killed slot for clearing.
    void Bury(std::uint32_t index);
    std::size_t GraveCount() const { return m_Graves.size(); }
    // Resets the buried slots (their generation moves on) and frees them; slots killed while a
    // record is destroyed are cleared by the same call.
    void ClearGraves();

private:
    void Grow(std::size_t slots);

    static constexpr std::size_t CHUNK_SIZE = 256;
    std::vector<std::unique_ptr<TweenSlot[]>> m_Chunks;
    std::vector<std::uint32_t> m_Free;
    std::vector<std::uint32_t> m_Roots;
    std::vector<std::uint32_t> m_Graves;
    bool m_RootsDirty = false;
};

} // namespace orbis
