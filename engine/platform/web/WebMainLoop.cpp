#include "engine/platform/web/WebMainLoop.h"

#include <memory>

#include <emscripten.h>

#include "engine/assets/AssetWorker.h"
#include "engine/platform/web/WebStorage.h"

namespace orbis
{

namespace
{
// Time given to posted asset loads in each animation frame.
constexpr double ASSET_BUDGET_MS = 8.0;
// How long the ticks of a virtual-clock run may take in one animation frame (the page stays responsive).
constexpr double MANY_TICKS_BUDGET_MS = 12.0;

struct LoopState
{
    WebMainLoop::Tick Tick;
    WebMainLoop::Finish Finish;
    long long MaxFrames = 0;
    long long Frames = 0;
    bool ManyTicks = false;
    bool TimingSet = false;
    bool Ended = false;
};

// clang-format off
EM_JS(void, orbis_web_loop_started, (), {
    if (Module.onGameLoop) Module.onGameLoop();
});
EM_JS(void, orbis_web_loop_ended, (), {
    if (Module.onGameExit) Module.onGameExit();
});
// clang-format on

// One engine frame; false once the loop is over.
bool Step(LoopState& state)
{
    AssetWorker::Instance().RunPostedJobs(ASSET_BUDGET_MS / 1000.0);
    const bool go = state.Tick();
    ++state.Frames;
    return go && !(state.MaxFrames > 0 && state.Frames >= state.MaxFrames);
}

void AnimationFrame(void* arg)
{
    auto& state = *static_cast<LoopState*>(arg);
    if (state.Ended)
    {
        // The page hears of the end once what the game wrote last is in IndexedDB.
        WebStorage::StartRequestedFlush();
        if (!WebStorage::Busy())
        {
            emscripten_cancel_main_loop();
            orbis_web_loop_ended();
        }
        return;
    }
    if (state.ManyTicks && !state.TimingSet)
    {
        // A virtual clock need not wait for the display: the next batch comes as soon as the page is free.
        state.TimingSet = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    const double start = emscripten_get_now();
    bool go = true;
    do
    {
        // Saved data goes to IndexedDB before the game goes on.
        WebStorage::StartRequestedFlush();
        if (WebStorage::Busy())
        {
            return;
        }
        go = Step(state);
        WebStorage::StartRequestedFlush();
    } while (go && state.ManyTicks && emscripten_get_now() - start < MANY_TICKS_BUDGET_MS);
    if (!go)
    {
        state.Ended = true;
        state.Finish();
        WebStorage::StartRequestedFlush();
    }
}
} // namespace

void WebMainLoop::Run(Tick tick, Finish finish, long long maxFrames, bool manyTicksPerFrame)
{
    // The loop lives as long as the page.
    static auto state = std::make_unique<LoopState>();
    state->Tick = std::move(tick);
    state->Finish = std::move(finish);
    state->MaxFrames = maxFrames;
    state->ManyTicks = manyTicksPerFrame;
    orbis_web_loop_started();
    // 0: the browser's animation-frame rate; true: unwind the caller instead of returning.
    emscripten_set_main_loop_arg(&AnimationFrame, state.get(), 0, true);
}

} // namespace orbis
