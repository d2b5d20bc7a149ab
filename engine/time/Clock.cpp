/*
 * The real clock reads the system's steady and wall clocks, while the virtual one adds an
 * accumulated offset to a base tick count and moves only through its own methods.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <cmath>

namespace orbis
{

namespace
{
std::int64_t SteadyNanos()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

RealClock::RealClock() : m_StartNanos(SteadyNanos()) {}

// Subtracting as integers first keeps nanosecond precision that a large double would lose.
double RealClock::RealSeconds() const { return static_cast<double>(SteadyNanos() - m_StartNanos) * 1e-9; }

std::int64_t RealClock::UtcTicks() const
{
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return TICKS_AT_UNIX_EPOCH + sinceEpoch / 100;
}

// A utcTicks of 0 selects the built-in start time; SetUtcTicks(0) is the way to reach tick 0
// itself.
VirtualClock::VirtualClock(double frameStep, std::int64_t utcTicks)
    : m_FrameStep(frameStep), m_BaseTicks(utcTicks != 0 ? utcTicks : TICKS_AT_UNIX_EPOCH + 1767225600LL * TICKS_PER_SECOND)
{
}

std::int64_t VirtualClock::UtcTicks() const
{
    // Rounding the summed offset, not each step, avoids drift: three steps of 1/60 s give 500000
    // ticks, not 3 * 166667.
    return m_BaseTicks + static_cast<std::int64_t>(std::llround(m_WallOffsetSeconds * TICKS_PER_SECOND));
}

void VirtualClock::Advance(double seconds)
{
    m_RealSeconds += seconds;
    m_WallOffsetSeconds += seconds;
}

void VirtualClock::AdvanceWallClock(double seconds) { m_WallOffsetSeconds += seconds; }

void VirtualClock::SetUtcTicks(std::int64_t ticks)
{
    m_BaseTicks = ticks;
    // Cleared so earlier advances are not added to the new base; RealSeconds is unaffected.
    m_WallOffsetSeconds = 0.0;
}

void VirtualClock::SetUnixSeconds(double unixSeconds)
{
    SetUtcTicks(TICKS_AT_UNIX_EPOCH + static_cast<std::int64_t>(std::llround(unixSeconds * TICKS_PER_SECOND)));
}

} // namespace orbis
