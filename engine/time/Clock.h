// Sources of time: the real monotonic clock and wall clock, or a virtual clock that tests drive.
#pragma once

#include <cstdint>

namespace orbis
{

// Ticks of 100 ns between 0001-01-01 00:00 and 1970-01-01 00:00 (UTC).
inline constexpr std::int64_t TICKS_AT_UNIX_EPOCH = 621355968000000000LL;
inline constexpr std::int64_t TICKS_PER_SECOND = 10000000LL;

// Where the engine reads time from. One clock is installed at a time (Time::SetClock).
class Clock
{
public:
    virtual ~Clock() = default;
    // Monotonic seconds since the clock was created; keeps running while the game is paused.
    virtual double RealSeconds() const = 0;
    // Wall clock now, in UTC ticks of 100 ns since 0001-01-01.
    virtual std::int64_t UtcTicks() const = 0;
    // Frame time the engine should use for the next frame, given the real seconds that passed.
    // A virtual clock answers its fixed step; the real clock answers what it is given.
    virtual double FrameStep(double measuredSeconds) const { return measuredSeconds; }
    // Called once per frame after the frame step is taken; a virtual clock advances here.
    virtual void OnFrame(double /*step*/) {}
    // True when the engine should not sleep to keep the frame rate.
    virtual bool IsVirtual() const { return false; }
};

// The machine's steady clock and system wall clock.
class RealClock final : public Clock
{
public:
    RealClock();
    double RealSeconds() const override;
    std::int64_t UtcTicks() const override;

private:
    std::int64_t m_StartNanos;
};

// A clock that only moves when told: a fixed frame step and a settable wall clock.
class VirtualClock final : public Clock
{
public:
    // frameStep: seconds each engine frame lasts. utcTicks: the wall clock at start.
    explicit VirtualClock(double frameStep = 1.0 / 60.0, std::int64_t utcTicks = 0);

    double RealSeconds() const override { return m_RealSeconds; }
    std::int64_t UtcTicks() const override;
    double FrameStep(double) const override { return m_FrameStep; }
    void OnFrame(double step) override { Advance(step); }
    bool IsVirtual() const override { return true; }

    // Moves real time and wall clock forward together (a frame, or the game left in the background).
    void Advance(double seconds);
    // Moves only the wall clock (the device's time was changed, or the game was closed).
    void AdvanceWallClock(double seconds);
    void SetUtcTicks(std::int64_t ticks);
    void SetUnixSeconds(double unixSeconds);
    void SetFrameStep(double seconds) { m_FrameStep = seconds; }
    double GetFrameStep() const { return m_FrameStep; }

private:
    double m_FrameStep;
    double m_RealSeconds = 0.0;
    double m_WallOffsetSeconds = 0.0;
    std::int64_t m_BaseTicks;
};

} // namespace orbis
