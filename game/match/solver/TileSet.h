// A set of tile indices as a growable bitset: the compact board state of the rules model.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorta::solver
{

class TileSet final
{
public:
    // An empty set with room for tiles 0 .. capacity - 1.
    explicit TileSet(int capacity = 0);

    // Tiles 0 .. Capacity() - 1 may be members.
    int Capacity() const { return m_Capacity; }
    // Membership, adding and removing; tile must be below the capacity.
    bool Contains(int tile) const { return (m_Words[Word(tile)] >> Bit(tile)) & 1u; }
    void Insert(int tile) { m_Words[Word(tile)] |= uint64_t{1} << Bit(tile); }
    void Erase(int tile) { m_Words[Word(tile)] &= ~(uint64_t{1} << Bit(tile)); }
    // Number of tiles in the set.
    int Count() const;
    // True when no tile is in the set.
    bool Empty() const;
    // Adds every tile 0 .. capacity - 1.
    void Fill();

    // Calls fn(tile) for each tile in increasing order.
    template <typename Fn> void ForEach(Fn&& fn) const
    {
        for (size_t w = 0; w < m_Words.size(); ++w)
        {
            uint64_t bits = m_Words[w];
            while (bits != 0)
            {
                const int bit = std::countr_zero(bits);
                fn(static_cast<int>(w * 64 + bit));
                bits &= bits - 1;
            }
        }
    }

    // The tiles in increasing order.
    std::vector<int> ToVector() const;

    // Same capacity and same members.
    bool operator==(const TileSet& other) const = default;

private:
    static size_t Word(int tile) { return static_cast<size_t>(tile) >> 6; }
    static unsigned Bit(int tile) { return static_cast<unsigned>(tile) & 63u; }

    int m_Capacity = 0;
    std::vector<uint64_t> m_Words;
};

} // namespace vorta::solver
