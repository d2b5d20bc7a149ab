// Depth-first search for a winning tap sequence on the rules model, with memoised dead states.
#pragma once

#include "game/match/solver/BoardModel.h"

#include <cstdint>
#include <random>
#include <vector>

namespace vorta::solver
{

// What a search found out about a board.
enum class SolveStatus
{
    // A winning tap sequence was found.
    Solved,
    // Every tap sequence loses.
    Unsolvable,
    // The node budget ran out before either was shown.
    Undecided,
};

// Text name of a status ("solved", "unsolvable", "undecided").
const char* SolveStatusName(SolveStatus status);

// Limits of one search.
struct SolverOptions
{
    // The budget within which every shipped level is proven (the generator, the level test and the
    // benchmark use it).
    static constexpr uint64_t PROOF_NODE_BUDGET = 400'000;

    // Most board states the search may visit before it gives up.
    uint64_t NodeBudget = 2'000'000;
};

// The outcome of one search.
struct SolveResult
{
    SolveStatus Status = SolveStatus::Undecided;
    // The winning taps as tile indices of the model, in order (Solved only).
    std::vector<int> Moves;
    // Board states visited.
    uint64_t Nodes = 0;
};

// Plays without boosters. A board whose pictures leave seven or more tiles over at the end (counts
// that are not multiples of 3) is unsolvable at once. The search runs in rounds of growing budget that shuffle ties differently,
// keeping what earlier rounds proved. A state is the set of tiles on the board (the holder follows from it), so
// states proven lost are remembered by their hash and never searched twice. Taps that complete a triple
// are tried first, then taps that pair with the holder or start a triple that is already free, then the
// taps that uncover most. Free tiles of one picture that lie over nothing are interchangeable, so only
// one of them is tried.
class Solver final
{
public:
    // A solver with the given limits.
    explicit Solver(SolverOptions options = {});

    // Searches from the model's current state; the model itself is not changed.
    SolveResult Solve(const BoardModel& start);

    // The taps of a state in the order the search tries them (exposed for the bot and tests). With a
    // generator, taps of one category are shuffled (the search's restart rounds do this).
    static void OrderMoves(const BoardModel& model, std::vector<int>& moves, std::mt19937* shuffleTies = nullptr);

private:
    SolverOptions m_Options;
};

} // namespace vorta::solver
