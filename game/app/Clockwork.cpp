#include "game/app/Clockwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace vorta
{

namespace
{
// More ended periods than any absence can hold; keeps the count inside int for absurd inputs.
constexpr float MAX_WHOLE_PERIODS = 1.0e9f;

int WholePeriods(float seconds, float period)
{
    return static_cast<int>(std::min(std::floor(seconds / period), MAX_WHOLE_PERIODS));
}
} // namespace

Clockwork::Clockwork(float totalSeconds, CheckForNext checkForNext, bool isLoop)
    : m_TotalSeconds(totalSeconds), m_CheckForNext(std::move(checkForNext)), m_IsLoop(isLoop)
{
    if (!m_CheckForNext)
    {
        orbis::Log::Error("Clockwork: a clock of " + std::to_string(totalSeconds) +
                          " s was built without a period callback; it never stays on by itself");
    }
    if (!(m_TotalSeconds > 0.0f))
    {
        orbis::Log::Error("Clockwork: period of " + std::to_string(totalSeconds) +
                          " s is not positive; every update ends a period");
    }
}

void Clockwork::TurnOn(float passedTime, int loopCount)
{
    float part = passedTime;
    if (!m_IsLoop && m_TotalSeconds > 0.0f && passedTime >= m_TotalSeconds)
    {
        loopCount += WholePeriods(passedTime, m_TotalSeconds);
        part = passedTime - m_TotalSeconds * static_cast<float>(loopCount);
    }
    Begin(passedTime, loopCount, part);
}

void Clockwork::Update()
{
    if (!m_IsOn)
    {
        return;
    }
    const double now = orbis::Time::RealtimeSinceStartup();
    const auto d = static_cast<float>(now - m_LastCheckTime);
    const float leftBeforeGap = m_RemainSeconds;
    m_RemainSeconds -= d;
    if (OnRemainSecondsChange)
    {
        OnRemainSecondsChange(m_RemainSeconds);
    }
    if (m_RemainSeconds > 0.0f)
    {
        m_LastCheckTime = now;
        return;
    }
    // A period ended. A frame gap of a whole period or more (a long stay in the background) first used up
    // what was left of the running period, then ended as many whole periods as the rest of it holds; the
    // new period has the remainder behind it. A shorter gap ended one period.
    if (m_TotalSeconds > 0.0f && d >= m_TotalSeconds)
    {
        const float afterRunningPeriod = std::max(0.0f, d - std::max(0.0f, leftBeforeGap));
        const int whole = WholePeriods(afterRunningPeriod, m_TotalSeconds);
        Begin(d, 1 + whole, afterRunningPeriod - m_TotalSeconds * static_cast<float>(whole));
    }
    else
    {
        Begin(d, 1, d);
    }
}

float Clockwork::GetPassedTime() const { return m_IsOn ? m_TotalSeconds - m_RemainSeconds : 0.0f; }

void Clockwork::Begin(float passedTime, int count, float partInPeriod)
{
    m_LastCheckTime = orbis::Time::RealtimeSinceStartup();
    // The new period is in place before the callback runs, so it may read or restart the clock.
    m_RemainSeconds = m_IsLoop ? m_TotalSeconds : m_TotalSeconds - partInPeriod;
    const bool keep = m_CheckForNext ? m_CheckForNext(passedTime, count) : false;
    m_IsOn = m_IsLoop || keep;
    if (OnRemainSecondsChange)
    {
        OnRemainSecondsChange(m_RemainSeconds);
    }
}

} // namespace vorta
