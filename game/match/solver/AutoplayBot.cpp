/*
 * Returns one tap per call and remembers what the board should look like after it. NextTap follows
 * the stored plan while the given state equals that expected snapshot. Otherwise it drops the plan
 * and runs the solver again, with the greedy player as the last resort.
 */
#include "game/match/solver/AutoplayBot.h"

#include "game/match/solver/GreedyPlayer.h"

namespace vorta::solver
{

AutoplayBot::AutoplayBot(SolverOptions options) : m_Options(options) {}

AutoplayBot::Snapshot AutoplayBot::Capture(const BoardModel& state)
{
    Snapshot snapshot;
    snapshot.Board = state.BoardSet();
    snapshot.Pictures.reserve(static_cast<size_t>(state.TileCount()));
    for (int t = 0; t < state.TileCount(); ++t)
        snapshot.Pictures.push_back(state.Tile(t).Picture);
    snapshot.Holder = state.Holder();
    return snapshot;
}

int AutoplayBot::NextTap(const BoardModel& state)
{
    m_LastSource = AutoplaySource::None;
    if (state.Result() != MatchResult::Playing || state.FreeSet().Empty())
        return -1;

    const Snapshot now = Capture(state);
    // With a plan of 4, 9, 2 the first call returns 4 and the next one 9 without a search, if the
    // state is the one tap 4 leads to. The bounds test on m_Next must precede the use of
    // m_Plan[m_Next].
    const bool onPlan = m_HasExpected && now == m_Expected && m_Next < m_Plan.size() && state.IsFree(m_Plan[m_Next]);
    if (!onPlan)
    {
        m_Plan.clear();
        m_Next = 0;
        Solver solver(m_Options);
        SolveResult result = solver.Solve(state);
        if (result.Status == SolveStatus::Solved)
            m_Plan = std::move(result.Moves);
    }

    int tile = -1;
    if (m_Next < m_Plan.size())
    {
        tile = m_Plan[m_Next++];
        m_LastSource = AutoplaySource::Solver;
    }
    else
    {
        tile = GreedyPlayer().ChooseTap(state, nullptr);
        m_LastSource = tile >= 0 ? AutoplaySource::Greedy : AutoplaySource::None;
        m_Plan.clear();
        m_Next = 0;
    }

    m_HasExpected = false;
    if (tile >= 0 && m_LastSource == AutoplaySource::Solver)
    {
        BoardModel after = state;
        after.Tap(tile);
        m_Expected = Capture(after);
        m_HasExpected = true;
    }
    return tile;
}

} // namespace vorta::solver
