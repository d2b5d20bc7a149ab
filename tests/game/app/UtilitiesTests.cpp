/*
 * Compares formatting, Unix time conversion, shuffles, weighted draws and enum names with results
 * worked out by hand. Table-driven cases cover the two formatters; the remaining tests are plain
 * functions without a fixture. Two kinds of process-wide state matter here: the time zone, which a
 * scope object sets and restores, and the global random source, which the statistical and
 * repeatability tests seed before they shuffle. Weighted draws take an optional generator instead,
 * so tests that need a repeatable sequence pass their own, and the others assert results that hold
 * for whatever is drawn.
 */
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ParamNames.h"

#include "engine/random/Random.h"
#include "engine/time/DateTime.h"
#include "game/app/BaseUtilities.h"
#include "game/app/Constants.h"
#include "game/app/GameTypes.h"
#include "game/app/ListExtensions.h"
#include "game/app/RandomHelper.h"

namespace vorta::apptest
{
namespace
{

// ---- formatting --------------------------------------------------------------------------------------

struct FormatTimeCase
{
    // A double, because fractions matter: 59.9 must show as "00:59", cut off and not rounded up to
    // "01:00".
    double Seconds;
    const char* Expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter; without it the struct would be printed as raw bytes.
void PrintTo(const FormatTimeCase& c, std::ostream* os) { *os << c.Seconds << " s"; }

class FormatTimeTest : public ::testing::TestWithParam<FormatTimeCase>
{
};

TEST_P(FormatTimeTest, ShowsMinutesBelowAnHourAndHoursWithinADayAbove)
{
    EXPECT_EQ(BaseUtilities::FormatTime(GetParam().Seconds), GetParam().Expected);
}

// The values sit on both sides of each switch: 3599 is the last one without an hour field and 3600
// the first with it. Whole days are dropped, so 86400 + 61 shows just the remaining 61 seconds as
// "00:01:01". Negative input shows as zero.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTimeTest,
                         ::testing::Values(FormatTimeCase{0, "00:00"}, FormatTimeCase{59, "00:59"},
                                           FormatTimeCase{59.9, "00:59"}, FormatTimeCase{61, "01:01"},
                                           FormatTimeCase{900, "15:00"}, FormatTimeCase{3599, "59:59"},
                                           FormatTimeCase{3600, "01:00:00"}, FormatTimeCase{3661, "01:01:01"},
                                           FormatTimeCase{86399, "23:59:59"}, FormatTimeCase{86400 + 61, "00:01:01"},
                                           FormatTimeCase{-0.5, "00:00"}, FormatTimeCase{-120, "00:00"}),
    [](const auto& info)
    {
        // A stream prints 59.9 as "59.9", while std::to_string would give "59.900000". The text
        // still passes through Identifier, since GoogleTest accepts no dots or minus signs in
        // parameter names.
        std::ostringstream seconds;
        seconds << info.param.Seconds;
        return "Seconds" + testnames::Identifier(seconds.str());
    });

struct FormatNumberCase
{
    std::int64_t Number;
    const char* Expected;
};

void PrintTo(const FormatNumberCase& c, std::ostream* os) { *os << c.Number; }

class FormatNumberTest : public ::testing::TestWithParam<FormatNumberCase>
{
};

TEST_P(FormatNumberTest, ShowsWholeMillionsFromOneMillionOn)
{
    EXPECT_EQ(BaseUtilities::FormatNumber(GetParam().Number), GetParam().Expected);
}

// Millions are cut, not rounded: 1999999 / 1000000 gives 1, hence "1M". The name generator writes
// the sign as a word, so -5 becomes "Minus5", because a test name cannot contain '-'.
INSTANTIATE_TEST_SUITE_P(Cases, FormatNumberTest,
                         ::testing::Values(FormatNumberCase{0, "0"}, FormatNumberCase{200, "200"},
                                           FormatNumberCase{999999, "999999"}, FormatNumberCase{1000000, "1M"},
                                           FormatNumberCase{1999999, "1M"}, FormatNumberCase{2500000, "2M"},
                                           FormatNumberCase{-5, "-5"}),
    [](const auto& info) { return (info.param.Number < 0 ? "Minus" : "Number") + std::to_string(std::llabs(info.param.Number)); });

// ---- local time --------------------------------------------------------------------------------------

// Sets the process time zone for one test and puts the old one back.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* zone)
    {
        // getenv returns null when the variable is unset; m_Old then stays empty and the
        // destructor knows to remove TZ again.
        if (const char* old = std::getenv("TZ"))
        {
            // Copies the text before setenv runs, because the pointer from getenv may no longer
            // hold the old value afterwards.
            m_Old = old;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; changing the environment alone need not affect later
        // local time conversions.
        tzset();
    }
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
    // A copy would restore the zone a second time, possibly in the middle of another scope.
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    // Empty means TZ was not set at all, which differs from TZ being set to an empty text.
    std::optional<std::string> m_Old;
};

TEST(BaseUtilitiesTimeTest, LocalDateTimeGivesTheUnixTimeStamp)
{
    // POSIX zone strings count westward, so "CST-8" is eight hours ahead of UTC and 08:00 local
    // time on 1 January 1970 is stamp 0.
    TimeZoneScope zone("CST-8");
    using orbis::DateTime;
    using orbis::DateTimeKind;
    EXPECT_EQ(BaseUtilities::ConvertDateTimeToInt(DateTime(1970, 1, 1, 8, 0, 0, 0, DateTimeKind::Local)), 0);
    EXPECT_EQ(BaseUtilities::ConvertDateTimeToInt(DateTime(2024, 1, 1, 8, 0, 0, 0, DateTimeKind::Local)), 1704067200);
    // The same instant given as UTC: midnight must not be shifted by the zone, and 19723 days *
    // 86400 gives 1704067200.
    EXPECT_EQ(BaseUtilities::ConvertDateTimeToInt(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), 1704067200);
    // Truncated toward zero on both sides of the epoch.
    EXPECT_EQ(BaseUtilities::ConvertDateTimeToInt(DateTime(1970, 1, 1, 8, 0, 1, 900, DateTimeKind::Local)), 1);
    // Half a second before the epoch is -0.5, which truncates to 0; rounding down would give -1.
    // The next case, -1.5, likewise gives -1 and not -2.
    EXPECT_EQ(BaseUtilities::ConvertDateTimeToInt(DateTime(1970, 1, 1, 7, 59, 59, 500, DateTimeKind::Local)), 0);
    EXPECT_EQ(BaseUtilities::ConvertDateTimeToInt(DateTime(1970, 1, 1, 7, 59, 58, 500, DateTimeKind::Local)), -1);

    const DateTime back = BaseUtilities::ConvertDateIntToTime(1704067200);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.Year(), 2024);
    EXPECT_EQ(back.Hour(), 8);
}

TEST(BaseUtilitiesTimeTest, SummerTimeRoundTripsExactly)
{
    // Central European time: UTC+1 at the epoch, UTC+2 in summer.
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    using orbis::DateTime;
    using orbis::DateTimeKind;
    // Noon in summer is 10:00 UTC. Applying the epoch's one-hour offset instead would give 11:00
    // UTC, a stamp 3600 too large.
    const DateTime summer(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local);
    const std::int64_t stamp = BaseUtilities::ConvertDateTimeToInt(summer);
    EXPECT_EQ(stamp, 1719828000);
    const DateTime back = BaseUtilities::ConvertDateIntToTime(stamp);
    EXPECT_EQ(back.Hour(), 12);
    EXPECT_EQ(back.Day(), 1);
    EXPECT_EQ(BaseUtilities::ConvertDateTimeToInt(back), stamp);
}

// ---- shuffles ----------------------------------------------------------------------------------------

TEST(ShuffleTest, EveryOrderOfThreeIsEquallyLikely)
{
    // A shuffle that never lets an element stay (j drawn from [0, i - 1)) or favours some orders fails here.
    orbis::Random::Seed(1234);
    // Counts how often each resulting order appears; three distinct values have 3! = 6 orders.
    std::map<std::vector<int>, int> seen;
    constexpr int TRIALS = 6000;
    for (int trial = 0; trial < TRIALS; ++trial)
    {
        // Starts from the same order in each trial, so a count reflects one shuffle and not an
        // accumulation of them.
        std::vector<int> list{0, 1, 2};
        ListExtensions::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
    {
        // Each order is expected 1000 times with a standard deviation of about 29, so 150 leaves
        // roughly five deviations of room while still catching a biased shuffle.
        EXPECT_NEAR(count, TRIALS / 6, 150);
    }
}

TEST(ShuffleTest, SeededGlobalSourceRepeatsAndBothEntryPointsAgree)
{
    std::vector<int> a(20);
    for (int i = 0; i < 20; ++i)
    {
        a[static_cast<std::size_t>(i)] = i;
    }
    std::vector<int> b = a;
    orbis::Random::Seed(99);
    ListExtensions::Shuffle(a);
    // Seeding again rewinds the shared source; the lists match only if both entry points use the
    // same draws in the same way.
    orbis::Random::Seed(99);
    BaseUtilities::ShuffleList(b);
    EXPECT_EQ(a, b);
    // Sorting a copy shows that the shuffle lost and duplicated nothing, which the comparison of a
    // and b cannot show.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    }
}

TEST(ShuffleTest, ShortListsAreLeftAlone)
{
    std::vector<std::string> empty;
    std::vector<std::string> one{"x"};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<std::string>{"x"});
}

// ---- weighted draws ----------------------------------------------------------------------------------

TEST(RandomHelperTest, EqualWeightsDrawEveryKeyOncePerPass)
{
    const std::vector<std::pair<int, int>> weights{{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    for (std::uint32_t seed = 0; seed < 50; ++seed)
    {
        std::mt19937 generator(seed);
        const auto result = RandomHelper::GetRandomResultsByWeight(weights, 10, &generator);
        // Stops here on a wrong size, because the slices below reach up to index 8.
        ASSERT_EQ(result.size(), 10u);
        std::map<int, int> counts;
        for (int key : result)
        {
            ++counts[key];
        }
        int threes = 0;
        for (const auto& [key, count] : counts)
        {
            EXPECT_GE(count, 2) << "seed " << seed << " key " << key;
            EXPECT_LE(count, 3);
            threes += count == 3 ? 1 : 0;
        }
        // A key that was not drawn has no entry in the map and would escape the range checks
        // above. Ten draws over four keys are 4 + 4 + 2, so two keys appear three times and two
        // appear twice.
        EXPECT_EQ(counts.size(), 4u);
        EXPECT_EQ(threes, 2);
        // Each full pass holds each key once.
        for (std::size_t pass = 0; pass < 2; ++pass)
        {
            std::vector<int> keys(result.begin() + static_cast<std::ptrdiff_t>(pass * 4),
                                  result.begin() + static_cast<std::ptrdiff_t>(pass * 4 + 4));
            std::sort(keys.begin(), keys.end());
            EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 4}));
        }
    }
}

TEST(RandomHelperTest, HeavyKeyIsDrawnFirstAlmostAlways)
{
    const std::vector<std::pair<int, int>> weights{{1, 1}, {2, 1000}};
    // Shared by all trials so that each continues the sequence; seeding inside the loop would
    // repeat one result 1000 times.
    std::mt19937 generator(7);
    int lightFirst = 0;
    for (int trial = 0; trial < 1000; ++trial)
    {
        const auto result = RandomHelper::GetRandomResultsByWeight(weights, 1, &generator);
        ASSERT_EQ(result.size(), 1u);
        lightFirst += result[0] == 1 ? 1 : 0;
    }
    // The light key wins only when the draw lands on 0 or 1 of 0..1001.
    EXPECT_LT(lightFirst, 15);
}

TEST(RandomHelperTest, ZeroWeightsTakeKeysInTableOrder)
{
    const std::vector<std::pair<std::string, int>> weights{{"a", 0}, {"b", 0}};
    // The total is 0, so the draw can only be 0 and the first remaining key already reaches it:
    // "a", then "b", then "a" again from the refilled pool.
    EXPECT_EQ(RandomHelper::GetRandomResultsByWeight(weights, 3), (std::vector<std::string>{"a", "b", "a"}));
}

TEST(RandomHelperTest, WalkThatNeverReachesTheDrawTakesTheLastKey)
{
    // The pool weight is clamped to 0 while the running sums stay negative, so every walk runs off the end.
    const std::vector<std::pair<int, int>> weights{{1, -5}, {2, 1}, {3, 1}};
    // The first walk sums -5, -4, -3 and ends on key 3; without it the sums are -5, -4 and key 2
    // is taken, leaving key 1.
    EXPECT_EQ(RandomHelper::GetRandomResultsByWeight(weights, 3), (std::vector<int>{3, 2, 1}));
}

TEST(RandomHelperTest, FloatKeysAndMissingOrEmptyTables)
{
    const std::vector<std::pair<float, int>> weights{{2.5f, 3}, {4.0f, 1}};
    const auto result = RandomHelper::GetRandomResultsByWeight(weights, 2);
    ASSERT_EQ(result.size(), 2u);
    // Two draws from two keys make one full pass, so the keys must differ; their order depends on
    // the draw and is not checked.
    EXPECT_NE(result[0], result[1]);

    const std::vector<std::pair<int, int>>* missing = nullptr;
    EXPECT_TRUE(RandomHelper::GetRandomResultsByWeight(missing, 5).empty());
    EXPECT_TRUE(RandomHelper::GetRandomResultsByWeight(std::vector<std::pair<int, int>>{}, 5).empty());
    EXPECT_TRUE(RandomHelper::GetRandomResultsByWeight(weights, 0).empty());
    EXPECT_TRUE(RandomHelper::GetRandomResultsByWeight(weights, -1).empty());
}

TEST(RandomHelperTest, SameGeneratorSeedRepeatsTheDraw)
{
    const std::vector<std::pair<int, int>> weights{{1, 5}, {2, 3}, {3, 8}, {4, 1}, {5, 2}};
    std::mt19937 first(2024);
    // A second generator in the same starting state is needed, since the first has moved on after
    // its draws. Twelve draws from five keys also cover two refills.
    std::mt19937 second(2024);
    EXPECT_EQ(RandomHelper::GetRandomResultsByWeight(weights, 12, &first),
              RandomHelper::GetRandomResultsByWeight(weights, 12, &second));
}

// ---- shared names ------------------------------------------------------------------------------------

TEST(GameTypesTest, ItemAndConsumableNamesRoundTrip)
{
    for (int value = 0; value <= 8; ++value)
    {
        const auto type = static_cast<InventoryItemType>(value);
        // The name lookup returns an optional, so an unknown name compares unequal instead of
        // passing as some default type.
        EXPECT_EQ(NameToInventoryItemType(InventoryItemTypeToName(type)), type);
    }
    EXPECT_EQ(InventoryItemTypeToName(InventoryItemType::Undo), "Undo");
    EXPECT_EQ(ConsumableTypeToName(ConsumableType::InGameBooster), "InGameBooster");
    EXPECT_EQ(NameToInventoryItemType("Bomb"), std::nullopt);
    EXPECT_EQ(InventoryItemTypeToName(static_cast<InventoryItemType>(42)), "");
    EXPECT_EQ(GameSceneToName(GameScene::TileMatchScene), "TileMatchScene");
}

} // namespace
} // namespace vorta::apptest
