// The dress-up budgets: OrnamentManager::Initialize of a dress-up chapter (50 ms) and one frame of the story
// screen with the dressed character and her wink (0.5 ms of logic).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "game/app/GameBoot.h"
#include "game/app/SceneFSMManager.h"
#include "game/app/SingletonRegistry.h"
#include "game/dress/OrnamentManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/UIManager.h"

namespace
{

// The whole game, booted to its story screen.
class StoryBench
{
public:
    StoryBench()
    {
        orbis::testing::HarnessOptions options;
        options.Boot = [](orbis::Engine& engine) {
            vorta::SingletonRegistry::ResetAllForTests();
            return vorta::GameBoot::StartGame(engine);
        };
        m_Game = std::make_unique<orbis::testing::Harness>(options);
        m_Ready = m_Game->Booted() && m_Game->RunUntil(
                                          [] {
                                              auto* fsm = vorta::SceneFSMManager::Instance();
                                              auto* dress = vorta::OrnamentManager::Instance();
                                              return fsm != nullptr && !fsm->IsChangingFSM() &&
                                                     fsm->GetCurrentFSMName() == "FSM_Dress" && dress != nullptr &&
                                                     dress->GetScenePerson() != nullptr && !dress->IsOrnamentChanging();
                                          },
                                          20.0);
    }
    ~StoryBench()
    {
        m_Game.reset();
        vorta::SingletonRegistry::ResetAllForTests();
    }
    bool Ready() const { return m_Ready; }
    orbis::testing::Harness& Game() { return *m_Game; }

private:
    std::unique_ptr<orbis::testing::Harness> m_Game;
    bool m_Ready = false;
};

orbis::Routine Initialize_Co(bool& done)
{
    co_await vorta::OrnamentManager::Instance()->Initialize();
    done = true;
}

// A whole initialisation of the same chapter again (the story screen after every level), with the frames its
// loads wait for (each loader adds one idle frame).
void BM_OrnamentInitialize(benchmark::State& state)
{
    StoryBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("the story screen did not come up");
        return;
    }
    int frames = 0;
    for (auto _ : state)
    {
        bool done = false;
        vorta::UIManager::Instance()->StartRoutine(Initialize_Co(done));
        while (!done)
        {
            bench.Game().Tick();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OrnamentInitialize)->Unit(benchmark::kMillisecond);

// The dress-up chapter switch: every initialisation loads the other chapter, whose pictures are decoded anew.
void BM_OrnamentInitializeChapterSwitch(benchmark::State& state)
{
    StoryBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("the story screen did not come up");
        return;
    }
    vorta::PlayerDataManager* player = vorta::PlayerDataManager::Instance();
    for (auto _ : state)
    {
        state.PauseTiming();
        const int next = player->GetOrnamentSavaData().CurrentChapter == 1 ? 2 : 1;
        player->SetOrnamentSaveData_Chapter(next);
        state.ResumeTiming();
        bool done = false;
        vorta::UIManager::Instance()->StartRoutine(Initialize_Co(done));
        while (!done)
        {
            bench.Game().Tick();
        }
    }
}
BENCHMARK(BM_OrnamentInitializeChapterSwitch)->Unit(benchmark::kMillisecond);

// One frame of the story screen with the character on it, blinking now and then.
void BM_StoryScreenFrameWithCharacter(benchmark::State& state)
{
    StoryBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("the story screen did not come up");
        return;
    }
    for (auto _ : state)
    {
        bench.Game().Tick();
    }
}
BENCHMARK(BM_StoryScreenFrameWithCharacter)->Unit(benchmark::kMicrosecond);

} // namespace
