/*
 * Checks a date value that is a tick count plus a kind (UTC, local or unspecified): calendar
 * fields, arithmetic, Unix seconds, zone conversion and text. Most tests walk a table of known
 * inputs and results, and several go there and back to show that nothing is lost. Results that
 * depend on the zone are computed inside a scope object that sets the process-wide TZ variable, so
 * these tests must not run in parallel threads of one process. The test of the current time also
 * swaps the engine's global clock for a virtual one and takes it out again at the end.
 */
#include "engine/time/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace orbis
{
namespace
{

// Sets the process time zone for one test and puts the old one back afterwards. POSIX zone strings are
// used so the tests do not depend on the zone database being installed.
class TimeZoneScope final
{
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid after the variable changes. tzset then makes the C library read the
    // new zone.
    explicit TimeZoneScope(const char* zone)
    {
        const char* old = std::getenv("TZ");
        if (old != nullptr)
        {
            m_Old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // A variable that was not set before is removed, not set to an empty string, since the C
    // library treats those two states differently.
    ~TimeZoneScope()
    {
        if (m_Old)
        {
            setenv("TZ", m_Old->c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would put the old zone back a second time, possibly in the middle of another scope.
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::optional<std::string> m_Old;
};

// POSIX zone strings give the hours to add to local time to reach UTC, so the sign is the reverse
// of the usual one: -8 means UTC+8. In the New York string, M3.2.0 is the second Sunday of March
// and M11.1.0 the first Sunday of November.
constexpr const char* CHINA = "CST-8";                     // UTC+8, no daylight saving
constexpr const char* NEW_YORK = "EST5EDT,M3.2.0,M11.1.0"; // UTC-5, UTC-4 in summer
constexpr const char* UTC_ZONE = "UTC0";

TEST(DateTimeCalendar, KnownDatesHaveKnownTicks)
{
    struct Case
    {
        int Year, Month, Day, Hour, Minute, Second;
        std::int64_t Ticks;
    };
    // Tick 0 is the start of year 1. MAX_TICKS is the last tick of year 9999, so 23:59:59 exactly
    // lies one second less one tick before it. The 2000 case is the last second of a leap day in a
    // century year.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, TICKS_AT_UNIX_EPOCH},
        {2022, 5, 10, 14, 36, 0, TICKS_AT_UNIX_EPOCH + 1652193360LL * TICKS_PER_SECOND},
        {2000, 2, 29, 23, 59, 59, TICKS_AT_UNIX_EPOCH + 951868799LL * TICKS_PER_SECOND},
        {9999, 12, 31, 23, 59, 59, DateTime::MAX_TICKS - (TICKS_PER_SECOND - 1)},
    };
    for (const auto& c : cases)
    {
        DateTime value(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, 0, DateTimeKind::Utc);
        EXPECT_EQ(value.Ticks(), c.Ticks) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(value.Year(), c.Year);
        EXPECT_EQ(value.Month(), c.Month);
        EXPECT_EQ(value.Day(), c.Day);
        EXPECT_EQ(value.Hour(), c.Hour);
        EXPECT_EQ(value.Minute(), c.Minute);
        EXPECT_EQ(value.Second(), c.Second);
    }
}

TEST(DateTimeCalendar, FieldsRoundTripAcrossTheWholeRange)
{
    // Every 97th day from year 1 to 9999 (covers all months, leap days and century rules).
    const std::int64_t lastDay = DateTime::MAX_TICKS / DateTime::TICKS_PER_DAY;
    for (std::int64_t day = 0; day <= lastDay; day += 97)
    {
        // The extra 12345678 ticks are 1.2345678 s, so the second and millisecond fields are not
        // zero either. The fields stop at milliseconds (1 s, 234 ms), so the rebuilt value lacks
        // the last 5678 ticks, and the check below takes off the same remainder.
        DateTime value(day * DateTime::TICKS_PER_DAY + 12345678LL);
        DateTime rebuilt(value.Year(), value.Month(), value.Day(), value.Hour(), value.Minute(),
                         value.Second(), value.Millisecond());
        ASSERT_EQ(rebuilt.Ticks(), value.Ticks() - value.Ticks() % DateTime::TICKS_PER_MILLISECOND)
            << "day " << day;
        // DayOfYear counts from 1: the day index less the index of 1 January is 0 on that date,
        // hence the + 1.
        ASSERT_EQ(value.DayOfYear(),
                  day - DateTime(value.Year(), 1, 1).Ticks() / DateTime::TICKS_PER_DAY + 1);
    }
}

// Years divisible by 100 are leap years only when 400 divides them too, so 2000 has a 29 February
// and 1900 has not. The other rows step just outside each field's range, such as hour 24, month 0
// and year 10000.
TEST(DateTimeCalendar, ValidDatesFollowTheGregorianRules)
{
    struct Case
    {
        int Year, Month, Day, Hour;
        bool Valid;
    };
    const Case cases[] = {
        {2000, 2, 29, 0, true},  {1900, 2, 29, 0, false}, {2024, 2, 29, 0, true},  {2023, 2, 29, 0, false},
        {2023, 4, 31, 0, false}, {2023, 13, 1, 0, false}, {2023, 0, 1, 0, false},  {2023, 1, 0, 0, false},
        {2023, 1, 1, 24, false}, {0, 1, 1, 0, false},     {10000, 1, 1, 0, false}, {9999, 12, 31, 23, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DateTime::IsValidDate(c.Year, c.Month, c.Day, c.Hour), c.Valid)
            << c.Year << "-" << c.Month << "-" << c.Day << " " << c.Hour;
    }
    // An impossible date gives the minimum value instead of a wrapped one.
    EXPECT_EQ(DateTime(2023, 2, 30).Ticks(), 0);
}

TEST(DateTimeCalendar, WeekdayOfKnownDates)
{
    // This date is tick 0, so it fixes the weekday from which the others are counted.
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);     // Monday
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), 4);  // Thursday
    EXPECT_EQ(DateTime(2022, 5, 10).DayOfWeek(), 2); // Tuesday
}

TEST(DateTimeArithmetic, AddingAndDifferencesWorkInSeconds)
{
    // 30 s before midnight on New Year's Eve plus 45.5 s gives 00:00:15.500, so a single addition
    // has to carry through minute, hour, day, month and year.
    DateTime start(2022, 12, 31, 23, 59, 30, 0, DateTimeKind::Utc);
    DateTime later = start.AddSeconds(45.5);
    EXPECT_EQ(later.Year(), 2023);
    EXPECT_EQ(later.Month(), 1);
    EXPECT_EQ(later.Second(), 15);
    EXPECT_EQ(later.Millisecond(), 500);
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 45.5);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -45.5);
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    EXPECT_LT(start, later);
    EXPECT_EQ(start.AddDays(1).Day(), 1);
}

TEST(DateTimeArithmetic, MovesBeyondTheRangeAreClamped)
{
    DateTime start(2022, 1, 1);
    // 1e30 seconds does not fit in 64-bit ticks, so the limit has to be applied before the
    // conversion to an integer. The INT64 cases would likewise overflow if they were simply added
    // to the start value.
    EXPECT_EQ(start.AddSeconds(1e30).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ(start.AddSeconds(-1e30).Ticks(), 0);
    EXPECT_EQ(start.AddTicks(INT64_MAX).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ(start.AddTicks(INT64_MIN).Ticks(), 0);
}

TEST(DateTimeUnix, UnixSecondsRoundTrip)
{
    struct Case
    {
        double Unix;
        std::int64_t Whole;
    };
    // Whole seconds round down, not towards zero: -1.5 gives -2. The fractions are exact in
    // binary, so the exact form can return the very same number.
    const Case cases[] = {{0, 0}, {1652193360, 1652193360}, {1.5, 1}, {-1.5, -2}, {-86400, -86400}};
    for (const auto& c : cases)
    {
        DateTime value = DateTime::FromUnixSeconds(c.Unix);
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(value.ToUnixSeconds(), c.Whole) << c.Unix;
        EXPECT_DOUBLE_EQ(value.ToUnixSecondsExact(), c.Unix);
    }
}

TEST(DateTimeNow, FollowsTheEngineClock)
{
    TimeZoneScope zone(CHINA);
    auto clock = std::make_unique<VirtualClock>();
    // The reference is taken before the pointer is moved into Time, because the test still has to
    // set and advance the clock afterwards.
    VirtualClock& virtualClock = *clock;
    Time::SetClock(std::move(clock));
    virtualClock.SetUnixSeconds(1652193360);

    DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUnixSeconds(), 1652193360);
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The instant is 14:36 UTC, so the local hour is 22. Adding 8 works here only because the sum
    // stays below 24.
    EXPECT_EQ(local.Hour(), utc.Hour() + 8);

    virtualClock.AdvanceWallClock(90);
    EXPECT_EQ(DateTime::UtcNow().ToUnixSeconds(), 1652193450);
    // The clock is shared by the whole process. The checks above are EXPECTs, which carry on after
    // a failure, so this line is still reached and later tests do not see the virtual clock.
    Time::SetClock(nullptr);
}

TEST(DateTimeZones, UtcToLocalFollowsTheSystemZone)
{
    struct Case
    {
        const char* Zone;
        DateTime Utc;
        int LocalDay, LocalHour;
    };
    // The second row crosses midnight: 20:00 UTC plus 8 hours is 04:00 on the 11th. The two New
    // York rows differ only in season, which shows that the offset is looked up for the date
    // itself and not for today.
    const Case cases[] = {
        {CHINA, DateTime(2022, 5, 10, 6, 36, 0, 0, DateTimeKind::Utc), 10, 14},
        {CHINA, DateTime(2022, 5, 10, 20, 0, 0, 0, DateTimeKind::Utc), 11, 4},
        {NEW_YORK, DateTime(2022, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc), 1, 8}, // summer time, UTC-4
        {NEW_YORK, DateTime(2022, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc), 1, 7}, // winter, UTC-5
        {UTC_ZONE, DateTime(2022, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc), 1, 12},
    };
    for (const auto& c : cases)
    {
        // The scope lasts for one pass of the loop, so the way back to UTC runs in the same zone
        // as the way out.
        TimeZoneScope zone(c.Zone);
        DateTime local = c.Utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.Day(), c.LocalDay) << c.Zone;
        EXPECT_EQ(local.Hour(), c.LocalHour) << c.Zone;
        EXPECT_EQ(local.Minute(), c.Utc.Minute());

        DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(back.Ticks(), c.Utc.Ticks()) << c.Zone;
        EXPECT_EQ(local.ToUnixSeconds(), c.Utc.ToUnixSeconds());
    }
}

TEST(DateTimeZones, FractionsSurviveTheConversion)
{
    TimeZoneScope zone(NEW_YORK);
    DateTime utc = DateTime(2022, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc).AddTicks(1234567);
    DateTime local = utc.ToLocalTime();
    // Zone offsets are whole seconds here, so the 1234567 ticks below the second must come through
    // unchanged.
    EXPECT_EQ(local.Ticks() % TICKS_PER_SECOND, 1234567);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
}

TEST(DateTimeZones, UtcAndLocalValuesCompareAsInstants)
{
    TimeZoneScope zone(CHINA);
    DateTime utc(2022, 5, 10, 6, 36, 0, 0, DateTimeKind::Utc);
    DateTime local(2022, 5, 10, 14, 36, 0, 0, DateTimeKind::Local);
    // 14:36 in UTC+8 is 06:36 UTC. Values of different kinds are brought to one instant before
    // they are compared, although their tick counts are 8 hours apart.
    EXPECT_EQ(utc, local);
    EXPECT_DOUBLE_EQ(local.AddSeconds(60).SecondsSince(utc), 60.0);
    EXPECT_LT(utc, local.AddSeconds(1));
    // Values of the same kind compare their ticks.
    EXPECT_NE(DateTime(utc.Ticks(), DateTimeKind::Local), local);
}

TEST(DateTimeZones, UnspecifiedCountsAsLocalWhenConvertedToUtc)
{
    TimeZoneScope zone(CHINA);
    // No kind is given, so the value is unspecified. Both the conversion and the ISO text read it
    // as local time.
    DateTime unspecified(2022, 5, 10, 14, 36, 0);
    DateTime utc = unspecified.ToUniversalTime();
    EXPECT_EQ(utc.Hour(), 6);
    EXPECT_EQ(unspecified.ToIsoString(), "2022-05-10T06:36:00Z");
}

TEST(DateTimeIso, WritesUtcWithTheShortestFraction)
{
    struct Case
    {
        std::int64_t ExtraTicks;
        const char* Text;
    };
    // One tick is the seventh decimal place. A fraction is padded with zeros on the left, so 1
    // becomes .0000001, and loses its zeros on the right, so 5000000 becomes .5.
    const Case cases[] = {
        {0, "2022-05-10T06:36:00Z"},
        {1, "2022-05-10T06:36:00.0000001Z"},
        {5000000, "2022-05-10T06:36:00.5Z"},
        {1234500, "2022-05-10T06:36:00.12345Z"},
        {9999999, "2022-05-10T06:36:00.9999999Z"},
    };
    DateTime base(2022, 5, 10, 6, 36, 0, 0, DateTimeKind::Utc);
    for (const auto& c : cases)
    {
        EXPECT_EQ(base.AddTicks(c.ExtraTicks).ToIsoString(), c.Text);
    }
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToIsoString(), "0001-01-01T00:00:00Z");
}

TEST(DateTimeIso, LocalValuesAreWrittenInUtc)
{
    TimeZoneScope zone(CHINA);
    DateTime local(2022, 5, 10, 14, 36, 0, 250, DateTimeKind::Local);
    EXPECT_EQ(local.ToIsoString(), "2022-05-10T06:36:00.25Z");
}

TEST(DateTimeIso, ParsesZeroToSevenFractionDigitsWithOrWithoutZ)
{
    struct Case
    {
        const char* Text;
        std::int64_t FractionTicks;
    };
    // The digits are a decimal fraction, not a count of ticks: .12 means 1200000. Text without a Z
    // is read as UTC as well.
    const Case cases[] = {
        {"2022-05-10T06:36:00Z", 0},
        {"2022-05-10T06:36:00", 0},
        {"2022-05-10T06:36:00.5Z", 5000000},
        {"2022-05-10T06:36:00.12Z", 1200000},
        {"2022-05-10T06:36:00.1234567Z", 1234567},
        {"2022-05-10T06:36:00.1234567", 1234567},
        {"2022-05-10T06:36:00.0000001Z", 1},
    };
    TimeZoneScope zone(CHINA); // reading must not depend on the zone
    DateTime base(2022, 5, 10, 6, 36, 0, 0, DateTimeKind::Utc);
    for (const auto& c : cases)
    {
        auto parsed = DateTime::ParseIso(c.Text);
        ASSERT_TRUE(parsed.has_value()) << c.Text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
        EXPECT_EQ(parsed->Ticks(), base.Ticks() + c.FractionTicks) << c.Text;
    }
}

TEST(DateTimeIso, RefusesOtherForms)
{
    // Each row breaks one rule: a missing part, a bare point, an eighth digit, trailing text, an
    // offset, an impossible date or hour, a short field or a letter. The 30 February row matters
    // because the constructor would turn it into tick 0 without complaint.
    const char* cases[] = {
        "",
        "2022-05-10",
        "2022-05-10 06:36:00Z",
        "2022-05-10T06:36Z",
        "2022-05-10T06:36:00.Z",
        "2022-05-10T06:36:00.12345678Z",
        "2022-05-10T06:36:00ZZ",
        "2022-05-10T06:36:00+08:00",
        "2022-02-30T00:00:00Z",
        "2022-05-10T24:00:00Z",
        "2022-5-10T06:36:00Z",
        "20x2-05-10T06:36:00Z",
    };
    for (const char* text : cases)
    {
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
    }
}

TEST(DateTimeIso, RoundTripThroughUtcKeepsTheInstant)
{
    TimeZoneScope zone(NEW_YORK);
    // 21:15:30 in summer is 01:15:30 UTC on the next day, and 70 ticks are written as .000007, so
    // both the date change and a trimmed fraction go through the text.
    DateTime local = DateTime(2022, 7, 4, 21, 15, 30, 0, DateTimeKind::Local).AddTicks(70);
    auto back = DateTime::ParseIso(local.ToIsoString());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(*back, local);
    EXPECT_EQ(back->ToLocalTime().Ticks(), local.Ticks());
}

TEST(DateTimeText, InvariantFormShowsTheValueAsItStands)
{
    // The month comes first, and no zone is set because this form does no conversion.
    EXPECT_EQ(DateTime(2022, 5, 10, 14, 36, 7).ToInvariantString(), "05/10/2022 14:36:07");
}

} // namespace
} // namespace orbis
