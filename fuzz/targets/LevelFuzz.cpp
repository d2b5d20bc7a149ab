// The level reader and the board model: a level text read as the game and the solver read it, dealt and
// modelled, and a few moves played on the model.
#include <random>
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/solver/BoardModel.h"
#include "game/match/solver/LevelDealer.h"
#include "game/match/solver/SolverLevel.h"

namespace vorta::fuzz
{

namespace
{
// Enough moves to reach matches, undo-free losses and wins on small boards, few enough to stay fast.
constexpr int MOVES_TO_PLAY = 40;
constexpr uint32_t DEAL_SEED = 7;
} // namespace

int FuzzLevel(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TileLevelInfo::Parse(text, "fuzz");
    std::optional<solver::SolverLevel> level = solver::SolverLevel::Parse(text);
    if (!level)
    {
        return 0;
    }
    std::mt19937 rng(DEAL_SEED);
    solver::DealResult deal = solver::LevelDealer::Deal(*level, rng);
    if (!deal.Ok)
    {
        return 0;
    }
    std::optional<solver::BoardModel> model = solver::BoardModel::FromLevel(*level, deal.Pictures);
    if (!model)
    {
        return 0;
    }
    for (int move = 0; move < MOVES_TO_PLAY && model->Result() == solver::MatchResult::Playing; ++move)
    {
        std::vector<int> free = model->FreeTiles();
        if (free.empty())
        {
            break;
        }
        model->Tap(free.front());
    }
    return 0;
}

} // namespace vorta::fuzz
