// The board's budgets: building the largest board (CreateByLevelInfo, 2 ms) and one frame of game logic
// while that board falls in (0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiModule.h"
#include "game/app/Constants.h"
#include "game/app/GameBoot.h"
#include "game/app/SingletonRegistry.h"
#include "game/match/LevelLimits.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/match/solver/BoardModel.h"
#include "game/ui/UIManager.h"

namespace
{

// The largest shipped board (level 120: 300 tiles in 10 layers with back-card stacks).
constexpr int LARGEST_LEVEL = 120;

// The match scene in the harness, without drawing (the logic only).
class BoardBench
{
public:
    BoardBench()
    {
        orbis::testing::HarnessOptions options;
        options.Boot = [](orbis::Engine& engine)
        {
            vorta::SingletonRegistry::ResetAllForTests();
            vorta::GameBoot::RegisterComponents();
            orbis::BundleSpriteSource::Install(vorta::Constants::AssetsBundlePath());
            engine.AddModule(std::make_unique<orbis::UiModule>());
            if (!engine.Scenes().LoadScene(3))
            {
                return false;
            }
            vorta::UIManager::Instance()->InitializeUIRoot();
            return true;
        };
        m_Game = std::make_unique<orbis::testing::Harness>(options);
        m_Map = m_Game->Find<vorta::TileMap>("TileMap");
        m_Level = vorta::TileLevelInfo::GetTileLevelInfo(LARGEST_LEVEL);
    }
    ~BoardBench()
    {
        m_Game.reset();
        orbis::BundleSpriteSource::Uninstall();
        vorta::TileLevelInfo::ResetCacheForTests();
        vorta::SingletonRegistry::ResetAllForTests();
    }

    bool Ready() const { return m_Map != nullptr && m_Level != nullptr; }
    orbis::testing::Harness& Game() { return *m_Game; }
    vorta::TileMap& Map() { return *m_Map; }
    const std::shared_ptr<const vorta::TileLevelInfo>& Level() const { return m_Level; }

private:
    std::unique_ptr<orbis::testing::Harness> m_Game;
    vorta::TileMap* m_Map = nullptr;
    std::shared_ptr<const vorta::TileLevelInfo> m_Level;
};

orbis::Routine Animate_Co(vorta::TileMap& map, bool& done)
{
    co_await map.PerfromLevelStartAnimation_Co();
    done = true;
}

void BM_CreateByLevelInfo(benchmark::State& state)
{
    BoardBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("the match scene or level 120 is missing");
        return;
    }
    bench.Map().CreateByLevelInfo(bench.Level());
    for (auto _ : state)
    {
        // The previous board's tiles are destroyed at the end of a frame, as in the game.
        state.PauseTiming();
        bench.Game().Tick();
        state.ResumeTiming();
        bench.Map().CreateByLevelInfo(bench.Level());
    }
    state.counters["tiles"] = static_cast<double>(bench.Map().GetAllTiles().size());
}
BENCHMARK(BM_CreateByLevelInfo)->Unit(benchmark::kMillisecond);

// A level of cellCount tiles in two overlapping layers, so every tile's cover is looked up. Covering goes
// through the board's grid, so building grows with the tiles only.
std::shared_ptr<const vorta::TileLevelInfo> LevelOfCells(int cellCount)
{
    auto level = std::make_shared<vorta::TileLevelInfo>();
    level->ConfigType = vorta::TileLevelInfo::CONFIG_TYPE_EXACT_COUNTS;
    level->LevelID = 1;
    level->Width = 16;
    level->Height = 16;
    constexpr int ROW = 50;
    constexpr int PICTURES = 20;
    for (int k = 0; k < cellCount; ++k)
    {
        const int layer = k % 2;
        const int place = k / 2;
        level->Cells.push_back({(place % ROW) * 2 + layer, (place / ROW) * 2 + layer, layer,
                                vorta::TileLevelInfo::ELE_FIXED_BASE + 1 + place % PICTURES});
    }
    return level;
}

// The largest level the reader accepts (LevelLimits::MAX_CELLS tiles).
std::shared_ptr<const vorta::TileLevelInfo> LargestAllowedLevel()
{
    return LevelOfCells(static_cast<int>(vorta::LevelLimits::MAX_CELLS));
}

void BuildRepeatedly(benchmark::State& state, const std::shared_ptr<const vorta::TileLevelInfo>& level)
{
    BoardBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("the match scene is missing");
        return;
    }
    bench.Map().CreateByLevelInfo(level);
    for (auto _ : state)
    {
        state.PauseTiming();
        bench.Game().Tick();
        state.ResumeTiming();
        bench.Map().CreateByLevelInfo(level);
    }
    state.counters["tiles"] = static_cast<double>(bench.Map().GetAllTiles().size());
}

void BM_CreateLargestAllowedLevel(benchmark::State& state) { BuildRepeatedly(state, LargestAllowedLevel()); }
BENCHMARK(BM_CreateLargestAllowedLevel)->Unit(benchmark::kMillisecond);

// How building grows with the board, in quarters of the cell limit: the curve the limit is chosen from
// (larger boards are refused by the reader and the board alike).
void BM_CreateBoardOfCells(benchmark::State& state)
{
    BuildRepeatedly(state, LevelOfCells(static_cast<int>(state.range(0))));
}
constexpr int QUARTER_OF_LIMIT = static_cast<int>(vorta::LevelLimits::MAX_CELLS / 4);
BENCHMARK(BM_CreateBoardOfCells)
    ->Arg(QUARTER_OF_LIMIT)
    ->Arg(2 * QUARTER_OF_LIMIT)
    ->Arg(3 * QUARTER_OF_LIMIT)
    ->Arg(4 * QUARTER_OF_LIMIT)
    ->Unit(benchmark::kMillisecond);

// The solver's model of the largest allowed level: the cover lists of every tile.
void BM_ModelLargestAllowedLevel(benchmark::State& state)
{
    std::vector<vorta::solver::BoardTile> tiles;
    for (const vorta::TileLevelCell& c : LargestAllowedLevel()->Cells)
    {
        tiles.push_back({c.X, c.Y, c.Z, c.Ele});
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(vorta::solver::BoardModel::FromTiles(tiles));
    }
}
BENCHMARK(BM_ModelLargestAllowedLevel)->Unit(benchmark::kMillisecond);

// The engine's share of building: 300 copies of the tile template (made and destroyed).
void BM_CloneTileTemplate300(benchmark::State& state)
{
    BoardBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("the match scene is missing");
        return;
    }
    orbis::SceneObject* templ = bench.Map().TileTemplate.Get();
    orbis::Transform* root = bench.Map().TileRootOnMatch.Get();
    for (auto _ : state)
    {
        for (int i = 0; i < 300; ++i)
        {
            orbis::SceneObject* copy = orbis::Prefab::Clone(*templ, root);
            copy->SetActive(true);
            orbis::Destroy(*copy);
        }
        state.PauseTiming();
        bench.Game().Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneTileTemplate300)->Unit(benchmark::kMillisecond);

void BM_FrameDuringStartAnimation(benchmark::State& state)
{
    BoardBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("the match scene or level 120 is missing");
        return;
    }
    vorta::TileManager* manager = vorta::TileManager::Instance();
    bool done = true;
    int frames = 0;
    for (auto _ : state)
    {
        if (done)
        {
            state.PauseTiming();
            bench.Map().CreateByLevelInfo(bench.Level());
            done = false;
            manager->StartRoutine(Animate_Co(bench.Map(), done));
            bench.Game().Tick();
            state.ResumeTiming();
        }
        bench.Game().Tick();
        ++frames;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FrameDuringStartAnimation)->Unit(benchmark::kMicrosecond);

} // namespace
