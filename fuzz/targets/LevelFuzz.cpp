// The level reader and the boards built from it: a level text read as the game reads it and built on the
// match scene's board (whatever the dealer or the solver would make of it: a board without cells, of one
// cell, of cells on one coordinate or at the limits is still built), then read as the solver reads it,
// dealt, modelled and a few moves played on the model.
#include <random>
#include <string_view>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"
#include "game/app/Constants.h"
#include "game/match/MatchComponents.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileMap.h"
#include "game/match/solver/BoardModel.h"
#include "game/match/solver/LevelDealer.h"
#include "game/match/solver/SolverLevel.h"
#include "game/ui/UIManager.h"

namespace vorta::fuzz
{

namespace
{
// Enough moves to reach matches, undo-free losses and wins on small boards, few enough to stay fast.
constexpr int MOVES_TO_PLAY = 40;
constexpr uint32_t DEAL_SEED = 7;
// The build index of the match scene, whose board builds the levels.
constexpr int MATCH_SCENE = 3;

// The match scene's board, loaded for the input (a scene left loaded would be walked by every later frame
// of every target).
TileMap* MatchBoard(FuzzEnvironment& environment)
{
    orbis::Engine& engine = environment.Engine();
    if (TileMap* board = engine.Scenes().FindFirstComponent<TileMap>(true); board != nullptr)
    {
        return board;
    }
    RegisterMatchComponents();
    orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
    if (!engine.Scenes().LoadScene(MATCH_SCENE))
    {
        return nullptr;
    }
    if (UIManager* ui = UIManager::Instance())
    {
        // As the scene state machine does once a scene has loaded.
        ui->InitializeUIRoot();
    }
    engine.Tick();
    return engine.Scenes().FindFirstComponent<TileMap>(true);
}

void BuildOnTheGamesBoard(std::string_view text)
{
    std::shared_ptr<TileLevelInfo> level = TileLevelInfo::Parse(text, "fuzz");
    if (!level)
    {
        return;
    }
    FuzzEnvironment& environment = FuzzEnvironment::Get();
    if (TileMap* board = MatchBoard(environment))
    {
        board->CreateByLevelInfo(level);
        // The frame that starts the tiles and runs their tweens.
        environment.Engine().Tick();
    }
    environment.ClearScene();
}

void PlayOnTheSolversModel(std::string_view text)
{
    std::optional<solver::SolverLevel> level = solver::SolverLevel::Parse(text);
    if (!level)
    {
        return;
    }
    std::mt19937 rng(DEAL_SEED);
    solver::DealResult deal = solver::LevelDealer::Deal(*level, rng);
    if (!deal.Ok)
    {
        return;
    }
    std::optional<solver::BoardModel> model = solver::BoardModel::FromLevel(*level, deal.Pictures);
    if (!model)
    {
        return;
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
}
} // namespace

int FuzzLevel(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BuildOnTheGamesBoard(text);
    PlayOnTheSolversModel(text);
    return 0;
}

} // namespace vorta::fuzz
