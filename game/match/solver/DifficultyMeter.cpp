/*
 * Gauges a level in two ways: one solver run on the proof deal gives the status and node count,
 * then a series of greedy games gives the win rate. An unsolved proof deal does not stop the
 * games; a failed deal or board does. One generator feeds both the deals and the player's noise,
 * so each game depends on the draws made before it.
 */
#include "game/match/solver/DifficultyMeter.h"

#include "game/match/solver/LevelDealer.h"

#include <random>

namespace vorta::solver
{

DifficultyReport DifficultyMeter::Measure(const SolverLevel& level, const DifficultyOptions& options)
{
    DifficultyReport report;
    const DealResult proof = LevelDealer::ProofDeal(level);
    if (!proof.Ok)
    {
        report.Error = proof.Error;
        return report;
    }
    auto board = BoardModel::FromLevel(level, proof.Pictures, &report.Error);
    if (!board)
        return report;

    Solver solver(SolverOptions{options.NodeBudget});
    const SolveResult solved = solver.Solve(*board);
    report.Status = solved.Status;
    report.Nodes = solved.Nodes;

    const GreedyPlayer player(options.Player);
    const bool redeal = level.HasGroups();
    std::mt19937 rng(options.Seed);
    int wins = 0;
    for (int game = 0; game < options.Playouts; ++game)
    {
        if (redeal)
        {
            const DealResult deal = LevelDealer::Deal(level, rng, 0);
            if (!deal.Ok)
            {
                // Ok stays false on this exit, although Status and Nodes are already filled in.
                report.Error = deal.Error;
                return report;
            }
            if (player.Play(board->WithPictures(deal.Pictures), rng))
                ++wins;
        }
        else if (player.Play(*board, rng))
            ++wins;
    }
    report.Playouts = options.Playouts;
    report.WinRate = options.Playouts > 0 ? static_cast<double>(wins) / options.Playouts : 0.0;
    report.Ok = true;
    return report;
}

} // namespace vorta::solver
