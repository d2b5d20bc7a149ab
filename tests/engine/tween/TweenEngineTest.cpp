/*
 * Runs tweens inside a real engine frame loop, to check how they react to destroyed targets,
 * waiting routines, the time scale and engine shutdown. The fixture builds an engine on a virtual
 * clock and the tests advance it with Ticks, so a duration maps to a known number of frames, such
 * as 0.5 s to 30. The clock and the tween manager are reached through static access and outlive a
 * single test, so SetUp brings both into a known state before a test body runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace orbis
{
namespace
{

// A component with a value to tween and routines to host.
class Gauge final : public Component
{
public:
    float Fill = 0.0f;
};

// Tweens stepped by a real engine frame loop on a virtual clock of 60 frames per second.
class TweenEngineTest : public ::testing::Test
{
protected:
    // The clock is installed first, so the engine is built and ticked on it. KillAll then clears
    // tweens left in the shared manager, which would otherwise upset the TotalActive checks.
    void SetUp() override
    {
        Time::SetClock(std::make_unique<VirtualClock>(1.0 / 60.0));
        m_Engine = std::make_unique<Engine>(EngineConfig{});
        TweenManager::Instance().KillAll();
    }
    // The engine goes while the virtual clock is still installed. A test may have reset m_Engine
    // itself; resetting an empty pointer again does nothing.
    void TearDown() override
    {
        m_Engine.reset();
        Time::SetClock(nullptr);
    }
    void Ticks(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_Engine->Tick();
        }
    }

    std::unique_ptr<Engine> m_Engine;
};

// The move needs 24 frames and its target is gone after 7, so the 30 frames that follow would
// complete it if it lived on. OnKill stays silent too, unlike after an explicit Kill.
TEST_F(TweenEngineTest, DestroyedTargetKillsItsTweenSilently)
{
    SceneObject& tile = SceneObject::Create("Tile");
    int completed = 0;
    int killed = 0;
    int updates = 0;
    Tween tween = Tween::Move(tile.GetTransform(), {0, -5, 0}, 0.4f)
                      .OnComplete([&] { ++completed; })
                      .OnKill([&] { ++killed; })
                      .OnUpdate([&] { ++updates; });
    Ticks(6);
    Destroy(tile);
    Ticks(1); // the object goes at the end of this frame
    // Read after the frame that removes the object, because the tween may still update during that
    // frame.
    const int updatesBeforeDeath = updates;
    Ticks(30);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(updates, updatesBeforeDeath);
    EXPECT_EQ(TweenManager::Instance().TotalActive(), 0);
}

// The tween lasts 60 frames and only 50 run, so it cannot be inactive through normal completion.
// Passing gauge as the first argument ties the tween to the component's life; the lambdas alone
// only hold a reference to it.
TEST_F(TweenEngineTest, DestroyedComponentTargetKillsAGenericTween)
{
    SceneObject& bar = SceneObject::Create("Bar");
    Gauge& gauge = bar.AddComponent<Gauge>();
    Tween tween = Tween::Float(
        gauge, [&gauge] { return gauge.Fill; }, [&gauge](float v) { gauge.Fill = v; }, 1.0f, 1.0f);
    Ticks(10);
    EXPECT_GT(gauge.Fill, 0.0f);
    Destroy(gauge);
    Ticks(40); // would write into freed memory if the tween went on
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(bar.GetComponent<Gauge>(), nullptr);
}

// Both moves take 30 frames and 45 run. The dead child drops out without its OnComplete, while the
// sequence keeps its timing, finishes the other child and completes once.
TEST_F(TweenEngineTest, SequenceGoesOnWhenOneNestedTargetDies)
{
    SceneObject& doomed = SceneObject::Create("Doomed");
    SceneObject& kept = SceneObject::Create("Kept");
    int doomedCompleted = 0;
    int completed = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::MoveX(doomed.GetTransform(), 1.0f, 0.5f).OnComplete([&] { ++doomedCompleted; }))
        .Join(Tween::MoveX(kept.GetTransform(), 2.0f, 0.5f))
        .OnComplete([&] { ++completed; });
    Ticks(5);
    Destroy(doomed);
    Ticks(40);
    EXPECT_EQ(doomedCompleted, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(kept.GetTransform().GetPosition().x, 2.0f);
}

// SetTarget ties the whole sequence to panel, although an interval and a callback animate nothing.
// The 65 frames would pass the 30-frame interval, so any callback that still ran would show in
// calls.
TEST_F(TweenEngineTest, SequenceWithADestroyedTargetDiesWithoutCallbacks)
{
    SceneObject& panel = SceneObject::Create("Panel");
    int calls = 0;
    Sequence seq = Sequence::Create();
    seq.AppendInterval(0.5f)
        .AppendCallback([&] { ++calls; })
        .SetTarget(panel)
        .OnKill([&] { ++calls; })
        .OnComplete([&] { ++calls; });
    Ticks(5);
    Destroy(panel);
    Ticks(60);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(calls, 0);
}

// The parent sits at x = 10 with scale 2, so world (12, 4) is local ((12 - 10) / 2, 4 / 2) = (1,
// 2). Checking both spaces shows that the world target is converted through the parent.
TEST_F(TweenEngineTest, WorldMoveUnderAScaledParentReachesTheWorldTarget)
{
    SceneObject& board = SceneObject::Create("Board");
    board.GetTransform().SetLocalPosition({10, 0, 0});
    board.GetTransform().SetLocalScale(2.0f);
    SceneObject& tile = SceneObject::Create("Tile", &board.GetTransform());
    Tween::Move(tile.GetTransform(), {12, 4, 0}, 0.2f);
    Ticks(12);
    EXPECT_NEAR(tile.GetTransform().GetPosition().x, 12.0f, 1e-4f);
    EXPECT_NEAR(tile.GetTransform().GetPosition().y, 4.0f, 1e-4f);
    EXPECT_NEAR(tile.GetTransform().GetLocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(tile.GetTransform().GetLocalPosition().y, 2.0f, 1e-4f);
}

// The handle is taken by value, so the coroutine keeps its own copy across the wait. resumedFrame
// is a reference, so the caller's variable must live until the routine has ended.
Routine WaitForTween_Co(Tween tween, std::int64_t& resumedFrame)
{
    co_await tween.Completion();
    resumedFrame = Time::FrameCount();
}

TEST_F(TweenEngineTest, RoutineAwaitingCompletionResumesAfterTheTweenEnds)
{
    SceneObject& host = SceneObject::Create("Host");
    Gauge& gauge = host.AddComponent<Gauge>();
    std::int64_t completedFrame = -1;
    std::int64_t resumedFrame = -1;
    Tween tween = Tween::MoveX(host.GetTransform(), 1.0f, 0.5f)
                      .OnComplete([&] { completedFrame = Time::FrameCount(); });
    gauge.StartRoutine(WaitForTween_Co(tween, resumedFrame));
    // The tween needs 30 frames; 29 ticks leave it one short.
    Ticks(29);
    EXPECT_EQ(resumedFrame, -1);
    Ticks(1);
    EXPECT_EQ(completedFrame, 29); // frames count from 0: the 30th frame
    Ticks(1);
    // Routines run before tweens in a frame, so the wait ends in the next frame's routine phase.
    EXPECT_EQ(resumedFrame, completedFrame + 1);
}

TEST_F(TweenEngineTest, RoutineAwaitingAKilledTweenResumesToo)
{
    SceneObject& host = SceneObject::Create("Host");
    Gauge& gauge = host.AddComponent<Gauge>();
    std::int64_t resumedFrame = -1;
    Tween tween = Tween::MoveX(host.GetTransform(), 1.0f, 5.0f);
    gauge.StartRoutine(WaitForTween_Co(tween, resumedFrame));
    Ticks(3);
    // Killed between ticks, after frames 0 to 2, so the routine resumes in frame 3. The tween's 5
    // s rule out a normal end.
    tween.Kill();
    Ticks(1);
    EXPECT_EQ(resumedFrame, 3);

    // A handle to nothing does not wait at all.
    std::int64_t atOnce = -1;
    // No tick follows, so atOnce can only be set if StartRoutine runs the body straight through
    // before it returns.
    gauge.StartRoutine(WaitForTween_Co(Tween(), atOnce));
    EXPECT_EQ(atOnce, Time::FrameCount());
}

// Sixty frames are 1 s of real time but 0.5 s of game time at scale 0.5. SetUpdate(true) puts the
// second tween on real time, so it finishes while the first is halfway.
TEST_F(TweenEngineTest, TimeScaleSlowsGameTimeTweensOnly)
{
    Time::SetTimeScale(0.5f);
    SceneObject& a = SceneObject::Create("Scaled");
    SceneObject& b = SceneObject::Create("Real");
    Tween::MoveX(a.GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::MoveX(b.GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Ticks(60);
    EXPECT_NEAR(a.GetTransform().GetPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(b.GetTransform().GetPosition().x, 1.0f);
    Time::SetTimeScale(0.0f);
    Ticks(30);
    EXPECT_NEAR(a.GetTransform().GetPosition().x, 0.5f, 1e-4f);
    // The scale is set through a static call, so the test puts normal speed back itself.
    Time::SetTimeScale(1.0f);
}

// Shutdown runs OnKill for the tween and for the sequence without a target, hence 2. This differs
// from a destroyed target, which ends its tween silently.
TEST_F(TweenEngineTest, EngineShutdownKillsEveryTween)
{
    SceneObject& tile = SceneObject::Create("Tile");
    int killed = 0;
    int completed = 0;
    Tween::MoveX(tile.GetTransform(), 1.0f, 1.0f).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
    Sequence::Create().AppendInterval(1.0f).OnKill([&] { ++killed; });
    Ticks(2);
    m_Engine.reset();
    EXPECT_EQ(TweenManager::Instance().TotalActive(), 0);
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(completed, 0);
}

} // namespace
} // namespace orbis
