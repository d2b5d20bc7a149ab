/*
 * Wall and real time are read from one owned clock, while frame values change only in BeginFrame
 * and Reset.
 */
#include "engine/time/Time.h"

namespace orbis
{

namespace
{
// Built on first use, so it works during static initialisation too.
std::unique_ptr<Clock>& ClockSlot()
{
    static std::unique_ptr<Clock> clock = std::make_unique<RealClock>();
    return clock;
}
} // namespace

double Time::RealtimeSinceStartup() { return ClockSlot()->RealSeconds(); }

std::int64_t Time::UtcNowTicks() { return ClockSlot()->UtcTicks(); }

double Time::UnixNow()
{
    return static_cast<double>(UtcNowTicks() - TICKS_AT_UNIX_EPOCH) / static_cast<double>(TICKS_PER_SECOND);
}

Clock& Time::GetClock() { return *ClockSlot(); }

void Time::SetClock(std::unique_ptr<Clock> clock)
{
    // Null restores a real clock, so the slot stays filled. References from GetClock to the old
    // clock become invalid.
    ClockSlot() = clock ? std::move(clock) : std::make_unique<RealClock>();
}

void Time::BeginFrame(double unscaledStep)
{
    ++s_FrameCount;
    s_UnscaledDeltaTime = unscaledStep;
    s_DeltaTime = unscaledStep * s_TimeScale;
    s_GameTime += s_DeltaTime;
}

// The installed clock stays.
void Time::Reset()
{
    s_DeltaTime = 0.0;
    s_UnscaledDeltaTime = 0.0;
    s_GameTime = 0.0;
    s_TimeScale = 1.0;
    s_FrameCount = -1;
}

} // namespace orbis
