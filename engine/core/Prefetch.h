// Asks the processor for memory a loop will read a few steps later.
#pragma once

#include <cstddef>

namespace orbis
{

// The cache line size of the processors the game runs on.
constexpr std::size_t CACHE_LINE_BYTES = 64;

// Starts loading `lines` cache lines from `address` on; a hint only, never a fault on a bad address.
// Always inlined, and so must be any helper made of nothing but prefetches: the compiler takes a call
// with no effect but a prefetch for one with no effect at all, and drops it.
[[gnu::always_inline]] inline void PrefetchLines(const void* address, int lines)
{
    const char* p = static_cast<const char*>(address);
    for (int i = 0; i < lines; ++i)
    {
        __builtin_prefetch(p + static_cast<std::size_t>(i) * CACHE_LINE_BYTES);
    }
}

} // namespace orbis
