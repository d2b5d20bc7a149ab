// Chooses the bot's next tap from a model of the current board: the solver's plan, or the greedy
// player's choice when the solver cannot decide in its budget.
#pragma once

#include "game/match/solver/BoardModel.h"
#include "game/match/solver/Solver.h"

#include <vector>

namespace vorta::solver
{

// Where the bot's last choice came from.
enum class AutoplaySource
{
    // No tap: the match has ended or nothing is free.
    None,
    // Part of a winning sequence the solver found.
    Solver,
    // The greedy player's choice (the solver found no win or ran out of budget).
    Greedy,
};

class AutoplayBot final
{
public:
    // Budget of each search; the bot searches again whenever the board is not where its plan expects.
    static constexpr uint64_t DEFAULT_NODE_BUDGET = 200'000;

    // A bot whose searches use the given budget.
    explicit AutoplayBot(SolverOptions options = SolverOptions{DEFAULT_NODE_BUDGET});

    // The tile index of the model to tap next, or -1 when there is none. A plan found earlier is
    // followed while the board, its pictures and the holder are as the plan left them (after a booster
    // or a foreign tap the bot searches again).
    int NextTap(const BoardModel& state);
    // Where the last NextTap's choice came from.
    AutoplaySource LastSource() const { return m_LastSource; }

private:
    struct Snapshot
    {
        TileSet Board;
        std::vector<int> Pictures;
        std::vector<int> Holder;
        bool operator==(const Snapshot& other) const = default;
    };
    static Snapshot Capture(const BoardModel& state);

    SolverOptions m_Options;
    std::vector<int> m_Plan;
    size_t m_Next = 0;
    bool m_HasExpected = false;
    Snapshot m_Expected;
    AutoplaySource m_LastSource = AutoplaySource::None;
};

} // namespace vorta::solver
