// The game's own frames on the GL renderer: level 120's board drawn through the game against the same
// triangles drawn by a bare SDL loop in one call, and the geometry calls a frame makes on the story
// screen and on level 120.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/BareFrame.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/Harness.h"
#include "game/app/GameBoot.h"
#include "game/app/SceneFSMManager.h"
#include "game/app/SingletonRegistry.h"
#include "game/match/TileManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace
{

using Clock = std::chrono::steady_clock;

// The largest shipped board (300 tiles); the save's index is the level before it.
constexpr int LARGEST_LEVEL_INDEX = 119;
constexpr double STORY_TIMEOUT = 20.0;
constexpr double LEVEL_TIMEOUT = 40.0;
// Game time for the board's fall-in and the screen's entrances to settle.
constexpr double SETTLE_SECONDS = 4.0;
// Frames drawn before measuring (uploads, first-use work).
constexpr int WARM_FRAMES = 3;

// The game booted headless with drawing, as `--headless` draws it but straight into the window.
class GameFrames
{
public:
    GameFrames()
    {
        orbis::testing::HarnessOptions options;
        options.Render = true;
        options.Boot = [](orbis::Engine& engine) {
            vorta::SingletonRegistry::ResetAllForTests();
            // A returning player: a first start would play chapter 1's opening over the story screen.
            std::ofstream(orbis::Platform::DataFilePath("ps"))
                << R"({"UserID":"bench-player","DramaSave":{"CurrentChapterID":1,"IsActionOnStartTriggered":true}})";
            return vorta::GameBoot::StartGame(engine);
        };
        m_Game = std::make_unique<orbis::testing::Harness>(options);
        m_Render = orbis::RenderModule::Instance();
        if (m_Render != nullptr)
        {
            // A window game draws straight into the window (no kept frame copy).
            m_Render->SetKeepFrame(false);
        }
    }
    ~GameFrames()
    {
        m_Game.reset();
        vorta::SingletonRegistry::ResetAllForTests();
    }

    bool Ok() const { return m_Render != nullptr && m_Game->Booted(); }
    orbis::RenderModule& Render() { return *m_Render; }

    bool ToStoryScreen()
    {
        return m_Game->RunUntil([] { return Ready("FSM_Dress"); }, STORY_TIMEOUT) && Settle();
    }
    bool ToLargestLevel()
    {
        if (!ToStoryScreen())
        {
            return false;
        }
        vorta::PlayerDataManager::Instance()->GetLevelSave().CurrentIndex = LARGEST_LEVEL_INDEX;
        auto* story = orbis::SceneManager::Instance().FindFirstComponent<vorta::CheerMainUI>(false);
        if (story == nullptr || story->LevelButton.Get() == nullptr)
        {
            return false;
        }
        const auto point = m_Game->ScreenPointOf(story->LevelButton->GetSceneObject());
        if (!point)
        {
            return false;
        }
        orbis::Input::InjectTap(*point);
        m_Game->Tick();
        return m_Game->RunUntil([] { return Playing(); }, LEVEL_TIMEOUT) && Settle();
    }

    // One frame drawn by the game, waited for (reading a pixel back makes the GPU finish it).
    void Frame()
    {
        m_Render->Render();
        Finish(m_Render->GetDevice().GetSdlRenderer());
    }

    static void Finish(SDL_Renderer* renderer)
    {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

private:
    static bool Ready(const std::string& state)
    {
        const vorta::SceneFSMManager* fsm = vorta::SceneFSMManager::Instance();
        return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() &&
               fsm->GetCurrentFSMName() == state && vorta::UIManager::IsUIClickable;
    }
    static bool Playing()
    {
        const auto* m = orbis::SceneManager::Instance().FindFirstComponent<vorta::TileManager>();
        return m != nullptr && m->IsHolderCheckActive() && !m->IsGameEnd() && vorta::UIManager::IsUIClickable &&
               !vorta::SceneFSMManager::Instance()->IsChangingFSM();
    }
    bool Settle()
    {
        m_Game->RunFor(SETTLE_SECONDS);
        for (int i = 0; i < WARM_FRAMES; ++i)
        {
            Frame();
        }
        return true;
    }

    std::unique_ptr<orbis::testing::Harness> m_Game;
    orbis::RenderModule* m_Render = nullptr;
};

// Level 120 through the game, then the same triangles through a bare loop (clear, one
// SDL_RenderGeometry, present), in turn each iteration so both see the same machine.
void BM_Level120FrameVersusBareLoop(benchmark::State& state)
{
    GameFrames game;
    if (!game.Ok() || !game.ToLargestLevel())
    {
        state.SkipWithError("level 120 could not be reached");
        return;
    }
    orbis::RenderDevice& device = game.Render().GetDevice();
    device.SetRecording(true);
    game.Frame();
    const bench::BareFrame bare = bench::Flatten(device.Recorded());
    const int calls = game.Render().DrawCallsLastFrame();
    device.SetRecording(false);
    SDL_Renderer* renderer = device.GetSdlRenderer();

    double gameSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        game.Frame();
        const auto t1 = Clock::now();
        bench::DrawBare(renderer, bare);
        GameFrames::Finish(renderer);
        const auto t2 = Clock::now();
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["game_ms"] = gameSeconds / n * 1000.0;
    state.counters["bare_ms"] = bareSeconds / n * 1000.0;
    state.counters["ratio"] = bareSeconds > 0.0 ? gameSeconds / bareSeconds : 0.0;
    state.counters["quads"] = static_cast<double>(bare.Indices.size() / 6);
    state.counters["geometry_calls"] = calls;
    state.SetLabel(game.Render().DriverName() + ", budget: ratio within 1.15");
}
BENCHMARK(BM_Level120FrameVersusBareLoop)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Geometry calls of one frame on a screen (budget: 20 on the story screen, 40 on level 120).
void ReportCalls(benchmark::State& state, bool level)
{
    GameFrames game;
    if (!game.Ok() || !(level ? game.ToLargestLevel() : game.ToStoryScreen()))
    {
        state.SkipWithError("the screen could not be reached");
        return;
    }
    for (auto _ : state)
    {
        game.Frame();
    }
    state.counters["geometry_calls"] = game.Render().DrawCallsLastFrame();
    state.counters["items"] = game.Render().ItemsDrawnLastFrame();
    state.SetLabel(level ? "budget 40 calls" : "budget 20 calls");
}

void BM_StoryScreenGeometryCalls(benchmark::State& state) { ReportCalls(state, false); }
BENCHMARK(BM_StoryScreenGeometryCalls)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Level120GeometryCalls(benchmark::State& state) { ReportCalls(state, true); }
BENCHMARK(BM_Level120GeometryCalls)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
