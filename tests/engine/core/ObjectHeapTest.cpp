// The object heap: freed blocks of scene objects and components are handed out again by size class.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/ObjectHeap.h"
#include "engine/core/Transform.h"

using namespace orbis;

namespace
{
// The address is turned into an integer because pointers have no remainder operator; it passes
// when it is a multiple of GRAIN.
bool IsAligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % ObjectHeap::GRAIN == 0; }
} // namespace

TEST(ObjectHeap, AFreedObjectsBlockGoesToTheNextObjectOfItsSize)
{
    if (!ObjectHeap::RECYCLES)
    {
        GTEST_SKIP() << "sanitizer build: every block goes to the general heap";
    }
    auto first = std::make_unique<Transform>();
    const void* place = first.get();
    // Counted while the first object still holds its block. The checks compare against this
    // number, so blocks that other tests left waiting do not matter.
    const std::size_t waiting = ObjectHeap::WaitingBlocks();
    first.reset();
    EXPECT_EQ(ObjectHeap::WaitingBlocks(), waiting + 1);
    auto second = std::make_unique<Transform>();
    EXPECT_EQ(static_cast<const void*>(second.get()), place);
    EXPECT_EQ(ObjectHeap::WaitingBlocks(), waiting);
    EXPECT_TRUE(IsAligned(second.get()));
}

TEST(ObjectHeap, SizesWithinOneGrainShareBlocksAndLargeOnesAreNotKept)
{
    if (!ObjectHeap::RECYCLES)
    {
        GTEST_SKIP() << "sanitizer build: every block goes to the general heap";
    }
    void* block = ObjectHeap::Allocate(2 * ObjectHeap::GRAIN);
    ObjectHeap::Free(block, 2 * ObjectHeap::GRAIN);
    // GRAIN + 1 is 17 bytes, which rounds up to two grains, 32 bytes, the size just freed, so the
    // same block must come back.
    void* smaller = ObjectHeap::Allocate(ObjectHeap::GRAIN + 1);
    EXPECT_EQ(smaller, block) << "17 and 32 bytes are one size class";
    void* other = ObjectHeap::Allocate(ObjectHeap::GRAIN);
    EXPECT_NE(other, block) << "16 bytes are a class of their own";
    EXPECT_TRUE(IsAligned(other));
    ObjectHeap::Free(other, ObjectHeap::GRAIN);
    // The size given back is the one asked for, 17, which names the same class as 32.
    ObjectHeap::Free(smaller, ObjectHeap::GRAIN + 1);

    const std::size_t waiting = ObjectHeap::WaitingBlocks();
    // One byte over the limit, so freeing it must leave the waiting count as it was.
    void* large = ObjectHeap::Allocate(ObjectHeap::MAX_RECYCLED_SIZE + 1);
    ObjectHeap::Free(large, ObjectHeap::MAX_RECYCLED_SIZE + 1);
    EXPECT_EQ(ObjectHeap::WaitingBlocks(), waiting);
}
