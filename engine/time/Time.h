// Frame time, game time, real time since start, time scale and the wall clock, as the game reads them.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/time/Clock.h"

namespace orbis
{

// Static view of the engine's time. The engine updates it once per frame; everything else reads.
class Time final
{
public:
    // Game seconds the current frame lasted (scaled by the time scale).
    static float DeltaTime() { return static_cast<float>(s_DeltaTime); }
    // Real seconds the current frame lasted, unscaled.
    static float UnscaledDeltaTime() { return static_cast<float>(s_UnscaledDeltaTime); }
    // Game seconds since the engine started (scaled).
    static double GameTime() { return s_GameTime; }
    // Real seconds since the engine started; runs on while the game is paused or in the background.
    static double RealtimeSinceStartup();
    static float TimeScale() { return static_cast<float>(s_TimeScale); }
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0 ? 0 : scale; }
    // Number of the current frame, from 0 (-1 before the first frame).
    static std::int64_t FrameCount() { return s_FrameCount; }

    // Wall clock now in UTC ticks of 100 ns since 0001-01-01.
    static std::int64_t UtcNowTicks();
    // Wall clock now as Unix seconds (UTC).
    static double UnixNow();

    // The clock the engine reads; a real clock until something installs another.
    static Clock& GetClock();
    static void SetClock(std::unique_ptr<Clock> clock);

    // Called by the engine at the start of every frame with the frame's real step.
    static void BeginFrame(double unscaledStep);
    // Back to frame 0 and time 0 (a new engine instance, a test).
    static void Reset();

private:
    static inline double s_DeltaTime = 0.0;
    static inline double s_UnscaledDeltaTime = 0.0;
    static inline double s_GameTime = 0.0;
    static inline double s_TimeScale = 1.0;
    static inline std::int64_t s_FrameCount = -1;
};

} // namespace orbis
