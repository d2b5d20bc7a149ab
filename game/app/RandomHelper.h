// Random seeds from the system's cryptographic source and weighted draws of keys in passes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/random/Random.h"

namespace vorta
{

// Random helpers the board deal and the character presentation use.
class RandomHelper final
{
public:
    // Four bytes of the system's cryptographic source, read as a little-endian 32-bit signed integer.
    static std::int32_t GetRandomSeed();

    // Draws randomCount keys from (key, weight) pairs, taken in their given order (a vector of pairs or an
    // insertion-ordered map). Keys are drawn in passes without replacement: every key once per pass, the
    // weights deciding the order inside a pass. ran is the generator to draw from; without one, a generator
    // seeded with GetRandomSeed() is used. Empty when there are no pairs or randomCount <= 0.
    template <class Pairs>
    static auto GetRandomResultsByWeight(const Pairs& itemWeightPairs, int randomCount, std::mt19937* ran = nullptr)
    {
        using Key = std::remove_cvref_t<decltype(std::begin(itemWeightPairs)->first)>;
        std::vector<Key> result;
        if (std::begin(itemWeightPairs) == std::end(itemWeightPairs) || randomCount <= 0)
        {
            return result;
        }
        std::mt19937 own;
        if (ran == nullptr)
        {
            own.seed(static_cast<std::uint32_t>(GetRandomSeed()));
            ran = &own;
        }
        struct Entry
        {
            Key Item;
            std::int64_t Weight;
        };
        std::vector<Entry> pool;
        std::int64_t poolWeight = 0;
        result.reserve(static_cast<std::size_t>(randomCount));
        for (int draw = 0; draw < randomCount; ++draw)
        {
            if (pool.empty())
            {
                std::int64_t sum = 0;
                for (const auto& pair : itemWeightPairs)
                {
                    pool.push_back({pair.first, static_cast<std::int64_t>(pair.second)});
                    sum += pool.back().Weight;
                }
                poolWeight = std::max<std::int64_t>(0, sum);
            }
            const std::int64_t b = DrawInclusive(*ran, poolWeight);
            std::size_t taken = pool.size() - 1;
            std::int64_t running = 0;
            for (std::size_t k = 0; k < pool.size(); ++k)
            {
                running += pool[k].Weight;
                if (running >= b)
                {
                    taken = k;
                    break;
                }
            }
            poolWeight = std::max<std::int64_t>(0, poolWeight - pool[taken].Weight);
            result.push_back(pool[taken].Item);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(taken));
        }
        return result;
    }

    // As above, for a table that may be missing: no table draws nothing.
    template <class Pairs>
    static auto GetRandomResultsByWeight(const Pairs* itemWeightPairs, int randomCount, std::mt19937* ran = nullptr)
    {
        using Result = decltype(GetRandomResultsByWeight(*itemWeightPairs, randomCount, ran));
        return itemWeightPairs == nullptr ? Result{} : GetRandomResultsByWeight(*itemWeightPairs, randomCount, ran);
    }

private:
    // Uniform integer in [0, top], both ends included.
    static std::int64_t DrawInclusive(std::mt19937& generator, std::int64_t top)
    {
        if (top < static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
        {
            return orbis::Random::Below(generator, static_cast<std::uint32_t>(top + 1));
        }
        return std::uniform_int_distribution<std::int64_t>(0, top)(generator);
    }
};

} // namespace vorta
