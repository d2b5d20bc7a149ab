/*
 * Drives sequences of tweens with hand-picked time steps and checks positions, callback order and
 * handle state after each one. Every test builds its timeline first and only then steps time,
 * because a sequence takes no more elements once it has started. From then on the sequence moves
 * its children, and the manager counts it as one active tween however much is nested in it. Most
 * step lengths are sums of powers of two, so the sums are exact in float and a boundary is hit
 * precisely. Callbacks record into local counters or lists that outlive the steps using them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace orbis
{
namespace
{

using SequenceTest = TweenFixture;

// A linear x move by `by`, for timelines whose values are easy to read.
Tween Slide(Transform& t, float to, float seconds)
{
    // `to` is the x where the move ends, not a distance: starting from 5 with a `to` of 1, the
    // object is at 3 halfway through. The linear ease keeps the expected values plain fractions.
    return Tween::LocalMoveX(t, to, seconds).SetEase(Ease::Linear);
}

TEST_F(SequenceTest, TimelineOfAppendJoinInsertAndIntervals)
{
    Transform& a = MakeObject("a");
    Transform& b = MakeObject("b");
    Transform& c = MakeObject("c");
    Transform& d = MakeObject("d");
    Sequence seq = Sequence::Create();
    seq.Append(Slide(a, 1.0f, 0.5f))            // a: 0.0 .. 0.5
        .Join(Slide(b, 1.0f, 0.25f))            // b: 0.0 .. 0.25
        .AppendInterval(0.25f)                  // 0.5 .. 0.75 empty
        .Append(Slide(c, 1.0f, 0.5f))           // c: 0.75 .. 1.25
        .Insert(0.125f, Slide(d, 1.0f, 0.25f)); // d: 0.125 .. 0.375
    // The length is the latest end on the timeline, here that of c. Join starts b together with a,
    // and Insert places d at an absolute time, so neither makes the sequence longer.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    struct Expect
    {
        float Time, A, B, C, D;
    };
    const Expect timeline[] = {
        {0.125f, 0.25f, 0.5f, 0.0f, 0.0f}, {0.25f, 0.5f, 1.0f, 0.0f, 0.5f}, {0.625f, 1.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 0.5f, 1.0f},    {1.25f, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    float now = 0.0f;
    for (const Expect& e : timeline)
    {
        SCOPED_TRACE(e.Time);
        // The table holds absolute times, while Step takes the time since the previous row.
        Step(e.Time - now);
        now = e.Time;
        EXPECT_NEAR(a.GetLocalPosition().x, e.A, 1e-5f);
        EXPECT_NEAR(b.GetLocalPosition().x, e.B, 1e-5f);
        EXPECT_NEAR(c.GetLocalPosition().x, e.C, 1e-5f);
        EXPECT_NEAR(d.GetLocalPosition().x, e.D, 1e-5f);
    }
    // A finished sequence is removed by default, and its handle then reports inactive.
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PrependAndPrependIntervalMoveEverythingLater)
{
    Transform& a = MakeObject("a");
    Transform& b = MakeObject("b");
    std::vector<std::string> events;
    Sequence seq = Sequence::Create();
    // Each prepend shifts what is already there, the callback included. The length grows from 0.5
    // to 0.75 and then to 1.0, and the element prepended last comes first.
    seq.Append(Slide(a, 1.0f, 0.5f))
        .AppendCallback([&] { events.push_back("after a"); })
        .Prepend(Slide(b, 1.0f, 0.25f))
        .PrependInterval(0.25f);
    // interval 0 .. 0.25, b 0.25 .. 0.5, a 0.5 .. 1.0, callback at 1.0
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Step(0.375f);
    EXPECT_NEAR(b.GetLocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(a.GetLocalPosition().x, 0.0f);
    Step(0.375f);
    EXPECT_NEAR(a.GetLocalPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(events.empty());
    Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"after a"}));
}

TEST_F(SequenceTest, NestedTweensOnlyRunInsideTheirSequence)
{
    Transform& t = MakeObject();
    Tween move = Slide(t, 1.0f, 0.5f);
    Sequence seq = Sequence::Create();
    seq.AppendInterval(1.0f).Append(move);
    // Appending takes the move out of the manager's own count, so only the sequence is left. The
    // move stays active and counts as playing even while the interval before it runs.
    EXPECT_EQ(TweenManager::Instance().TotalActive(), 1);
    Step(0.5f);
    EXPECT_EQ(t.GetLocalPosition().x, 0.0f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(move.IsPlaying());

    LogCapture log;
    // The call is refused with a log message, since removing a child would leave a hole in the
    // timeline. The move ends only when the sequence is killed below.
    move.Kill(); // controlled through the sequence only
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(log.Contains("dies with its sequence"));

    Step(0.75f);
    EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-5f);
    seq.Kill();
    EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTest, TweensOnOneValueChainFromWhereThePreviousEnded)
{
    Transform& t = MakeObject();
    t.SetLocalPosition({5, 0, 0});
    Sequence seq = Sequence::Create();
    // Each move reads its start value when its turn comes, not when it is created. Otherwise the
    // second would run from 5 to 3.
    seq.Append(Slide(t, 1.0f, 0.5f)).Append(Slide(t, 3.0f, 0.5f));
    Step(0.25f);
    EXPECT_NEAR(t.GetLocalPosition().x, 3.0f, 1e-5f);
    // One step past the first move: the second starts from its end, 1, not from 5.
    Step(0.5f);
    EXPECT_NEAR(t.GetLocalPosition().x, 2.0f, 1e-5f);
    Step(0.25f);
    EXPECT_EQ(t.GetLocalPosition().x, 3.0f);
}

TEST_F(SequenceTest, ACallbackFiresOnceWhenAStepJumpsPastIt)
{
    std::vector<std::string> events;
    Sequence seq = Sequence::Create();
    // The callbacks are added out of order and must be sorted by time. The latest one, at 0.3,
    // also sets the length so far, so the interval of 0.7 ends at 1.0.
    seq.InsertCallback(0.3f, [&] { events.push_back("0.3"); })
        .InsertCallback(0.1f, [&] { events.push_back("0.1"); })
        .InsertCallback(0.2f, [&] { events.push_back("0.2"); })
        .AppendInterval(0.7f)
        .AppendCallback([&] { events.push_back("end"); })
        .OnComplete([&] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Step(0.05f);
    EXPECT_TRUE(events.empty());
    Step(0.5f); // past all three at once: each once, in time order
    EXPECT_EQ(events, (std::vector<std::string>{"0.1", "0.2", "0.3"}));
    Step(0.2f);
    Step(0.4f);
    EXPECT_EQ(events, (std::vector<std::string>{"0.1", "0.2", "0.3", "end", "complete"}));
}

TEST_F(SequenceTest, CallbackAtTheFrameWhereTimeReachesIt)
{
    // 0.4 s built from 1/60 s steps is short of 0.4 by float rounding; it still counts.
    int fired = 0;
    Sequence seq = Sequence::Create();
    seq.InsertCallback(0.4f, [&] { ++fired; }).AppendInterval(1.0f);
    // 23 frames reach about 0.383 s, still too early; the 24th arrives at 0.4.
    Frames(23);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(30);
    EXPECT_EQ(fired, 1);
}

TEST_F(SequenceTest, CallbackAtTimeZeroFiresOnTheFirstStep)
{
    int fired = 0;
    Sequence seq = Sequence::Create();
    seq.AppendCallback([&] { ++fired; }).AppendInterval(1.0f);
    // Adding a callback at time 0 does not call it. It waits for the first step and must not fire
    // again on the second.
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);
    Step();
    EXPECT_EQ(fired, 1);
}

// One row of the loop table: the loop settings, the total time to run, and what must have happened
// by then.
struct LoopCase
{
    const char* Name;
    LoopType Type;
    int Loops;
    float Time;
    // Calls of the callbacks at 0, 0.25 and 1 (the end) by then.
    int AtStart, AtQuarter, AtEnd;
    float X;
    bool Completed;
};

// gtest finds this function by its signature and uses it to print the parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.Name; }

class SequenceLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase>
{
};

TEST_P(SequenceLoops, CallbacksFireOncePerLoop)
{
    const LoopCase& c = GetParam();
    Transform& t = MakeObject();
    int atStart = 0, atQuarter = 0, atEnd = 0, completed = 0;
    Sequence seq = Sequence::Create();
    // One loop lasts 1 s: a callback at 0, the move from 0 to 1 alongside it, a callback at 0.25
    // and one at the end.
    seq.AppendCallback([&] { ++atStart; })
        .Append(Slide(t, 1.0f, 1.0f))
        .InsertCallback(0.25f, [&] { ++atQuarter; })
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(c.Loops, c.Type)
        .OnComplete([&] { ++completed; });
    // Time advances in eighths of a second. The small margin keeps rounding from adding one step
    // too many.
    for (float now = 0.0f; now < c.Time - 1e-4f; now += 0.125f)
    {
        Step(0.125f);
    }
    EXPECT_EQ(atStart, c.AtStart);
    EXPECT_EQ(atQuarter, c.AtQuarter);
    EXPECT_EQ(atEnd, c.AtEnd);
    EXPECT_NEAR(t.GetLocalPosition().x, c.X, 1e-5f);
    EXPECT_EQ(completed, c.Completed ? 1 : 0);
}

// In a Yoyo the callbacks at a turning point fire on arrival and again on leaving. At 1.875 s the
// play head has gone to 1 and back to 0.125, so the quarter callback has fired twice, the end
// callback twice and the start callback once. At 2.5 s the start callback has fired at the
// beginning, on the return to 0 and on setting off again, three times in all. The lambda at the
// end names the cases, and gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceLoops,
    ::testing::Values(
        // Restart: every loop starts over at 0 with the tween back at its start value.
        LoopCase{"RestartSecondLoop", LoopType::Restart, 3, 1.375f, 2, 2, 1, 0.375f, false},
        LoopCase{"RestartDone", LoopType::Restart, 3, 3.0f, 3, 3, 3, 1.0f, true},
        // Yoyo: the second loop plays backwards; its callbacks fire as the play head passes them.
        LoopCase{"YoyoBackwards", LoopType::Yoyo, 2, 1.5f, 1, 1, 2, 0.5f, false},
        LoopCase{"YoyoBackPastQuarter", LoopType::Yoyo, 2, 1.875f, 1, 2, 2, 0.125f, false},
        LoopCase{"YoyoDone", LoopType::Yoyo, 2, 2.0f, 2, 2, 2, 0.0f, true},
        LoopCase{"YoyoThirdLoop", LoopType::Yoyo, 3, 2.5f, 3, 3, 2, 0.5f, false},
        LoopCase{"Endless", LoopType::Restart, -1, 4.5f, 5, 5, 4, 0.5f, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SequenceTest, OneHugeStepRunsEveryLoopsCallbacks)
{
    int quarter = 0;
    int completed = 0;
    Sequence seq = Sequence::Create();
    seq.InsertCallback(0.25f, [&] { ++quarter; })
        .AppendInterval(1.0f)
        .SetLoops(4, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // Four loops take 4 s, so this one step passes them all. Each pass, forwards or backwards,
    // crosses the quarter mark once, and the completion fires once for the whole sequence.
    Step(10.0f);
    EXPECT_EQ(quarter, 4);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndFiringPendingCallbacks)
{
    Transform& t = MakeObject();
    std::vector<std::string> events;
    Sequence seq = Sequence::Create();
    seq.AppendCallback([&] { events.push_back("start"); })
        .Append(Slide(t, 2.0f, 1.0f))
        .AppendCallback([&] { events.push_back("end"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Step(0.5f);
    // Only what lies ahead of the play head still fires: "start" has already run and is not
    // repeated. The sequence's own completion follows its last callback, and the kill comes last.
    seq.Complete();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "complete", "kill"}));
    EXPECT_EQ(t.GetLocalPosition().x, 2.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteCompletesAnUnstartedSequence)
{
    Transform& t = MakeObject();
    std::vector<std::string> events;
    Sequence seq = Sequence::Create();
    seq.Append(Slide(t, 2.0f, 1.0f).OnComplete([&] { events.push_back("move"); }))
        .InsertCallback(0.5f, [&] { events.push_back("half"); })
        .OnComplete([&] { events.push_back("complete"); });
    // No step has run yet, so the whole timeline is played in this call. The order follows time,
    // with the callback at 0.5 before the end of the move at 1.0, and the sequence itself last.
    seq.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "move", "complete"}));
    EXPECT_EQ(t.GetLocalPosition().x, 2.0f);
}

TEST_F(SequenceTest, KillWithoutCompleteFiresNothingButOnKill)
{
    Transform& t = MakeObject();
    std::vector<std::string> events;
    Sequence seq = Sequence::Create();
    seq.Append(Slide(t, 2.0f, 1.0f).OnKill([&] { events.push_back("nested kill"); }))
        .AppendCallback([&] { events.push_back("end"); })
        .SetId("fall")
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Step(0.5f);
    // The return value counts the sequence and not the move inside it. The child is told of the
    // kill before its parent, and the object stays halfway at 1.
    EXPECT_EQ(TweenManager::Instance().Kill("fall"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"nested kill", "kill"}));
    EXPECT_NEAR(t.GetLocalPosition().x, 1.0f, 1e-5f);
}

TEST_F(SequenceTest, CompleteByIdAndPlayingById)
{
    int completed = 0;
    // The handle is dropped at once. The sequence lives on in the manager and can still be found
    // by its id.
    Sequence::Create().AppendInterval(1.0f).SetId("ChangeOrnamentSeqID").OnComplete([&] { ++completed; });
    Sequence::Create().AppendInterval(1.0f).SetId("ChangeOrnamentSeqID").OnComplete([&] { ++completed; });
    Step();
    const std::vector<Tween> running = TweenManager::Instance().PlayingById("ChangeOrnamentSeqID");
    ASSERT_EQ(running.size(), 2u);
    Tween first = running.front();
    first.Complete();
    EXPECT_EQ(completed, 1);
    // The first sequence has completed and is gone, so only one is left to kill, and a plain kill
    // does not run its completion.
    EXPECT_EQ(TweenManager::Instance().Kill("ChangeOrnamentSeqID"), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::Instance().TotalActive(), 0);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstStep)
{
    int completed = 0;
    // A sequence without elements has zero length, but it still waits for a step, which leaves the
    // caller time to set it up.
    Sequence seq = Sequence::Create().OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndNestedCompletions)
{
    Transform& t = MakeObject();
    std::vector<std::string> events;
    Sequence inner = Sequence::Create();
    inner.Append(Slide(t, 1.0f, 0.5f).OnComplete([&] { events.push_back("move"); }))
        .AppendCallback([&] { events.push_back("inner end"); })
        .OnComplete([&] { events.push_back("inner"); });
    Sequence outer = Sequence::Create();
    // The inner sequence fills 0.25 .. 0.75 of the outer one, so at 0.5 its move is halfway.
    outer.AppendInterval(0.25f).Append(inner).AppendCallback([&] { events.push_back("outer end"); });
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Step(0.5f);
    EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(events.empty());
    Step(0.25f);
    // All four fall on time 0.75. The order goes from the inside out: the move, the inner
    // callback, the inner completion, and only then the next element of the outer sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"move", "inner end", "inner", "outer end"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, NestedDelayAndLoopsTakeTheirPlaceInTheTimeline)
{
    Transform& t = MakeObject();
    Sequence seq = Sequence::Create();
    // The delay counts once and the duration once per loop: 0.5 + 2 * 0.5 = 1.5. The move goes out
    // during 0.5 .. 1.0 and comes back during 1.0 .. 1.5, ending at 0.
    seq.Append(Slide(t, 1.0f, 0.5f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Step(0.25f);
    EXPECT_EQ(t.GetLocalPosition().x, 0.0f);
    Step(0.5f);
    EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-5f);
    Step(0.5f);
    EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-5f); // on its way back
    Step(0.25f);
    EXPECT_EQ(t.GetLocalPosition().x, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ElementsCannotBeAddedOnceItRuns)
{
    Transform& t = MakeObject();
    Sequence seq = Sequence::Create();
    seq.AppendInterval(1.0f);
    // Even a single step counts as a start and closes the timeline to new elements.
    Step();
    LogCapture log;
    Tween late = Slide(t, 1.0f, 0.5f);
    seq.Append(late);
    EXPECT_TRUE(log.Contains("cannot be added once the sequence has started"));
    // The refused tween runs on its own.
    Step(0.25f);
    EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST_F(SequenceTest, ASequenceCannotContainItself)
{
    LogCapture log;
    Sequence outer = Sequence::Create();
    Sequence inner = Sequence::Create();
    outer.Append(inner);
    // The first append is valid and makes inner a child of outer. This one would close a circle
    // and the next is a direct self-append, hence two messages. One active entry remains, the
    // outer sequence with inner inside it.
    inner.Append(outer);
    outer.Append(outer);
    EXPECT_EQ(log.Count("cannot contain itself"), 2);
    EXPECT_EQ(TweenManager::Instance().TotalActive(), 1);
}

TEST_F(SequenceTest, CallbacksMayKillTheirOwnSequence)
{
    int after = 0;
    Sequence seq = Sequence::Create();
    // The step of 0.5 covers both callbacks. After the kill at 0.1 the sequence must stop in
    // mid-step, so the callback at 0.2 never runs.
    seq.InsertCallback(0.1f, [&] { seq.Kill(); }).InsertCallback(0.2f, [&] { ++after; }).AppendInterval(1.0f);
    Step(0.5f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(after, 0);
}

TEST_F(SequenceTest, PausedSequenceHoldsItsChildren)
{
    Transform& t = MakeObject();
    Sequence seq = Sequence::Create();
    seq.Append(Slide(t, 1.0f, 1.0f));
    Step(0.25f);
    seq.Pause();
    // Time that passes during a pause is not made up later: after Play the move goes on from 0.25.
    Step(0.5f);
    EXPECT_NEAR(t.GetLocalPosition().x, 0.25f, 1e-5f);
    seq.Play();
    Step(0.25f);
    EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, RestartRewindsAKeptSequence)
{
    Transform& t = MakeObject();
    t.SetLocalPosition({-1, 0, 0});
    int starts = 0;
    int completed = 0;
    Sequence seq = Sequence::Create();
    // Automatic removal is turned off, so the sequence remains after completion and can be
    // restarted through the same handle.
    seq.AppendCallback([&] { ++starts; })
        .Append(Slide(t, 1.0f, 0.5f))
        .Append(Slide(t, 2.0f, 0.5f))
        .SetAutoKill(false)
        .OnComplete([&] { ++completed; });
    // 70 frames of 1/60 s are about 1.17 s, enough to pass the end at 1.0.
    Frames(70);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(t.GetLocalPosition().x, 2.0f);

    // The rewind takes effect at once, without a step. Both moves are undone, which brings x back
    // to -1, the value before the first move, and not to 1, where the second began.
    seq.Restart();
    // Back to where the timeline began: the first move's start value.
    EXPECT_EQ(t.GetLocalPosition().x, -1.0f);
    Step(0.25f);
    EXPECT_NEAR(t.GetLocalPosition().x, 0.0f, 1e-5f);
    // The callback at time 0 belongs to the timeline, so the second run fires it again.
    EXPECT_EQ(starts, 2);
    Frames(60);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(t.GetLocalPosition().x, 2.0f);
}

TEST_F(SequenceTest, NestedTweenCompletionIsVisibleOnItsHandle)
{
    Transform& t = MakeObject();
    Tween first = Slide(t, 1.0f, 0.25f);
    Sequence seq = Sequence::Create();
    seq.Append(first).AppendInterval(1.0f);
    Step(0.125f);
    EXPECT_FALSE(first.IsComplete());
    Step(0.25f);
    // At 0.375 s the move has passed its end at 0.25, but the sequence still has its interval to
    // run. The child's handle already reports completion while the parent goes on playing.
    EXPECT_TRUE(first.IsComplete());
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(seq.IsPlaying());
}

} // namespace
} // namespace orbis
