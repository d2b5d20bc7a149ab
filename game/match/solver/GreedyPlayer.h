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
    double Noise = 30.0;
};

// Prefers taps that complete or grow a group already in the holder, pictures that show three times
// among the free tiles, and tiles that uncover others; grows careful as the holder fills and never
// makes a tap that loses at once while another exists.
class GreedyPlayer final
{
public:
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
