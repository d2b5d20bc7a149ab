// Measures how hard a level is: the win rate of the greedy human-like player and the solver's effort.
#pragma once

#include "game/match/solver/GreedyPlayer.h"
#include "game/match/solver/Solver.h"
#include "game/match/solver/SolverLevel.h"

#include <cstdint>
#include <string>

namespace vorta::solver
{

// How much measuring to do.
struct DifficultyOptions
{
    // Games the greedy player plays; levels with groups are dealt anew for each.
    int Playouts = 200;
    // Seed of the playouts and their deals.
    uint32_t Seed = 1;
    // Solver budget for the proof deal.
    uint64_t NodeBudget = 2'000'000;
    GreedyPlayerOptions Player;
};

// The measure of one level.
struct DifficultyReport
{
    // False when the level cannot be dealt or modelled (Error says why).
    bool Ok = false;
    std::string Error;
    // Share of the greedy player's games that were won, 0 .. 1.
    double WinRate = 0.0;
    int Playouts = 0;
    // The solver on the proof deal (LevelDealer::ProofDeal).
    SolveStatus Status = SolveStatus::Undecided;
    uint64_t Nodes = 0;
};

class DifficultyMeter final
{
public:
    static DifficultyReport Measure(const SolverLevel& level, const DifficultyOptions& options = {});
};

} // namespace vorta::solver
