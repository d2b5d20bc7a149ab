// A plausible human player for the difficulty measure: greedy, a little random, no look-ahead.
#pragma once

#include "game/match/solver/BoardModel.h"

#include <random>

namespace vorta::solver
{

// How the player weighs a tap.
struct GreedyPlayerOptions
{
    // Spread of the random part of each tap's score; 0 plays the same game every time.
    double Noise = 20.0;
};

// Prefers, in this order, taps that complete a triple, that pair with the holder while the third tile is
// free, that start a triple showing among the free tiles, that pair blindly, and tiles that uncover
// others; grows careful about new pictures as the holder fills and never makes a tap that loses at
// once while another exists. It looks only at the free tiles, as a casual player does.
class GreedyPlayer final
{
public:
    // A player with the given weighing.
    explicit GreedyPlayer(GreedyPlayerOptions options = {});

    // The tap this player makes next, or -1 when the match has ended. Without a generator the choice is
    // deterministic (no noise).
    int ChooseTap(const BoardModel& model, std::mt19937* rng) const;
    // Plays the board to its end; true when it is won.
    bool Play(BoardModel model, std::mt19937& rng) const;

private:
    GreedyPlayerOptions m_Options;
};

} // namespace vorta::solver
