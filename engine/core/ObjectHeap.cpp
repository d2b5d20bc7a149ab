#include "engine/core/ObjectHeap.h"

#include <new>

namespace orbis
{

namespace
{
constexpr std::size_t SIZE_CLASSES = ObjectHeap::MAX_RECYCLED_SIZE / ObjectHeap::GRAIN;

struct FreeBlock
{
    FreeBlock* Next;
};

// Plain pointers and a count, so the lists need no destruction at thread exit: an object freed late in
// the program's shutdown still finds them valid.
struct FreeLists
{
    FreeBlock* Heads[SIZE_CLASSES];
    std::size_t Waiting;
};
thread_local FreeLists t_Lists{};

std::size_t SizeClass(std::size_t size) { return (size + ObjectHeap::GRAIN - 1) / ObjectHeap::GRAIN - 1; }
} // namespace

void* ObjectHeap::Allocate(std::size_t size)
{
    if (!RECYCLES || size == 0 || size > MAX_RECYCLED_SIZE)
    {
        return ::operator new(size);
    }
    const std::size_t sizeClass = SizeClass(size);
    FreeBlock*& head = t_Lists.Heads[sizeClass];
    if (head != nullptr)
    {
        FreeBlock* block = head;
        head = block->Next;
        --t_Lists.Waiting;
        return block;
    }
    return ::operator new((sizeClass + 1) * GRAIN);
}

void ObjectHeap::Free(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
    {
        return;
    }
    if (!RECYCLES || size == 0 || size > MAX_RECYCLED_SIZE)
    {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    FreeBlock*& head = t_Lists.Heads[SizeClass(size)];
    freed->Next = head;
    head = freed;
    ++t_Lists.Waiting;
}

std::size_t ObjectHeap::WaitingBlocks() { return t_Lists.Waiting; }

} // namespace orbis
