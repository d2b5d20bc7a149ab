/*
 * Drives small coroutines through a test engine and checks in which frame they resume, finish or
 * get stopped. The routines mark named steps in a Trace, which stamps them with the current frame
 * number, and a test compares those numbers with the frame in which it started the routine. A
 * routine runs its first step inside StartRoutine and moves on from a wait only when the test
 * ticks the engine. The order is therefore engine, ticks, host component, start, further ticks,
 * then the checks on the Trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace orbis;
using orbis::testing_support::TestEngine;

namespace
{

// Records the frame number at each named step.
struct Trace
{
    // Kept in the order of marking. A name marked twice stays in twice, and FrameOf then reports
    // the earlier frame.
    std::vector<std::pair<std::string, long long>> Steps;
    void Mark(const std::string& name) { Steps.emplace_back(name, static_cast<long long>(Time::FrameCount())); }
    long long FrameOf(const std::string& name) const
    {
        for (const auto& s : Steps)
            if (s.first == name)
                return s.second;
        // Stands for "never marked". Tests subtract a start frame from this result, so a missing
        // step shows up as a large negative offset and fails the comparison.
        return -100;
    }
    bool Has(const std::string& name) const { return FrameOf(name) != -100; }
};

// Adds nothing to Component; it gives the tests a concrete type to attach to an object and start
// routines on.
class Host final : public Component
{
};

// The coroutine keeps only a reference to the trace, so the trace must live for as long as the
// routine can still resume. With n = 0 the loop is skipped and "end" is marked without any
// suspension.
Routine WaitFrames(Trace& t, int n)
{
    t.Mark("begin");
    for (int i = 0; i < n; ++i)
    {
        co_await NextFrame();
    }
    t.Mark("end");
}

Routine WaitGame(Trace& t, double s)
{
    t.Mark("begin");
    co_await Seconds(s);
    t.Mark("end");
}

Routine WaitReal(Trace& t, double s)
{
    t.Mark("begin");
    co_await RealSeconds(s);
    t.Mark("end");
}

Routine WaitEnd(Trace& t)
{
    t.Mark("begin");
    co_await EndOfFrame();
    t.Mark("end");
}

Routine WaitUntilFlag(Trace& t, const bool& flag)
{
    t.Mark("begin");
    // The capture is by reference so that the condition sees the test change its own variable
    // later. A copy would stay false and the wait would never end.
    co_await Until([&flag] { return flag; });
    t.Mark("end");
}

Routine Child(Trace& t, int frames)
{
    t.Mark("child-begin");
    for (int i = 0; i < frames; ++i)
    {
        co_await NextFrame();
    }
    t.Mark("child-end");
}

Routine Parent(Trace& t, int childFrames)
{
    t.Mark("parent-begin");
    co_await Child(t, childFrames);
    t.Mark("parent-after-child");
}

} // namespace

TEST(Routine, FirstStepRunsInsideTheStartingCall)
{
    TestEngine engine;
    engine.Tick();
    Trace t;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    host.StartRoutine(WaitFrames(t, 1));
    // There has been no tick since StartRoutine, so "begin" can only have been marked inside that
    // call.
    ASSERT_TRUE(t.Has("begin"));
    EXPECT_FALSE(t.Has("end"));
}

// Each wait resumes in a known frame, counted from the frame in which the routine started.
struct WaitCase
{
    const char* Name;
    int StartFrame;
    int ExpectedEndOffset;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.Name; }

class RoutineWaits : public ::testing::TestWithParam<WaitCase>
{
};

TEST_P(RoutineWaits, ResumeInTheExpectedFrame)
{
    const WaitCase& c = GetParam();
    TestEngine engine;
    engine.Tick(c.StartFrame);
    Trace t;
    bool flag = false;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    std::string name = c.Name;
    // Read after the warm-up ticks and just before the start, because the expected offsets are
    // counted from this frame.
    const long long start = Time::FrameCount();
    if (name == "next-frame")
        host.StartRoutine(WaitFrames(t, 1));
    else if (name == "three-frames")
        host.StartRoutine(WaitFrames(t, 3));
    else if (name == "half-second")
        host.StartRoutine(WaitGame(t, 0.5));
    else if (name == "real-quarter")
        host.StartRoutine(WaitReal(t, 0.25));
    else if (name == "end-of-frame")
        host.StartRoutine(WaitEnd(t));
    else if (name == "until")
        host.StartRoutine(WaitUntilFlag(t, flag));
    // The limit of 60 ticks keeps a wait that never resumes from hanging the test; the longest
    // case needs 30.
    for (int i = 0; i < 60 && !t.Has("end"); ++i)
    {
        // The flag is set between ticks. After four ticks the count is start + 4, the flag turns
        // true, and the next tick runs frame start + 5, which gives the expected offset of 5.
        if (name == "until" && Time::FrameCount() == start + 4)
            flag = true;
        engine.Tick();
    }
    ASSERT_TRUE(t.Has("end")) << c.Name;
    EXPECT_EQ(t.FrameOf("end") - start, c.ExpectedEndOffset) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaits,
                         ::testing::Values(WaitCase{"next-frame", 1, 1}, WaitCase{"three-frames", 1, 3},
                                           // 0.5 s at 60 fps: 30 frames of game time later.
                                           WaitCase{"half-second", 2, 30}, WaitCase{"real-quarter", 2, 15},
                                           // Started outside the frame: the end of the next frame.
                                           WaitCase{"end-of-frame", 1, 1},
                                           // The flag turns true before frame start+5 runs.
                                           WaitCase{"until", 1, 5}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "next-frame" becomes "next_frame".
                             std::string n = info.param.Name;
                             for (auto& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

TEST(Routine, GameTimeWaitFollowsTheTimeScaleButRealTimeDoesNot)
{
    TestEngine engine;
    engine.Tick();
    Time::SetTimeScale(0.5f);
    Trace game;
    Trace real;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    const long long start = Time::FrameCount();
    host.StartRoutine(WaitGame(game, 0.5));
    host.StartRoutine(WaitReal(real, 0.5));
    // At half speed, 0.5 s of game time takes 1 s of real time, or 60 frames at 60 fps, while the
    // real wait takes 30. The 120 ticks leave room for both to end.
    engine.Tick(120);
    EXPECT_EQ(real.FrameOf("end") - start, 30);
    EXPECT_EQ(game.FrameOf("end") - start, 60);
    // The scale is set through a static call, not on this engine object, so it is put back to 1.
    // The checks above are EXPECTs, which don't return early and skip this line.
    Time::SetTimeScale(1.0f);
}

TEST(Routine, ChildEndResumesParentInTheSameStep)
{
    TestEngine engine;
    engine.Tick();
    Trace t;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    const long long start = Time::FrameCount();
    host.StartRoutine(Parent(t, 2));
    // Eager start: parent and child both ran their first steps inside the call.
    EXPECT_TRUE(t.Has("parent-begin"));
    EXPECT_TRUE(t.Has("child-begin"));
    engine.Tick(3);
    // The child waits twice, so it ends at start + 2. The next check shows that the parent doesn't
    // lose a further frame before it continues.
    EXPECT_EQ(t.FrameOf("child-end") - start, 2);
    EXPECT_EQ(t.FrameOf("parent-after-child"), t.FrameOf("child-end"));
}

TEST(Routine, AwaitingAFinishedChildContinuesAtOnce)
{
    TestEngine engine;
    engine.Tick();
    Trace t;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    // With zero frames the child never suspends, so the parent runs to its end inside StartRoutine
    // and no tick follows before the checks.
    host.StartRoutine(Parent(t, 0));
    EXPECT_TRUE(t.Has("parent-after-child"));
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

// Stopping: deactivating or destroying the host, or stopping by id, ends the routine for good.
TEST(Routine, StopsWhenTheHostIsDeactivatedDestroyedOrStopped)
{
    for (const std::string how : {"deactivate", "deactivate-parent", "destroy", "stop-one", "stop-all"})
    {
        TestEngine engine;
        engine.Tick();
        Trace t;
        auto& parent = SceneObject::Create("parent");
        auto& object = SceneObject::Create("host", &parent.GetTransform());
        auto& host = object.AddComponent<Host>();
        // The child needs three frames and gets one before the stop, so both routines are
        // suspended in the middle when the host acts on them.
        RoutineId id = host.StartRoutine(Parent(t, 3));
        engine.Tick();
        if (how == "deactivate")
            object.SetActive(false);
        else if (how == "deactivate-parent")
            parent.SetActive(false);
        else if (how == "destroy")
            Destroy(object);
        else if (how == "stop-one")
            host.StopRoutine(id);
        else
            host.StopAllRoutines();
        engine.Tick(10);
        EXPECT_FALSE(t.Has("child-end")) << how;
        EXPECT_FALSE(t.Has("parent-after-child")) << how;
        // Only the parent was started on the host, but the wait in progress belongs to the child.
        // Zero here means that the nested wait was dropped from the scheduler as well.
        EXPECT_EQ(RoutineScheduler::Instance().WaitingCount(), 0u) << how;
    }
}

namespace
{
Routine StopsItself(Trace& t, Component& host)
{
    t.Mark("begin");
    co_await NextFrame();
    // Deactivating the host doesn't cut the running step short: the body continues to its next
    // co_await, so "after-stop" is marked, and it is never resumed from there.
    host.GetSceneObject().SetActive(false);
    t.Mark("after-stop");
    co_await NextFrame();
    t.Mark("never");
}
} // namespace

TEST(Routine, ARoutineMayDeactivateItsOwnHost)
{
    TestEngine engine;
    engine.Tick();
    Trace t;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    host.StartRoutine(StopsItself(t, host));
    engine.Tick(5);
    EXPECT_TRUE(t.Has("after-stop"));
    EXPECT_FALSE(t.Has("never"));
}

namespace
{
Routine Throws(Trace& t)
{
    t.Mark("begin");
    // Waiting first makes the exception come out during an engine tick and not inside the
    // StartRoutine call.
    co_await NextFrame();
    throw std::runtime_error("boom");
}
} // namespace

TEST(Routine, AnExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    TestEngine engine;
    engine.Tick();
    LogCapture log;
    Trace a;
    Trace b;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    host.StartRoutine(Throws(a));
    // Shares the host with the throwing routine and ends one frame after the throw, so reaching
    // "end" proves that the failure didn't take its sibling down.
    host.StartRoutine(WaitFrames(b, 2));
    engine.Tick(3);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(b.Has("end"));
}
