// The browser build's frame loop: the page's animation frames call the engine's tick.
#pragma once

#include <functional>

namespace orbis
{

// Hands the frames to the browser (emscripten_set_main_loop). Each animation frame first runs the posted
// asset loads (a few milliseconds' worth, as the worker thread would have), then one engine tick. Runs on
// a virtual clock tick several times per call and are called again as soon as the page is free. No frame
// runs while saved files are still being copied to IndexedDB. When the tick asks to stop (or after
// maxFrames frames), the loop ends, finish runs and the page hears it (Module.onGameExit).
class WebMainLoop final
{
public:
    using Tick = std::function<bool()>;
    using Finish = std::function<void()>;

    // Does not return to its caller: the browser calls the frames from now on (the caller's stack stays).
    static void Run(Tick tick, Finish finish, long long maxFrames, bool manyTicksPerFrame);
};

} // namespace orbis
