// Deals the pictures of a level the way the board does: fixed pictures, exact-count groups and
// weighted random triples, with a seedable generator so a deal can be reproduced.
#pragma once

#include "game/match/solver/SolverLevel.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vorta::solver
{

// The pictures of one deal, one per cell in file order, or the reason the board cannot be built.
struct DealResult
{
    bool Ok = false;
    // The board's log text for the failure (empty when Ok).
    std::string Error;
    // Picture per cell, in the order of SolverLevel::Cells.
    std::vector<int> Pictures;
    // The picture rotation r that was applied (0 without rotation).
    int Rotation = 0;
};

class LevelDealer final
{
public:
    // Seed base of the deal every tool uses to prove a level solvable (see ProofDeal).
    static constexpr uint32_t PROOF_SEED = 0x5eed1e5u;

    // Deals the level. With pictureCount > 0 a random rotation r in [0, pictureCount) is drawn first and
    // picture ID i becomes picture index (i + r) % pictureCount, as on the real board; with
    // pictureCount <= 0 the pictures are the level's picture IDs. Group tiles that no entry deals keep 0.
    static DealResult Deal(const SolverLevel& level, std::mt19937& rng, int pictureCount = 0);

    // The reproducible deal used to prove a level: picture IDs, generator seeded from the level ID.
    static DealResult ProofDeal(const SolverLevel& level);
    // The seed ProofDeal uses for a level.
    static uint32_t ProofSeed(int levelId);

    // Uniform integer in [0, n) for n > 0, independent of the standard library's distributions.
    static uint32_t UniformBelow(std::mt19937& rng, uint32_t n);
    // Uniform integer in [0, n] (both ends) for n >= 0.
    static uint64_t UniformUpTo(std::mt19937& rng, uint64_t n);

    // The game's list shuffle: i = count; while i > 1: j in [0, i); i -= 1; swap j and i.
    template <typename T> static void ShuffleList(std::vector<T>& list, std::mt19937& rng)
    {
        size_t i = list.size();
        while (i > 1)
        {
            const size_t j = UniformBelow(rng, static_cast<uint32_t>(i));
            --i;
            std::swap(list[j], list[i]);
        }
    }

    // Weighted draw without replacement in passes: every key once per pass, the weights decide the
    // order within a pass. Keys keep the given order; the result is in draw order.
    static std::vector<int> WeightedDraw(const std::vector<std::pair<int, int>>& keyWeights, int count,
                                         std::mt19937& rng);
};

} // namespace vorta::solver
