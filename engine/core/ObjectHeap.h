// Recycles the memory of scene objects and components: a free list per size class and thread.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ORBIS_OBJECT_HEAP_RECYCLES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBIS_OBJECT_HEAP_RECYCLES 0
#endif
#endif
#ifndef ORBIS_OBJECT_HEAP_RECYCLES
#define ORBIS_OBJECT_HEAP_RECYCLES 1
#endif

namespace orbis
{

// Scene objects and components are made and destroyed by the thousand (a board's tiles at every level),
// and the general heap is slow to hand out memory right after it took back that many blocks. A freed
// block of up to MAX_RECYCLED_SIZE bytes waits on the free list of its size class and is handed out again
// first; it never goes back to the general heap, so the memory kept is that of the largest scene so far.
// Under the address sanitizer every block comes from and goes to the general heap, so a use after
// destruction is still caught.
class ObjectHeap final
{
public:
    // Block sizes are rounded up to a multiple of this (the general heap's alignment).
    static constexpr std::size_t GRAIN = 16;
    // Larger objects are not recycled.
    static constexpr std::size_t MAX_RECYCLED_SIZE = 1024;
    // False in sanitizer builds.
    static constexpr bool RECYCLES = ORBIS_OBJECT_HEAP_RECYCLES != 0;

    // Memory for an object of size bytes.
    static void* Allocate(std::size_t size);
    // Takes back memory that Allocate gave for the same size.
    static void Free(void* block, std::size_t size) noexcept;
    // Blocks waiting on the calling thread's free lists.
    static std::size_t WaitingBlocks();
};

} // namespace orbis
