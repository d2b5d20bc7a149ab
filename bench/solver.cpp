// Solver benchmarks: proving every shipped level (budget: under 10 s for all) and the median per level.
#include "game/match/solver/BoardModel.h"
#include "game/match/solver/LevelDealer.h"
#include "game/match/solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace vorta::solver;

constexpr double BUDGET_ALL_SECONDS = 10.0;

struct ShippedBoard
{
    std::string Name;
    BoardModel Model;
};

// The proof deal of every level file under LevelInfo/ and LevelInfo1/, loaded once.
const std::vector<ShippedBoard>& ShippedBoards()
{
    // The lambda runs at the first call only, so both benchmarks share the list; each asks for it
    // before its loop, which keeps loading out of the timing.
    static const std::vector<ShippedBoard> boards = [] {
        std::vector<ShippedBoard> list;
        for (const char* folder : {"LevelInfo/", "LevelInfo1/"})
        {
            for (int n = 1;; ++n)
            {
                const std::string path = std::string(ORBIS_DEFAULT_ASSETS) + "/Resources/" + folder + std::to_string(n) + ".txt";
                // Files are numbered from 1, and the first missing number ends the folder, so
                // levels after a gap would not be found.
                if (!std::filesystem::exists(path))
                    break;
                const auto level = SolverLevel::LoadFile(path);
                // A file that exists but does not load is passed over without ending the scan.
                if (!level)
                    continue;
                const DealResult deal = LevelDealer::ProofDeal(*level);
                // A failed deal becomes nullopt directly, so FromLevel sees only the pictures of a
                // successful one; without a model the level stays out of the list.
                auto model = deal.Ok ? BoardModel::FromLevel(*level, deal.Pictures) : std::nullopt;
                if (model)
                    list.push_back(ShippedBoard{std::string(folder) + std::to_string(n), *model});
            }
        }
        return list;
    }();
    return boards;
}

// Proves all shipped levels per iteration; reports the median and the slowest level.
void BM_ProveEveryShippedLevel(benchmark::State& state)
{
    const std::vector<ShippedBoard>& boards = ShippedBoards();
    if (boards.empty())
    {
        state.SkipWithError("no shipped levels found");
        return;
    }
    Solver solver(SolverOptions{SolverOptions::PROOF_NODE_BUDGET});
    // Each iteration overwrites these times, so the median and slowest figures come from the last
    // pass, while worstAll keeps the longest whole pass.
    std::vector<double> seconds(boards.size());
    double worstAll = 0;
    uint64_t nodes = 0;
    int unproven = 0;
    for (auto _ : state)
    {
        const auto startAll = std::chrono::steady_clock::now();
        // Both counts restart here, so they describe one pass over the boards and not the sum of
        // all iterations.
        nodes = 0;
        unproven = 0;
        for (size_t k = 0; k < boards.size(); ++k)
        {
            const auto start = std::chrono::steady_clock::now();
            const SolveResult result = solver.Solve(boards[k].Model);
            seconds[k] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            nodes += result.Nodes;
            // Any status other than Solved counts as unproven.
            unproven += result.Status == SolveStatus::Solved ? 0 : 1;
            benchmark::DoNotOptimize(result.Moves.data());
        }
        worstAll = std::max(worstAll, std::chrono::duration<double>(std::chrono::steady_clock::now() - startAll).count());
    }
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    state.counters["levels"] = static_cast<double>(boards.size());
    // For an even count this picks the upper of the two middle values: with four boards it is
    // index 2, the third smallest. The early return above guarantees at least one entry, and 1e6
    // turns seconds into microseconds.
    state.counters["median_level_us"] = sorted[sorted.size() / 2] * 1e6;
    state.counters["slowest_level_us"] = sorted.back() * 1e6;
    state.counters["nodes_all"] = static_cast<double>(nodes);
    // Unproven levels are reported first, so the time budget is judged only when every board in
    // the list was solved.
    if (unproven > 0)
        state.SkipWithError((std::to_string(unproven) + " shipped levels were not proven solvable").c_str());
    else if (worstAll > BUDGET_ALL_SECONDS)
        state.SkipWithError("proving every shipped level took longer than 10 s");
}
BENCHMARK(BM_ProveEveryShippedLevel)->Unit(benchmark::kMillisecond);

// One proof of the largest shipped board.
void BM_ProveLargestLevel(benchmark::State& state)
{
    const std::vector<ShippedBoard>& boards = ShippedBoards();
    if (boards.empty())
    {
        state.SkipWithError("no shipped levels found");
        return;
    }
    // The iterator points into the static list and stays valid throughout; on a tie the first
    // board wins. The check for an empty list is what allows dereferencing it.
    const auto largest = std::max_element(boards.begin(), boards.end(), [](const ShippedBoard& a, const ShippedBoard& b) {
        return a.Model.TileCount() < b.Model.TileCount();
    });
    Solver solver(SolverOptions{SolverOptions::PROOF_NODE_BUDGET});
    for (auto _ : state)
    {
        const SolveResult result = solver.Solve(largest->Model);
        benchmark::DoNotOptimize(result.Nodes);
    }
    state.SetLabel(largest->Name + ", " + std::to_string(largest->Model.TileCount()) + " tiles");
}
BENCHMARK(BM_ProveLargestLevel)->Unit(benchmark::kMicrosecond);

} // namespace
