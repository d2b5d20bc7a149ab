#include "game/app/BaseUtilities.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/time/Clock.h"

namespace vorta
{

namespace
{
constexpr std::int64_t MILLION = 1000000;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t HOURS_PER_DAY = 24;
constexpr double MAX_FORMATTED_SECONDS = 1.0e15;

// 1970-01-01 00:00 UTC.
orbis::DateTime UnixEpoch() { return orbis::DateTime(orbis::TICKS_AT_UNIX_EPOCH, orbis::DateTimeKind::Utc); }
} // namespace

std::string BaseUtilities::FormatNumber(std::int64_t number)
{
    if (number < MILLION)
    {
        return std::to_string(number);
    }
    return std::to_string(number / MILLION) + "M";
}

std::string BaseUtilities::FormatTime(double countDownValue)
{
    // NaN and negatives (a countdown overshooting by a frame) show as zero; absurdly large values are held
    // where whole seconds still fit an integer.
    const double clamped = countDownValue > 0.0 ? std::min(countDownValue, MAX_FORMATTED_SECONDS) : 0.0;
    const auto total = static_cast<std::int64_t>(std::floor(clamped));
    const std::int64_t seconds = total % SECONDS_PER_MINUTE;
    const std::int64_t minutes = (total / SECONDS_PER_MINUTE) % SECONDS_PER_MINUTE;
    char text[16];
    if (total < SECONDS_PER_HOUR)
    {
        std::snprintf(text, sizeof(text), "%02lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    }
    else
    {
        const std::int64_t hours = (total / SECONDS_PER_HOUR) % HOURS_PER_DAY;
        std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    }
    return text;
}

std::int64_t BaseUtilities::ConvertDateTimeToInt(const orbis::DateTime& time)
{
    // Measured between instants: a local value in summer time is not off by the hour the epoch's offset
    // lacks. Integer division truncates toward zero.
    return time.ToUniversalTime().TicksSince(UnixEpoch()) / orbis::TICKS_PER_SECOND;
}

orbis::DateTime BaseUtilities::ConvertDateIntToTime(std::int64_t time)
{
    // Through UTC, so a time stamp in summer time comes back with the summer offset, not the epoch's.
    // Beyond the calendar's range either way the result clamps to its ends (and the tick product stays finite).
    constexpr std::int64_t LIMIT = orbis::DateTime::MAX_TICKS / orbis::TICKS_PER_SECOND;
    const std::int64_t seconds = std::clamp<std::int64_t>(time, -LIMIT, LIMIT);
    return UnixEpoch().AddTicks(seconds * orbis::TICKS_PER_SECOND).ToLocalTime();
}

std::string BaseUtilities::DemangledTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(type.name());
}

} // namespace vorta
