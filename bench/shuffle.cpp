// One frame of game logic (update, routines, tweens, holder check) while the shuffle runs on the largest
// board: every board tile circles with its own clock tween (budget 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiModule.h"
#include "game/app/Constants.h"
#include "game/app/GameBoot.h"
#include "game/app/SingletonRegistry.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/ui/UIManager.h"

namespace
{

// The largest shipped board (level 120: 300 tiles).
constexpr int LARGEST_LEVEL = 120;

// The flag is a reference to a local of the benchmark, which must still exist when the routine
// resumes after its wait.
orbis::Routine StartLevel_Co(vorta::TileMap& map, vorta::TileManager& manager, bool& done)
{
    co_await map.PerfromLevelStartAnimation_Co();
    manager.LaunchMatchGame();
    done = true;
}

// Sets the flag only after the whole shuffle has ended; the measuring loop reads it to know when
// to start the next one.
orbis::Routine Shuffle_Co(vorta::TileMap& map, bool& done)
{
    co_await map.Shuffle_Co(false);
    done = true;
}

void BM_FrameDuringShuffle(benchmark::State& state)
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
    auto game = std::make_unique<orbis::testing::Harness>(options);
    auto* map = game->Find<vorta::TileMap>("TileMap");
    auto level = vorta::TileLevelInfo::GetTileLevelInfo(LARGEST_LEVEL);
    vorta::TileManager* manager = vorta::TileManager::Instance();
    // One check covers all three pointers, because the code below dereferences the map and the
    // manager and hands the level on.
    if (map == nullptr || level == nullptr || manager == nullptr)
    {
        state.SkipWithError("the match scene or level 120 is missing");
        return;
    }
    map->CreateByLevelInfo(level);
    bool started = false;
    manager->StartRoutine(StartLevel_Co(*map, *manager, started));
    // The start animation has to be over before measuring, or its work would be counted with that
    // of the shuffle.
    if (!game->RunUntil([&] { return started; }, 30.0))
    {
        state.SkipWithError("the board did not finish falling in");
        return;
    }
    // Starts as true so that the first iteration enters the branch below and starts the first
    // shuffle.
    bool done = true;
    int shuffles = 0;
    for (auto _ : state)
    {
        if (done)
        {
            // The timer stops only when a shuffle begins, so most of the routine's start-up cost
            // stays out of the frame time and ordinary frames pay nothing for pausing.
            state.PauseTiming();
            // Cleared before the routine starts; cleared afterwards, it could wipe out the true of
            // a shuffle that ended at once.
            done = false;
            ++shuffles;
            manager->StartRoutine(Shuffle_Co(*map, done));
            state.ResumeTiming();
        }
        game->Tick();
    }
    state.counters["tiles"] = static_cast<double>(map->GetAllTiles().size());
    // Counts the shuffles started, so the last one may still have been running when the loop
    // ended.
    state.counters["shuffles"] = shuffles;
    // Destroyed by hand so that the game is gone before the sprite source, level cache and
    // singletons are reset; left to the end of the scope, it would outlive them.
    game.reset();
    orbis::BundleSpriteSource::Uninstall();
    vorta::TileLevelInfo::ResetCacheForTests();
    vorta::SingletonRegistry::ResetAllForTests();
}
BENCHMARK(BM_FrameDuringShuffle)->Unit(benchmark::kMicrosecond);

} // namespace
