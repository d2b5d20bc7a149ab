/*
 * Each value is one tick count plus a kind, and calendar fields are worked out from the ticks on
 * demand. The helpers convert between day counts and dates, and do tick arithmetic that saturates
 * instead of overflowing. Every constructor leaves the ticks in 0..MAX_TICKS, which lets the field
 * getters use plain division and remainder. Conversions to and from local time ask the C library
 * for the zone's rules; comparison, Unix time and ISO output are built on them.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/time/Time.h"

namespace orbis
{

namespace
{
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t DAYS_TO_UNIX_EPOCH = 719162;
constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
constexpr int MAX_YEAR = 9999;
constexpr int ISO_FRACTION_DIGITS = 7;

std::int64_t ClampTicks(std::int64_t ticks)
{
    if (ticks < 0)
    {
        return 0;
    }
    return ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks;
}

// Adds without overflowing, then clamps to the representable range.
std::int64_t AddClamped(std::int64_t ticks, std::int64_t delta)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks, delta, &sum))
    {
        // Overflow needs both operands to have the same sign, so the sign of delta tells which end
        // was passed.
        return delta > 0 ? DateTime::MAX_TICKS : 0;
    }
    return ClampTicks(sum);
}

// Ticks for a floating amount of seconds, saturated to the int64 range.
std::int64_t SecondsToTicks(double seconds)
{
    double ticks = seconds * static_cast<double>(TICKS_PER_SECOND);
    // NaN counts as no time at all, so AddSeconds(NaN) returns the value unchanged.
    if (std::isnan(ticks))
    {
        return 0;
    }
    // Just inside the int64 range, since llround has no defined result for values that do not fit.
    // Infinities stop here too.
    constexpr double LIMIT = 9.2e18;
    if (ticks >= LIMIT)
    {
        return static_cast<std::int64_t>(LIMIT);
    }
    if (ticks <= -LIMIT)
    {
        return -static_cast<std::int64_t>(LIMIT);
    }
    return std::llround(ticks);
}

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1..12, as it indexes the table; IsValidDate checks it before calling.
int DaysInMonth(int year, int month)
{
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March here, which puts the leap day last, where it cannot shift the
    // other months. January and February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // A 400-year era has 146097 days. The adjustment for negative years makes the division round
    // down.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Days before the month, with March as 0: April gives (153 * 1 + 2) / 5 = 31 and May gives 61.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year becomes 1969, the era 4 and dayOfEra 135080, so 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Proleptic Gregorian date of a count of days since 1970-01-01.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month counted from March. Day 59 after the epoch has dayOfYear 0, hence mp 0 and the date
    // 1970-03-01.
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0));
}

// Division that rounds down where C++ rounds towards zero: -1 / 10000000 gives -1, so a tick just
// before the epoch falls in second -1. The divisor must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Offset of local time from UTC, in seconds, at the given Unix second.
std::int64_t LocalOffsetSecondsAt(std::int64_t unixSeconds)
{
    // localtime_r need not reread TZ by itself, so this picks up a changed zone.
    tzset();
    auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
    {
        return 0;
    }
    return local.tm_gmtoff;
}

// Reads exactly count digits and accepts no sign or space. On failure value may hold a partial
// number, so callers must drop it.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
    {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i)
    {
        char c = text[i];
        if (c < '0' || c > '9')
        {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}
} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_Ticks(ClampTicks(ticks)), m_Kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_Kind(kind)
{
    if (!IsValidDate(year, month, day, hour, minute, second) || millisecond < 0 || millisecond > 999)
    {
        // The ticks keep their default of 0, while the kind is already set.
        return;
    }
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DAYS_TO_UNIX_EPOCH;
    m_Ticks = days * TICKS_PER_DAY + hour * TICKS_PER_HOUR + minute * TICKS_PER_MINUTE +
              second * TICKS_PER_SECOND + millisecond * TICKS_PER_MILLISECOND;
}

bool DateTime::IsValidDate(int year, int month, int day, int hour, int minute, int second)
{
    // The month has to pass here before DaysInMonth uses it as an index.
    if (year < 1 || year > MAX_YEAR || month < 1 || month > 12)
    {
        return false;
    }
    if (day < 1 || day > DaysInMonth(year, month))
    {
        return false;
    }
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

DateTime DateTime::FromUnixSeconds(double unixSeconds)
{
    // NaN gives the epoch itself, and huge values stop at the first or last representable moment.
    return DateTime(AddClamped(TICKS_AT_UNIX_EPOCH, SecondsToTicks(unixSeconds)), DateTimeKind::Utc);
}

DateTime DateTime::UtcNow()
{
    return DateTime(Time::UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now()
{
    return UtcNow().ToLocalTime();
}

std::int64_t DateTime::UtcTicks() const
{
    return ToUniversalTime().m_Ticks;
}

std::int64_t DateTime::ToUnixSeconds() const
{
    // Half a second before the epoch is -5000000 ticks, which rounds down to -1, not 0.
    return FloorDiv(UtcTicks() - TICKS_AT_UNIX_EPOCH, TICKS_PER_SECOND);
}

double DateTime::ToUnixSecondsExact() const
{
    // Near 1.7e9 seconds neighbouring doubles are about 2.4e-7 apart, so a single tick can get
    // lost; TicksSince is exact.
    return static_cast<double>(UtcTicks() - TICKS_AT_UNIX_EPOCH) / static_cast<double>(TICKS_PER_SECOND);
}

DateTime DateTime::ToUniversalTime() const
{
    if (m_Kind == DateTimeKind::Utc)
    {
        return *this;
    }
    // Local wall-clock fields back to an instant; mktime applies the zone's rules (daylight saving too).
    int year = 0;
    int month = 0;
    int day = 0;
    CivilDate(year, month, day);
    std::int64_t timeOfDay = TimeOfDayTicks();
    std::tm local{};
    // std::tm counts years from 1900 and months from 0.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = static_cast<int>(timeOfDay / TICKS_PER_HOUR);
    local.tm_min = static_cast<int>(timeOfDay / TICKS_PER_MINUTE % 60);
    local.tm_sec = static_cast<int>(timeOfDay / TICKS_PER_SECOND % 60);
    // Negative lets mktime decide whether daylight saving applies.
    local.tm_isdst = -1;
    // mktime fills in the weekday on success; -1 can also be a real answer, so this tells them apart.
    local.tm_wday = -1;
    tzset();
    std::time_t unixSeconds = std::mktime(&local);
    // mktime works in whole seconds, so the fraction is set aside and added back at the end.
    std::int64_t subSecond = m_Ticks % TICKS_PER_SECOND;
    if (unixSeconds == static_cast<std::time_t>(-1) && local.tm_wday == -1)
    {
        // The zone could not place the time (far outside its tables): fall back to the offset at the epoch.
        std::int64_t localSeconds = (m_Ticks - TICKS_AT_UNIX_EPOCH) / TICKS_PER_SECOND;
        unixSeconds = static_cast<std::time_t>(localSeconds - LocalOffsetSecondsAt(0));
    }
    // Clamped because a local time near either end of the range can fall outside it in UTC.
    std::int64_t ticks =
        AddClamped(TICKS_AT_UNIX_EPOCH, static_cast<std::int64_t>(unixSeconds) * TICKS_PER_SECOND);
    return DateTime(AddClamped(ticks, subSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (m_Kind == DateTimeKind::Local)
    {
        return *this;
    }
    std::int64_t unixSeconds = FloorDiv(m_Ticks - TICKS_AT_UNIX_EPOCH, TICKS_PER_SECOND);
    // The offset is looked up for this very instant, so summer and winter dates get their own.
    // Adding it to the full ticks keeps the fraction of a second.
    std::int64_t offset = LocalOffsetSecondsAt(unixSeconds);
    return DateTime(AddClamped(m_Ticks, offset * TICKS_PER_SECOND), DateTimeKind::Local);
}

void DateTime::CivilDate(int& year, int& month, int& day) const
{
    CivilFromDays(m_Ticks / TICKS_PER_DAY - DAYS_TO_UNIX_EPOCH, year, month, day);
}

// Year, Month and Day each run the whole conversion; CivilDate gives all three in one pass.
int DateTime::Year() const
{
    int y = 0;
    int m = 0;
    int d = 0;
    CivilDate(y, m, d);
    return y;
}

int DateTime::Month() const
{
    int y = 0;
    int m = 0;
    int d = 0;
    CivilDate(y, m, d);
    return m;
}

int DateTime::Day() const
{
    int y = 0;
    int m = 0;
    int d = 0;
    CivilDate(y, m, d);
    return d;
}

int DateTime::Hour() const
{
    return static_cast<int>(TimeOfDayTicks() / TICKS_PER_HOUR);
}
int DateTime::Minute() const
{
    // 13:45 is 825 whole minutes since midnight, and 825 % 60 = 45.
    return static_cast<int>(TimeOfDayTicks() / TICKS_PER_MINUTE % 60);
}
int DateTime::Second() const
{
    return static_cast<int>(TimeOfDayTicks() / TICKS_PER_SECOND % 60);
}
int DateTime::Millisecond() const
{
    return static_cast<int>(TimeOfDayTicks() / TICKS_PER_MILLISECOND % 1000);
}

// Day 0 gives 1, Monday, and day 6 wraps to 0, Sunday.
int DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<int>((m_Ticks / TICKS_PER_DAY + 1) % 7);
}

int DateTime::DayOfYear() const
{
    int y = Year();
    std::int64_t firstDay = DaysFromCivil(y, 1, 1) + DAYS_TO_UNIX_EPOCH;
    // Both counts start at 0001-01-01, and the 1 makes January 1 day 1; March 1 of a leap year is
    // 31 + 29 + 1 = 61.
    return static_cast<int>(m_Ticks / TICKS_PER_DAY - firstDay + 1);
}

DateTime DateTime::Date() const
{
    return DateTime(m_Ticks - TimeOfDayTicks(), m_Kind);
}

// Rounds to the nearest tick. A local value moves along its wall clock, so adding 24 hours keeps
// the time of day even across a daylight saving change.
DateTime DateTime::AddSeconds(double seconds) const
{
    return DateTime(AddClamped(m_Ticks, SecondsToTicks(seconds)), m_Kind);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const
{
    return DateTime(AddClamped(m_Ticks, ticks), m_Kind);
}

// Equality and ordering rest on this, so a UTC and an Unspecified value with the same ticks are
// equal. The difference cannot overflow, as both sides lie in 0..MAX_TICKS.
std::int64_t DateTime::TicksSince(const DateTime& earlier) const
{
    bool mixed = (m_Kind == DateTimeKind::Utc && earlier.m_Kind == DateTimeKind::Local) ||
                 (m_Kind == DateTimeKind::Local && earlier.m_Kind == DateTimeKind::Utc);
    if (mixed)
    {
        return UtcTicks() - earlier.UtcTicks();
    }
    return m_Ticks - earlier.m_Ticks;
}

double DateTime::SecondsSince(const DateTime& earlier) const
{
    return static_cast<double>(TicksSince(earlier)) / static_cast<double>(TICKS_PER_SECOND);
}

std::string DateTime::ToIsoString() const
{
    DateTime utc = ToUniversalTime();
    int year = 0;
    int month = 0;
    int day = 0;
    utc.CivilDate(year, month, day);
    char buffer[48];
    int length = std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day,
                               utc.Hour(), utc.Minute(), utc.Second());
    std::string text(buffer, static_cast<std::size_t>(length));
    auto fraction = static_cast<int>(utc.m_Ticks % TICKS_PER_SECOND);
    if (fraction != 0)
    {
        char digits[16];
        // The padding keeps leading zeros: 500 ticks become "0000500", trimmed to "00005". The
        // fraction is not zero, so a digit is left after trimming.
        std::snprintf(digits, sizeof(digits), "%07d", fraction);
        std::string_view view(digits, ISO_FRACTION_DIGITS);
        while (!view.empty() && view.back() == '0')
        {
            view.remove_suffix(1);
        }
        text += '.';
        text += view;
    }
    text += 'Z';
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text)
{
    // yyyy-MM-ddTHH:mm:ss is 19 characters.
    constexpr std::size_t BASE_LENGTH = 19;
    // The length test comes first so that the fixed positions after it can be read.
    if (text.size() < BASE_LENGTH || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
    {
        return std::nullopt;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
    {
        return std::nullopt;
    }
    // Needed because the constructor would quietly turn a bad date into 0001-01-01.
    if (!IsValidDate(year, month, day, hour, minute, second))
    {
        return std::nullopt;
    }
    std::size_t at = BASE_LENGTH;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.')
    {
        ++at;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        {
            if (++digits > ISO_FRACTION_DIGITS)
            {
                return std::nullopt;
            }
            fraction = fraction * 10 + (text[at] - '0');
            ++at;
        }
        if (digits == 0)
        {
            return std::nullopt;
        }
        // Scales the digits to ticks: ".25" reads as 25 with two digits, and five more factors of
        // ten give 2500000.
        for (std::size_t i = digits; i < ISO_FRACTION_DIGITS; ++i)
        {
            fraction *= 10;
        }
    }
    if (at < text.size() && text[at] == 'Z')
    {
        ++at;
    }
    // Anything left over fails the parse, including an offset such as "+02:00" or a lower-case z.
    if (at != text.size())
    {
        return std::nullopt;
    }
    DateTime value(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
    // Added as ticks because the constructor's milliseconds are too coarse for seven digits.
    return value.AddTicks(fraction);
}

// The fraction of a second is dropped, and the kind does not show in the text.
std::string DateTime::ToInvariantString() const
{
    int year = 0;
    int month = 0;
    int day = 0;
    CivilDate(year, month, day);
    char buffer[48];
    int length = std::snprintf(buffer, sizeof(buffer), "%02d/%02d/%04d %02d:%02d:%02d", month, day, year,
                               Hour(), Minute(), Second());
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace orbis
