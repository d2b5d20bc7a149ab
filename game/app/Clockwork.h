// A real-time countdown clock, one-shot or repeating, that reports every ended period to its owner.
#pragma once

#include <functional>

namespace vorta
{

// Counts a period of real seconds (unaffected by the time scale, running on in the background). The owner
// calls Update once per frame. When the clock is turned on or a period ends, the period callback learns the
// time that passed and how many periods ended; a one-shot clock stays on only while the callback says so,
// a repeating clock always runs on. There is no turn-off: an owner that wants a clock stopped builds a new one.
class Clockwork final
{
public:
    // Called with (passedTime, activedCount); for a one-shot clock the result says whether it stays on.
    using CheckForNext = std::function<bool(float passedTime, int activedCount)>;
    // Told the remaining seconds of the current period on every change (may be zero or below for a frame).
    using RemainListener = std::function<void(float remainSeconds)>;

    // A clock of totalSeconds per period, off until TurnOn. checkForNext is required; a clock built without
    // one logs an error and behaves as if the callback answered false.
    Clockwork(float totalSeconds, CheckForNext checkForNext, bool isLoop);

    // (Re)starts the clock as if passedTime seconds had already passed, with loopCount periods already
    // counted. A one-shot clock adds the whole periods inside passedTime to the count and continues with
    // the remainder of the current period (catch-up after an absence).
    void TurnOn(float passedTime, int loopCount);
    // Advances by the real time since the last update; at the end of a period the clock restarts at once.
    void Update();
    // Seconds passed in the current period while on; 0 while off.
    float GetPassedTime() const;

    bool IsOn() const { return m_IsOn; }
    bool IsLoop() const { return m_IsLoop; }
    float GetTotalSeconds() const { return m_TotalSeconds; }
    float GetRemainSeconds() const { return m_RemainSeconds; }

    // Optional listener of the remaining seconds.
    RemainListener OnRemainSecondsChange;

private:
    // Starts a period with partInPeriod seconds of it already gone and tells the callback (passedTime, count).
    void Begin(float passedTime, int count, float partInPeriod);

    float m_TotalSeconds;
    CheckForNext m_CheckForNext;
    bool m_IsLoop;
    bool m_IsOn = false;
    float m_RemainSeconds = 0.0f;
    // Real time of the last update; kept in double so long sessions keep frame precision.
    double m_LastCheckTime = 0.0;
};

} // namespace vorta
