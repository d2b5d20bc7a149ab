/*
 * Checks how Clockwork turns elapsed real time into callbacks, counts of ended periods and
 * remaining seconds. The fixture puts a virtual clock behind orbis::Time, so a test moves time
 * with Advance and then calls Update to let the clock under test see it. What the callback is told
 * lands in Calls, where the report made by TurnOn comes before those of Update. One-shot clocks
 * carry the remainder into the next period and obey the callback's answer, while repeating clocks
 * start a full period and ignore it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/app/Clockwork.h"

namespace vorta::apptest
{
namespace
{

// PassedTime is TurnOn's argument or, from Update, the time since the previous step, not since the
// period began. From Update, Count is the number of periods that ended.
struct Call
{
    float PassedTime;
    int Count;
};

// Drives real time with a virtual clock and records the clock's callback and listener.
class ClockworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto clock = std::make_unique<orbis::VirtualClock>();
        // Time takes over the clock, so the raw pointer has to be taken before the move; it is
        // good only until TearDown replaces the clock.
        m_Clock = clock.get();
        orbis::Time::SetClock(std::move(clock));
    }
    void TearDown() override { orbis::Time::SetClock(nullptr); }

    // A clock whose callback records its calls and answers keepOn.
    std::unique_ptr<Clockwork> MakeClock(float seconds, bool isLoop, bool keepOn = true)
    {
        auto clock = std::make_unique<Clockwork>(
            seconds,
            [this, keepOn](float passed, int count) {
                Calls.push_back({passed, count});
                return keepOn;
            },
            isLoop);
        clock->OnRemainSecondsChange = [this](float remain) { Remains.push_back(remain); };
        return clock;
    }
    void Advance(double seconds) { m_Clock->Advance(seconds); }

    std::vector<Call> Calls;
    std::vector<float> Remains;
    orbis::VirtualClock* m_Clock = nullptr;
};

struct TurnOnCase
{
    float PassedTime;
    int LoopCount;
    int ExpectedCount;
    float ExpectedRemain;
};

void PrintTo(const TurnOnCase& c, std::ostream* os) { *os << c.PassedTime << " s passed, count " << c.LoopCount; }

class ClockworkTurnOnTest : public ClockworkTest, public ::testing::WithParamInterface<TurnOnCase>
{
};

// A start 2000 s late against a 900 s period has missed floor(2000 / 900) = 2 ends and stands 200
// s into the third period, so 700 s remain. Exactly 900 s counts as one end and leaves a full
// period, not zero.
TEST_P(ClockworkTurnOnTest, OneShotCatchUpCountsWholePeriodsAndKeepsTheRemainder)
{
    const TurnOnCase& c = GetParam();
    auto clock = MakeClock(900.0f, false);
    clock->TurnOn(c.PassedTime, c.LoopCount);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_FLOAT_EQ(Calls[0].PassedTime, c.PassedTime);
    EXPECT_EQ(Calls[0].Count, c.ExpectedCount);
    EXPECT_FLOAT_EQ(clock->GetRemainSeconds(), c.ExpectedRemain);
    ASSERT_EQ(Remains.size(), 1u);
    EXPECT_FLOAT_EQ(Remains[0], c.ExpectedRemain);
    EXPECT_TRUE(clock->IsOn());
    EXPECT_FLOAT_EQ(clock->GetPassedTime(), 900.0f - c.ExpectedRemain);
}

// The count is part of the name because two cases share 100 s and gtest needs unique names. In the
// case with 3, no whole period has passed, so the count given to TurnOn comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ClockworkTurnOnTest,
                         ::testing::Values(TurnOnCase{2000.0f, 0, 2, 700.0f}, TurnOnCase{100.0f, 0, 0, 800.0f},
                                           TurnOnCase{0.0f, 0, 0, 900.0f}, TurnOnCase{900.0f, 0, 1, 900.0f},
                                           TurnOnCase{899.0f, 0, 0, 1.0f}, TurnOnCase{100.0f, 3, 3, 800.0f}),
    [](const auto& info) { return "Passed" + std::to_string(static_cast<int>(info.param.PassedTime)) + "Count" + std::to_string(info.param.LoopCount); });

// The start still makes one callback and one listener report; the false answer then leaves the
// clock off, so the 2000 s that follow are not counted.
TEST_F(ClockworkTest, OneShotWhoseCallbackDeclinesStaysOff)
{
    auto clock = MakeClock(900.0f, false, false);
    clock->TurnOn(100.0f, 0);
    EXPECT_FALSE(clock->IsOn());
    EXPECT_FLOAT_EQ(clock->GetPassedTime(), 0.0f);

    Advance(2000.0);
    clock->Update();
    EXPECT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Remains.size(), 1u);
    EXPECT_FLOAT_EQ(clock->GetPassedTime(), 0.0f);
}

TEST_F(ClockworkTest, ClockIsOffUntilTurnedOn)
{
    auto clock = MakeClock(60.0f, true);
    Advance(120.0);
    clock->Update();
    EXPECT_FALSE(clock->IsOn());
    EXPECT_TRUE(Calls.empty());
    EXPECT_FLOAT_EQ(clock->GetPassedTime(), 0.0f);
}

TEST_F(ClockworkTest, UpdateCountsDownAndRestartsAtTheEndOfAPeriod)
{
    auto clock = MakeClock(10.0f, false);
    clock->TurnOn(0.0f, 0);
    for (int step = 0; step < 3; ++step)
    {
        Advance(4.0);
        clock->Update();
    }
    // 10 at the start, then 6, 2, -2 (the period ended) and the new period less the last frame's 4 s.
    EXPECT_EQ(Remains, (std::vector<float>{10.0f, 6.0f, 2.0f, -2.0f, 6.0f}));
    ASSERT_EQ(Calls.size(), 2u);
    // The callback hears the frame's 4 s, though the period had 2 s left. That same 4 s is taken
    // off the new period, hence a passed time of 4.
    EXPECT_FLOAT_EQ(Calls[1].PassedTime, 4.0f);
    EXPECT_EQ(Calls[1].Count, 1);
    EXPECT_FLOAT_EQ(clock->GetPassedTime(), 4.0f);
}

struct GapCase
{
    const char* Name;
    bool IsLoop;
    // Seconds of the running period already gone before the gap.
    double BeforeGap;
    double Gap;
    int ExpectedCount;
    float ExpectedRemain;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.Name; }

class ClockworkGapTest : public ClockworkTest, public ::testing::WithParamInterface<GapCase>
{
};

TEST_P(ClockworkGapTest, FrameGapOfWholePeriodsReportsTheEndedPeriods)
{
    const GapCase& c = GetParam();
    auto clock = MakeClock(900.0f, c.IsLoop);
    clock->TurnOn(0.0f, 0);
    if (c.BeforeGap > 0.0)
    {
        Advance(c.BeforeGap);
        clock->Update();
    }
    // Drops the start's call, so the single call expected below is the one for the gap.
    Calls.clear();
    Advance(c.Gap);
    clock->Update();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_FLOAT_EQ(Calls[0].PassedTime, static_cast<float>(c.Gap));
    // For 800 s gone and a gap of 950 s, r is 100 and 850 s run past the end: 1 + floor(850 / 900)
    // = 1 period, with 50 s left. A gap of 1000 s passes the end by exactly 900, which makes 2
    // periods and leaves a full 900 s.
    EXPECT_EQ(Calls[0].Count, c.ExpectedCount);
    EXPECT_FLOAT_EQ(clock->GetRemainSeconds(), c.ExpectedRemain);
    EXPECT_TRUE(clock->IsOn());
}

// The remaining time before the gap is r = 900 - BeforeGap; a gap d ends 1 + floor((d - r) / 900)
// periods, and a one-shot clock has 900 - ((d - r) mod 900) left (a repeating one a full period).
INSTANTIATE_TEST_SUITE_P(Cases, ClockworkGapTest,
                         ::testing::Values(GapCase{"OneShotFull2000", false, 0.0, 2000.0, 2, 700.0f},
                                           GapCase{"OneShotFull900", false, 0.0, 900.0, 1, 900.0f},
                                           GapCase{"OneShotFull1000", false, 0.0, 1000.0, 1, 800.0f},
                                           GapCase{"OneShotFull1800", false, 0.0, 1800.0, 2, 900.0f},
                                           GapCase{"OneShot100Left1000", false, 800.0, 1000.0, 2, 900.0f},
                                           GapCase{"OneShot100Left950", false, 800.0, 950.0, 1, 50.0f},
                                           GapCase{"OneShot500Left2000", false, 400.0, 2000.0, 2, 300.0f},
                                           GapCase{"RepeatingFull2000", true, 0.0, 2000.0, 2, 900.0f},
                                           GapCase{"RepeatingFull1000", true, 0.0, 1000.0, 1, 900.0f},
                                           GapCase{"Repeating100Left1000", true, 800.0, 1000.0, 2, 900.0f},
                                           GapCase{"Repeating500Left2000", true, 400.0, 2000.0, 2, 900.0f}),
                         [](const ::testing::TestParamInfo<GapCase>& info) { return std::string(info.param.Name); });

TEST_F(ClockworkTest, RepeatingClockFiresEveryPeriodAndNeverStops)
{
    auto clock = std::make_unique<Clockwork>(
        60.0f,
        [this](float passed, int count) {
            Calls.push_back({passed, count});
            return false;
        },
        true);
    std::vector<double> fireTimes;
    clock->TurnOn(0.0f, 0);
    Calls.clear();
    constexpr double FRAME = 1.0 / 60.0;
    // 310 s of frames leave 10 s after the fifth end at about 300 s, so firing a frame or two late
    // cannot change the count of five.
    for (int frame = 0; frame < 60 * 310; ++frame)
    {
        Advance(FRAME);
        const std::size_t before = Calls.size();
        clock->Update();
        if (Calls.size() != before)
        {
            fireTimes.push_back(orbis::Time::RealtimeSinceStartup());
        }
    }
    ASSERT_EQ(fireTimes.size(), 5u);
    EXPECT_NEAR(fireTimes[0], 60.0, 2 * FRAME);
    for (std::size_t i = 1; i < fireTimes.size(); ++i)
    {
        EXPECT_NEAR(fireTimes[i] - fireTimes[i - 1], 60.0, 2 * FRAME);
    }
    for (const Call& call : Calls)
    {
        EXPECT_EQ(call.Count, 1);
    }
    EXPECT_TRUE(clock->IsOn());
}

// For a one-shot clock 150 s would mean two ended periods and 30 s left. A repeating one works
// nothing out from its arguments: 4 is passed on as it is and 60 s remain.
TEST_F(ClockworkTest, RepeatingTurnOnStartsAFullPeriodAndPassesTheArgumentsThrough)
{
    auto clock = MakeClock(60.0f, true, false);
    clock->TurnOn(150.0f, 4);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_FLOAT_EQ(Calls[0].PassedTime, 150.0f);
    EXPECT_EQ(Calls[0].Count, 4);
    EXPECT_FLOAT_EQ(clock->GetRemainSeconds(), 60.0f);
    EXPECT_TRUE(clock->IsOn());
}

// GetPassedTime is 300 here, so the restart lands at 900 - 300 = 600 s, and no period has ended,
// which gives a count of 0.
TEST_F(ClockworkTest, RestartingFromItsOwnPassedTimeContinuesThePeriod)
{
    auto clock = MakeClock(900.0f, false);
    clock->TurnOn(0.0f, 0);
    Advance(300.0);
    clock->Update();
    clock->TurnOn(clock->GetPassedTime(), 0);
    EXPECT_FLOAT_EQ(clock->GetRemainSeconds(), 600.0f);
    EXPECT_EQ(Calls.back().Count, 0);
}

TEST_F(ClockworkTest, CallbackSeesTheNewPeriodAlreadyInPlace)
{
    // Filled in after construction, because the callback reads the clock it belongs to; the
    // constructor therefore must not call it.
    Clockwork* self = nullptr;
    float seenRemain = -1.0f;
    Clockwork clock(
        900.0f,
        [&](float, int) {
            seenRemain = self->GetRemainSeconds();
            return true;
        },
        false);
    self = &clock;
    clock.TurnOn(100.0f, 0);
    EXPECT_FLOAT_EQ(seenRemain, 800.0f);
}

TEST_F(ClockworkTest, MissingCallbackIsLoggedAndTheClockStaysOff)
{
    orbis::LogCapture log;
    Clockwork clock(900.0f, nullptr, false);
    EXPECT_TRUE(log.Contains("Clockwork"));
    clock.TurnOn(0.0f, 0);
    EXPECT_FALSE(clock.IsOn());
}

} // namespace
} // namespace vorta::apptest
