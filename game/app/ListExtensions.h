// In-place shuffling of lists with the engine's global random source.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/random/Random.h"

namespace vorta
{

// List helpers that draw from the engine's global random generator, so a seeded run repeats.
class ListExtensions final
{
public:
    // Shuffles the list in place: from the end, each slot swaps with a uniformly drawn slot at or before it.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        std::size_t i = list.size();
        while (i > 1)
        {
            const auto j = static_cast<std::size_t>(orbis::Random::Range(0, static_cast<int>(i)));
            --i;
            using std::swap;
            swap(list[j], list[i]);
        }
    }
};

} // namespace vorta
