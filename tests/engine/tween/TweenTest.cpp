/*
 * Checks tween behaviour by stepping the shared manager by hand, so each test decides exactly how
 * much time passes. A test makes detached objects, starts tweens through the factories and
 * setters, advances with Step or Frames, then compares positions, callback counts and handle
 * states. Frames moves in steps of 1/60 s, while tests that need exact sums pass binary fractions
 * such as 0.125 or 0.25. Many tweens use a linear ease so that the expected value is simply the
 * elapsed share of the duration. Callbacks capture locals by reference, so their tweens must not
 * step after those locals are gone; the fixture kills leftovers between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace orbis
{
namespace
{

using TweenTest = TweenFixture;

// At half the duration OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so y is 0.75 * 2 = 1.5. After 23
// steps the tween must still be short of its end. The final position is compared exactly, because
// the last step has to land on the target whatever rounding the accumulated time carries.
TEST_F(TweenTest, CompletesInTheFrameWhereAccumulatedTimeReachesItsDuration)
{
    Transform& t = MakeObject();
    int completed = 0;
    Tween tween = Tween::Move(t, {1.0f, 2.0f, 0.0f}, 0.4f).OnComplete([&] { ++completed; });

    Frames(12);
    // Halfway through with the default OutQuad ease: 0.75 of the way.
    EXPECT_NEAR(t.GetPosition().x, 0.75f, 1e-4f);
    EXPECT_NEAR(t.GetPosition().y, 1.5f, 1e-4f);
    Frames(11);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NE(t.GetPosition().x, 1.0f);

    Step(); // the 24th step of 1/60 s reaches 0.4 s
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.GetPosition(), Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_FALSE(tween.IsActive());

    // Steps after the end must not fire OnComplete again.
    Frames(5);
    EXPECT_EQ(completed, 1);
}

// Each case pairs a factory with a reader for one component of the property it should write. All
// durations are 0.1 s, which is 6 frames, so a single loop can run them all.
TEST_F(TweenTest, TransformFactoriesWriteTheirProperty)
{
    struct Case
    {
        const char* Name;
        // Starts the tween on a fresh object, so no case sees values left by another.
        std::function<Tween(Transform&)> Make;
        // Reads world or local values to match the factory. The uniform scale case adds x and y,
        // so that a change to just one axis would not give 0.
        std::function<float(const Transform&)> Read;
        float Expected;
    };
    const std::vector<Case> cases = {
        {"Move",
         [](Transform& t) {
             return Tween::Move(t, {3, 4, 5}, 0.1f);
         },
         [](const Transform& t) { return t.GetPosition().z; }, 5},
        {"MoveX", [](Transform& t) { return Tween::MoveX(t, 3, 0.1f); },
         [](const Transform& t) { return t.GetPosition().x; }, 3},
        {"MoveY", [](Transform& t) { return Tween::MoveY(t, -2, 0.1f); },
         [](const Transform& t) { return t.GetPosition().y; }, -2},
        {"LocalMove",
         [](Transform& t) {
             return Tween::LocalMove(t, {1, 1, 1}, 0.1f);
         },
         [](const Transform& t) { return t.GetLocalPosition().x; }, 1},
        {"LocalMoveX", [](Transform& t) { return Tween::LocalMoveX(t, 7, 0.1f); },
         [](const Transform& t) { return t.GetLocalPosition().x; }, 7},
        {"LocalMoveY", [](Transform& t) { return Tween::LocalMoveY(t, 8, 0.1f); },
         [](const Transform& t) { return t.GetLocalPosition().y; }, 8},
        {"Scale",
         [](Transform& t) {
             return Tween::Scale(t, Vec3{2, 3, 4}, 0.1f);
         },
         [](const Transform& t) { return t.GetLocalScale().y; }, 3},
        {"ScaleUniform", [](Transform& t) { return Tween::Scale(t, 0.0f, 0.1f); },
         [](const Transform& t) { return t.GetLocalScale().x + t.GetLocalScale().y; }, 0},
        {"ScaleX", [](Transform& t) { return Tween::ScaleX(t, -0.5f, 0.1f); },
         [](const Transform& t) { return t.GetLocalScale().x; }, -0.5f},
        {"ScaleY", [](Transform& t) { return Tween::ScaleY(t, 2, 0.1f); },
         [](const Transform& t) { return t.GetLocalScale().y; }, 2},
        {"Rotate", [](Transform& t) { return Tween::Rotate(t, 90, 0.1f); },
         [](const Transform& t) { return t.GetRotation(); }, 90},
        {"LocalRotate", [](Transform& t) { return Tween::LocalRotate(t, 360, 0.1f); },
         [](const Transform& t) { return t.GetLocalRotation(); }, 360},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Transform& t = MakeObject(c.Name);
        Tween tween = c.Make(t);
        Frames(6);
        EXPECT_FLOAT_EQ(c.Read(t), c.Expected);
        EXPECT_FALSE(tween.IsActive());
    }
}

// The 30 delay frames are split so that the object can be moved to 5 in between. Half of the tween
// then gives 5 + (10 - 5) * 0.5 = 7.5; a start value of 0 taken at creation would give 5 instead.
TEST_F(TweenTest, StartValueIsReadWhenTheTweenTakesItsFirstStep)
{
    Transform& t = MakeObject();
    Tween::MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // Moved by other code before the delay ends: the tween starts from there.
    Frames(15);
    t.SetPosition({5, 0, 0});
    Frames(15);
    EXPECT_NEAR(t.GetPosition().x, 5.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(t.GetPosition().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, DelayLeftoverCarriesIntoTheTween)
{
    Transform& t = MakeObject();
    Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    Step(0.2f);
    EXPECT_EQ(t.GetPosition().x, 0.0f);
    Step(0.3f); // 0.05 s into the delay's end, 0.25 s into the tween
    EXPECT_NEAR(t.GetPosition().x, 0.25f, 1e-5f);
}

// SetRelative adds the given value to the start, so the end is 2 + 3 = 5. From swaps the
// direction: the given value becomes the start and the object's current x the end. With
// FromRelative that start is 2 + 3 = 5.
TEST_F(TweenTest, RelativeAndFromTweens)
{
    struct Case
    {
        const char* Name;
        bool Relative;
        bool From;
        bool FromRelative;
        float AtStart;
        float AtEnd;
    };
    // The object starts at x = 2 and the tween is given 3.
    const Case cases[] = {
        {"to", false, false, false, 2.0f, 3.0f},
        {"relative to", true, false, false, 2.0f, 5.0f},
        {"from", false, true, false, 3.0f, 2.0f},
        {"relative from", false, true, true, 5.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Transform& t = MakeObject(c.Name);
        t.SetPosition({2, 0, 0});
        Tween tween = Tween::MoveX(t, 3.0f, 0.5f);
        tween.SetRelative(c.Relative);
        if (c.From)
        {
            tween.From(c.FromRelative);
            // From jumps to the start value at once.
            EXPECT_FLOAT_EQ(t.GetPosition().x, c.AtStart);
        }
        // A step of zero length lets the tween read its start value without advancing, so x must
        // still be AtStart.
        Step(0.0f);
        EXPECT_FLOAT_EQ(t.GetPosition().x, c.AtStart);
        Frames(30);
        EXPECT_FLOAT_EQ(t.GetPosition().x, c.AtEnd);
    }
}

// Yoyo runs each second loop backwards. At 1.25 s the tween is a quarter into loop two, giving 1 -
// 0.25 = 0.75; at 7.25 s it is a quarter into the eighth loop, which also runs back. Time past the
// last loop leaves the end value standing.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth)
{
    struct Case
    {
        const char* Name;
        // A count of -1 repeats without end, so that case expects no completion.
        int Loops;
        LoopType Type;
        float Time;
        float Expected;
    };
    // A linear tween from 0 to 1 over 1 s.
    const Case cases[] = {
        {"restart, second loop", 3, LoopType::Restart, 1.25f, 0.25f},
        {"restart, end", 3, LoopType::Restart, 3.5f, 1.0f},
        {"yoyo, back half", 2, LoopType::Yoyo, 1.25f, 0.75f},
        {"yoyo, even loops end at the start", 2, LoopType::Yoyo, 2.5f, 0.0f},
        {"yoyo, odd loops end at the end", 3, LoopType::Yoyo, 3.5f, 1.0f},
        {"endless yoyo", -1, LoopType::Yoyo, 7.25f, 0.75f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Transform& t = MakeObject(c.Name);
        int completed = 0;
        Tween::MoveX(t, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.Loops, c.Type)
            .OnComplete([&] { ++completed; });
        Step(0.0f);
        // Steps of 0.125 add up exactly in binary, so loop borders are hit precisely; 1.25 s takes
        // 10 steps. The small margin only guards the loop condition.
        for (float elapsed = 0.0f; elapsed + 0.125f <= c.Time + 1e-4f; elapsed += 0.125f)
        {
            Step(0.125f);
        }
        EXPECT_NEAR(t.GetPosition().x, c.Expected, 1e-4f);
        EXPECT_EQ(completed, (c.Loops > 0 && c.Time >= static_cast<float>(c.Loops)) ? 1 : 0);
        // Unfinished and endless tweens hold a reference to this iteration's completed, so they
        // must be gone before the next case steps the manager.
        TweenManager::Instance().KillAll();
    }
}

// The peak lies between the start and the end, so it is collected over all 24 steps. It must pass
// the target by more than 5 percent of the travel, yet the last step must give exactly 1.
TEST_F(TweenTest, BackEaseOvershootsAndLandsExactly)
{
    Transform& t = MakeObject();
    Tween::MoveY(t, 1.0f, 0.4f).SetEase(Ease::OutBack, 1.70158f);
    float highest = 0.0f;
    for (int i = 0; i < 24; ++i)
    {
        Step();
        highest = std::max(highest, t.GetPosition().y);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(t.GetPosition().y, 1.0f);
}

// Both forms of custom ease map progress to a share of the way. At half time the cubic gives 0.5^3
// = 0.125 and the straight curve 0.5.
TEST_F(TweenTest, CustomEaseFunctionAndCurve)
{
    // The reference stays good when the next MakeObject grows the fixture's list, which holds
    // pointers to the objects.
    Transform& a = MakeObject("a");
    Transform& b = MakeObject("b");
    Tween::MoveX(a, 1.0f, 1.0f).SetEase([](float p) { return p * p * p; });
    Tween::MoveX(b, 1.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    Step(0.5f);
    EXPECT_NEAR(a.GetPosition().x, 0.125f, 1e-5f);
    EXPECT_NEAR(b.GetPosition().x, 0.5f, 1e-5f);
}

// The values live in plain locals and are reached through getters and setters; owner is only the
// object the tweens belong to. The first step is half of the duration, the second ends it.
TEST_F(TweenTest, GenericValueTweens)
{
    Transform& owner = MakeObject();
    float fill = 0.0f;
    Color tint = Color(1.0f, 0.5f, 0.25f, 1.0f);
    Color sky = Color::White();
    std::vector<int> counts;
    Vec2 anchor{0, 0};

    Tween::Float(
        owner, [&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear);
    Tween::Fade(
        owner, [&] { return tint; }, [&](Color c) { tint = c; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    // This tween and the vector tween below keep the default ease, so half time is not half way
    // and only their end values are checked.
    Tween::ColorTo(
        owner, [&] { return sky; }, [&](Color c) { sky = c; }, Color::Black(), 0.5f);
    // Takes its start value as an argument, so it needs no getter.
    Tween::Value(owner, 0, 10, 0.5f, [&](int v) { counts.push_back(v); }).SetEase(Ease::Linear);
    Tween::To(
        owner, [&] { return anchor; }, [&](Vec2 v) { anchor = v; }, Vec2{4, -4}, 0.5f);

    Step(0.25f);
    EXPECT_NEAR(fill, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
    // A fade keeps the colour itself.
    EXPECT_EQ(tint.r, 1.0f);
    EXPECT_EQ(tint.g, 0.5f);
    EXPECT_EQ(tint.b, 0.25f);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 5);

    Step(0.25f);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(tint.a, 0.0f);
    EXPECT_EQ(sky, Color::Black());
    EXPECT_EQ(counts.back(), 10);
    EXPECT_EQ(anchor, Vec2(4, -4));
}

// The value rises by 0.375 per step, and 1.5 becomes 2. Eight entries for eight steps also show
// that the setter runs once per step and not at creation.
TEST_F(TweenTest, IntegerTweenRoundsEveryValue)
{
    std::vector<int> seen;
    Tween::Value(0, 3, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    for (int i = 0; i < 8; ++i)
    {
        Step(0.125f);
    }
    // 0.375, 0.75, 1.125, ... rounded to the nearest integer.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 2, 3, 3}));
}

TEST_F(TweenTest, MissingAccessorGivesNoTweenAndALogLine)
{
    // Must exist before the factory call, since the message is logged there.
    LogCapture log;
    Transform& owner = MakeObject();
    Tween tween = Tween::Float(
        owner, nullptr, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    tween.SetEase(Ease::Linear).OnComplete([] {}).Kill(); // a handle to nothing ignores every call
    EXPECT_TRUE(log.Contains("Tween::Float needs a getter and a setter"));
}

// 0.5 s is 30 frames, so the call is due in the 30th and not in the 29th.
TEST_F(TweenTest, DelayedCallRunsOnce)
{
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

// The 0.5 s step during the pause must not count: 0.25 + 0.25 gives 0.5. A paused tween stays
// active, which keeps its handle usable for Play.
TEST_F(TweenTest, PauseStopsTimeAndPlayGoesOn)
{
    Transform& t = MakeObject();
    Tween tween = Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.5f);
    EXPECT_NEAR(t.GetPosition().x, 0.25f, 1e-5f);
    tween.Play();
    Step(0.25f);
    EXPECT_NEAR(t.GetPosition().x, 0.5f, 1e-5f);
}

// The delay and the move take 60 + 30 = 90 frames. After that the tween is complete and no longer
// playing, but still active, which is what lets Restart work.
TEST_F(TweenTest, WithoutAutoKillATweenStaysAndCanRestart)
{
    Transform& t = MakeObject();
    int completed = 0;
    Tween tween =
        Tween::MoveX(t, 1.0f, 0.5f).SetAutoKill(false).SetDelay(1.0f).OnComplete([&] { ++completed; });
    Frames(90);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(completed, 1);

    // Restart goes back to the start value and does not wait for the delay again.
    tween.Restart();
    EXPECT_EQ(t.GetPosition().x, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    // Only 30 frames, the length of the move itself; a second wait for the delay would leave x at
    // 0.
    Frames(30);
    EXPECT_EQ(t.GetPosition().x, 1.0f);
    EXPECT_EQ(completed, 2);
    // With auto-kill off, the tween stays until it is killed explicitly.
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

struct KillCase
{
    const char* Name;
    bool Complete;
    int ExpectedCompletions;
    // Compared only when Complete is true; a plain kill leaves x wherever the tween had brought
    // it.
    float ExpectedX;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KillCase. Failures then show the name instead of raw bytes.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.Name; }

class TweenKillById : public TweenFixture, public ::testing::WithParamInterface<KillCase>
{
};

// OnKill fires once in both cases, while OnComplete needs the complete flag. Ten more frames show
// that the killed tween no longer writes x and that the tween with the other id keeps running.
TEST_P(TweenKillById, KillsOnlyThatIdAndCompletesWhenAsked)
{
    const KillCase& c = GetParam();
    Transform& a = MakeObject("a");
    Transform& b = MakeObject("b");
    int completions = 0;
    int kills = 0;
    Tween::MoveX(a, 1.0f, 1.0f).SetId("board").OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Tween::MoveX(b, 1.0f, 1.0f).SetId("other");
    Frames(10);

    EXPECT_EQ(TweenManager::Instance().Kill("board", c.Complete), 1);
    EXPECT_EQ(completions, c.ExpectedCompletions);
    EXPECT_EQ(kills, 1);
    const float xAfterKill = a.GetPosition().x;
    if (c.Complete)
    {
        EXPECT_EQ(xAfterKill, c.ExpectedX);
    }
    Frames(10);
    EXPECT_EQ(a.GetPosition().x, xAfterKill);
    EXPECT_GT(b.GetPosition().x, 0.0f);
    EXPECT_EQ(TweenManager::Instance().CountPlayingById("board"), 0);
    EXPECT_EQ(TweenManager::Instance().CountPlayingById("other"), 1);
}

// The generator is needed because test names may hold only letters, digits and underscores, and
// "kill completing" contains a space. It must give a different name for each case.
INSTANTIATE_TEST_SUITE_P(Cases, TweenKillById,
                         ::testing::Values(KillCase{"kill", false, 0, 0.0f},
                                           KillCase{"kill completing", true, 1, 1.0f}),
                         [](const auto& info) { return info.param.Complete ? "Completing" : "Plain"; });

// Completing skips what is left of a delay: the second tween has waited one frame of its 2 s and
// still lands on 4. The endless one is left out of the returned count and goes on playing.
TEST_F(TweenTest, CompleteByIdJumpsToTheEnd)
{
    Transform& a = MakeObject("a");
    Transform& b = MakeObject("b");
    int completions = 0;
    Tween::MoveX(a, 4.0f, 1.0f).SetId("fly").OnComplete([&] { ++completions; });
    Tween::MoveX(b, 4.0f, 1.0f).SetId("fly").SetDelay(2.0f).OnComplete([&] { ++completions; });
    Tween::MoveX(MakeObject("c"), 4.0f, 1.0f).SetId("fly").SetLoops(-1); // endless: not completable
    Step();
    EXPECT_EQ(TweenManager::Instance().Complete("fly"), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.GetPosition().x, 4.0f);
    EXPECT_EQ(b.GetPosition().x, 4.0f);
    EXPECT_EQ(TweenManager::Instance().CountPlayingById("fly"), 1);
}

// No step is taken, so Kill(true) must write the end value itself. The plain kill leaves x at 2,
// where the first tween put it.
TEST_F(TweenTest, KillWithCompleteOnAHandleFiresCompleteThenKill)
{
    Transform& t = MakeObject();
    std::vector<std::string> events;
    Tween tween = Tween::MoveX(t, 2.0f, 1.0f)
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
    tween.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_EQ(t.GetPosition().x, 2.0f);

    events.clear();
    Tween plain = Tween::MoveX(t, 5.0f, 1.0f)
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
    plain.Kill();
    plain.Kill(); // a second kill does nothing
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    EXPECT_EQ(t.GetPosition().x, 2.0f);
}

// The paused tween drops out of PlayingById and TotalPlaying but still counts as active, hence 2
// playing and 3 active. Comparing playing[0] with a shows that handles to the same tween are
// equal.
TEST_F(TweenTest, PlayingByIdListsOnlyPlayingTweens)
{
    Transform& t = MakeObject();
    Tween a = Tween::MoveX(t, 1.0f, 1.0f).SetId("seq");
    Tween b = Tween::MoveY(t, 1.0f, 1.0f).SetId("seq");
    Tween::ScaleX(t, 2.0f, 1.0f).SetId("another");
    b.Pause();
    const std::vector<Tween> playing = TweenManager::Instance().PlayingById("seq");
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0], a);
    EXPECT_EQ(playing[0].GetId(), "seq");
    EXPECT_TRUE(TweenManager::Instance().PlayingById("none").empty());
    EXPECT_EQ(TweenManager::Instance().TotalPlaying(), 2);
    EXPECT_EQ(TweenManager::Instance().TotalActive(), 3);
}

// The lookup goes by target, whatever property is tweened, so the move and the scale both count.
// IsTweening must be false straight after Kill, without a step in between.
TEST_F(TweenTest, TweensOfATargetAreFoundAndKilled)
{
    Transform& a = MakeObject("a");
    Transform& b = MakeObject("b");
    Tween::MoveX(a, 1.0f, 1.0f);
    Tween::ScaleX(a, 2.0f, 1.0f);
    Tween::MoveX(b, 1.0f, 1.0f);
    EXPECT_TRUE(TweenManager::Instance().IsTweening(a));
    EXPECT_EQ(TweenManager::Instance().Kill(a), 2);
    EXPECT_FALSE(TweenManager::Instance().IsTweening(a));
    EXPECT_TRUE(TweenManager::Instance().IsTweening(b));
}

// A handle must tell its own tween from a later one in the same slot. If it did not,
// first.Complete() would finish the second tween and put x at 2.
TEST_F(TweenTest, OldHandlesStayDeadWhenTheirSlotIsReused)
{
    Transform& t = MakeObject();
    Tween first = Tween::MoveX(t, 1.0f, 0.1f);
    first.Kill();
    Step(); // the slot is cleared and free again
    Tween second = Tween::MoveX(t, 2.0f, 1.0f);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    first.Complete();
    EXPECT_TRUE(second.IsActive());
    EXPECT_NE(t.GetPosition().x, 2.0f);
}

// After room for 3000 tweens and 1000 sequences is reserved, creating exactly that many must leave
// Capacity unchanged. Only a lower bound of 4000 is checked beforehand.
TEST_F(TweenTest, CapacityIsReservedUpFront)
{
    TweenManager& manager = TweenManager::Instance();
    manager.SetCapacity(3000, 1000);
    const int capacity = manager.Capacity();
    EXPECT_GE(capacity, 4000);
    Transform& t = MakeObject();
    for (int i = 0; i < 3000; ++i)
    {
        Tween::MoveX(t, 1.0f, 1.0f);
    }
    for (int i = 0; i < 1000; ++i)
    {
        Sequence::Create();
    }
    EXPECT_EQ(manager.Capacity(), capacity);
    EXPECT_EQ(manager.TotalActive(), 4000);
}

// A callback may change the set of tweens the manager is walking through. The handles are declared
// before the lambda, which captures them by reference, so it sees the value doomed gets later.
TEST_F(TweenTest, CallbacksMayCreateAndKillTweensWhileTheManagerSteps)
{
    Transform& t = MakeObject();
    Transform& victim = MakeObject("victim");
    Tween late;
    Tween doomed;
    int doomedKills = 0;
    // Created first, so it steps first; its completion kills a later tween and starts a new one.
    Tween::DelayedCall(0.0f,
                       [&]
                       {
                           doomed.Kill();
                           late = Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
                       });
    doomed = Tween::MoveX(victim, 1.0f, 1.0f).OnKill([&] { ++doomedKills; });

    Step(0.5f);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_EQ(doomedKills, 1);
    EXPECT_EQ(victim.GetPosition().x, 0.0f); // killed before its turn in that step
    ASSERT_TRUE(late.IsActive());
    EXPECT_EQ(t.GetPosition().x, 0.0f); // new tweens take their first step next frame
    Step(0.5f);
    EXPECT_NEAR(t.GetPosition().x, 0.5f, 1e-5f);
}

// The callback fires after 6 of the 10 frames, in the middle of an update, so the remaining frames
// also step an emptied manager. The other tween would need 60 frames to end by itself.
TEST_F(TweenTest, KillAllFromACallbackStopsEverything)
{
    Transform& t = MakeObject();
    Tween::DelayedCall(0.1f, [] { TweenManager::Instance().KillAll(); });
    Tween other = Tween::MoveX(t, 1.0f, 1.0f);
    Frames(10);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(TweenManager::Instance().TotalActive(), 0);
}

// One frame of a 1 s tween is far from its end, so x = 3 comes from the Complete call. OnComplete
// must still fire just once.
TEST_F(TweenTest, CompleteFromItsOwnUpdateCallbackFinishesAfterTheStep)
{
    Transform& t = MakeObject();
    int completions = 0;
    Tween tween;
    // Assigned separately from the declaration, because the callback needs the finished handle
    // when it runs during the step.
    tween =
        Tween::MoveX(t, 3.0f, 1.0f).OnUpdate([&] { tween.Complete(); }).OnComplete([&] { ++completions; });
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.GetPosition().x, 3.0f);
    EXPECT_FALSE(tween.IsActive());
}

// The exception must not leave the manager's update, or the second tween would miss its steps.
// That one needs 6 of the 10 frames to reach 1.
TEST_F(TweenTest, AFailingCallbackIsLoggedAndStepsGoOn)
{
    LogCapture log;
    Transform& t = MakeObject();
    Tween::DelayedCall(0.0f, [] { throw std::runtime_error("boom"); });
    Tween::MoveX(t, 1.0f, 0.1f);
    Frames(10);
    EXPECT_TRUE(log.Contains("Tween callback failed: boom"));
    EXPECT_EQ(t.GetPosition().x, 1.0f);
}

// Update takes game time first and real time second. Four steps of 0.25 s finish the real-time
// tween, while the other receives no time and stays at 0.
TEST_F(TweenTest, RealTimeTweensIgnoreTheScaledStep)
{
    Transform& scaled = MakeObject("scaled");
    Transform& real = MakeObject("real");
    Tween::MoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::MoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    for (int i = 0; i < 4; ++i)
    {
        TweenManager::Instance().Update(0.0f, 0.25f); // the game is paused (time scale 0)
    }
    EXPECT_EQ(scaled.GetPosition().x, 0.0f);
    EXPECT_EQ(real.GetPosition().x, 1.0f);
}

} // namespace
} // namespace orbis
