// The level reader and the boards built from it: a level text read as the game reads it and built on the
// match scene's board objects (whatever the dealer or the solver would make of it: a board without cells, of one
// cell, of cells on one coordinate or at the limits is still built), then read as the solver reads it,
// dealt, modelled and a few moves played on the model.
#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"
#include "game/app/Constants.h"
#include "game/match/MatchComponents.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileMap.h"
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
// The match scene, and the root objects of it the board needs: itself (with its tile template, roots and
// holder) and the camera it fits. The scene's screens are left out: they cost most of the scene's making and
// the board builds without them (it then fits the whole screen).
constexpr const char* MATCH_SCENE_FILE = "Scenes/TileMatchScene.scene.json";
constexpr std::array<std::string_view, 2> BOARD_ROOTS = {"Main Camera", "TileMap"};

// The board's part of the match scene file, read once.
const orbis::Prefab::Json& BoardSceneFile()
{
    static const orbis::Prefab::Json file = [] {
        const std::optional<std::string> text =
            orbis::FileSystem::ReadFile(orbis::Platform::ShippedDataPath() + "/" + MATCH_SCENE_FILE);
        orbis::Prefab::Json scene = orbis::Prefab::Json::parse(text.value_or(""), nullptr, false);
        if (scene.is_discarded() || !scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        {
            return orbis::Prefab::Json::object();
        }
        orbis::Prefab::Json kept = orbis::Prefab::Json::array();
        for (const orbis::Prefab::Json& root : scene["objects"])
        {
            const auto name = root.find("name");
            if (name != root.end() && name->is_string() &&
                std::find(BOARD_ROOTS.begin(), BOARD_ROOTS.end(), name->get<std::string>()) != BOARD_ROOTS.end())
            {
                kept.push_back(root);
            }
        }
        scene["objects"] = kept;
        return scene;
    }();
    return file;
}

// The match scene's board, made for the input (objects left behind would be walked by every later frame of
// every target).
TileMap* MatchBoard(FuzzEnvironment& environment)
{
    orbis::Engine& engine = environment.Engine();
    static const bool registered = [] {
        RegisterMatchComponents();
        orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
        return true;
    }();
    (void)registered;
    orbis::Scene* scene = engine.Scenes().GetActiveScene();
    if (scene == nullptr || !BoardSceneFile().contains("objects"))
    {
        return nullptr;
    }
    orbis::Prefab::InstantiateScene(BoardSceneFile(), *scene, "fuzz board");
    TileMap* board = engine.Scenes().FindFirstComponent<TileMap>(true);
    // The sprite cache keeps a sprite only while something uses it: the first board's sprites are held for
    // the whole run, so later boards do not load every picture again.
    static std::vector<std::shared_ptr<orbis::Sprite>> heldSprites;
    if (board != nullptr && heldSprites.empty())
    {
        heldSprites.insert(heldSprites.end(), board->TileIconTheme1.begin(), board->TileIconTheme1.end());
        heldSprites.insert(heldSprites.end(), board->TileIconTheme2.begin(), board->TileIconTheme2.end());
        for (const orbis::SpriteRenderer* renderer :
             board->GetSceneObject().GetComponentsInChildren<orbis::SpriteRenderer>(true))
        {
            heldSprites.push_back(renderer->GetSprite());
        }
    }
    return board;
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
