// A calendar point in time: ticks of 100 ns since 0001-01-01 00:00 and whether they count UTC or local time.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbis
{

// What the ticks of a DateTime count: UTC, the system's local time, or nothing said.
enum class DateTimeKind
{
    Unspecified,
    Utc,
    Local,
};

// Value type for wall-clock times. Conversions between UTC and local time go through the system time
// zone (TZ), so they follow daylight saving rules. A value without a kind (Unspecified) is taken as
// local time when it is converted to UTC, and as UTC when it is converted to local time.
//
// Comparisons and differences between a UTC and a local value compare the instants (the local value is
// converted first); any other pair compares the ticks as they stand.
class DateTime final
{
public:
    // Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MAX_TICKS = 3155378975999999999LL;
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10000LL;
    static constexpr std::int64_t TICKS_PER_DAY = 864000000000LL;

    // 0001-01-01 00:00:00, kind Unspecified.
    constexpr DateTime() = default;
    // The given ticks (clamped to 0..MAX_TICKS) of the given kind.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A calendar date and time of day. Fields out of range (month 13, day 32, hour 24, ...) give
    // 0001-01-01 00:00 of the given kind; use IsValidDate to check first when the fields come from data.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // True when the fields name a real calendar date and time of day in years 1..9999.
    static bool IsValidDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The UTC time the given Unix seconds stand for.
    static DateTime FromUnixSeconds(double unixSeconds);
    // Now in UTC, read from the engine's clock (so a virtual clock moves it).
    static DateTime UtcNow();
    // Now in the system's local time.
    static DateTime Now();

    std::int64_t Ticks() const { return m_Ticks; }
    DateTimeKind Kind() const { return m_Kind; }

    // Whole Unix seconds (rounded down) of this instant; a local or unspecified value is converted to UTC
    // first.
    std::int64_t ToUnixSeconds() const;
    // Unix seconds with the fraction of a second.
    double ToUnixSecondsExact() const;

    // This instant in UTC. A UTC value is returned as is.
    DateTime ToUniversalTime() const;
    // This instant in the system's local time. A local value is returned as is.
    DateTime ToLocalTime() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    // 1 .. 366.
    int DayOfYear() const;
    // The same kind at 00:00 of this value's day.
    DateTime Date() const;
    // Ticks since midnight of this value's day.
    std::int64_t TimeOfDayTicks() const { return m_Ticks % TICKS_PER_DAY; }

    // A copy moved by the given time (clamped to the representable range); the kind stays.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    DateTime AddTicks(std::int64_t ticks) const;

    // Seconds from `earlier` to this value (negative when `earlier` is later); see the class comment.
    double SecondsSince(const DateTime& earlier) const;
    // Ticks from `earlier` to this value; see the class comment.
    std::int64_t TicksSince(const DateTime& earlier) const;

    bool operator==(const DateTime& other) const { return TicksSince(other) == 0; }
    std::strong_ordering operator<=>(const DateTime& other) const { return TicksSince(other) <=> 0; }

    // The JSON form: this instant in UTC as yyyy-MM-ddTHH:mm:ss, a fraction of up to seven digits
    // without trailing zeros (none when it is zero), and a closing Z.
    std::string ToIsoString() const;
    // Reads yyyy-MM-ddTHH:mm:ss with 0..7 fraction digits and an optional closing Z; the result is UTC
    // either way. None for anything else.
    static std::optional<DateTime> ParseIso(std::string_view text);

    // The invariant general form "MM/dd/yyyy HH:mm:ss" of the value as it stands (no conversion).
    std::string ToInvariantString() const;

private:
    // The ticks of this instant in UTC.
    std::int64_t UtcTicks() const;
    // Year, month, day of this value's ticks.
    void CivilDate(int& year, int& month, int& day) const;

    std::int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

} // namespace orbis
