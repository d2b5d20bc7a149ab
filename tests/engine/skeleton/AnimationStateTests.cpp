// Tracks: looping and one-shot durations, the queue, time scales, holding, clearing and completion events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace orbis::skeleton_test
{

namespace
{
// Tolerance for times in seconds. Angles are compared with a wider 1e-2, since an error in time is
// multiplied by 90 degrees per second in "Rotate".
constexpr float EPSILON = 1e-4f;

// Gives each test a fresh state and skeleton built on the same parsed data. The sprites are a
// member, so they exist before SetUp parses the chain and remain until the test is over.
class AnimationStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Data = ParseChain();
        ASSERT_NE(m_Data, nullptr);
        m_State = std::make_unique<AnimationState>(m_Data);
        m_Skeleton = std::make_unique<Skeleton>(m_Data);
        // Records completions by animation name in the order of delivery. Tests read m_Completed
        // to learn what was reported and how often.
        m_State->AddCompleteListener([this](TrackEntry& entry) { m_Completed.push_back(entry.GetAnimationName()); });
    }
    // One frame: time moves, the pose follows, then the events go out.
    void Frame(float seconds)
    {
        m_State->Update(seconds);
        m_State->Apply(*m_Skeleton);
        m_State->DispatchEvents();
    }
    // An empty track has a null current entry; it is turned into an empty string so that tests can
    // compare names without a null check.
    std::string CurrentName(int track = 0) const
    {
        auto entry = m_State->GetCurrent(track);
        return entry ? entry->GetAnimationName() : std::string();
    }

    TestSprites m_Sprites;
    std::shared_ptr<SkeletonData> m_Data;
    std::unique_ptr<AnimationState> m_State;
    std::unique_ptr<Skeleton> m_Skeleton;
    std::vector<std::string> m_Completed;
};

// "Rotate" (1 s, arm 0 -> 90) played for a while, looping or not.
struct DurationCase
{
    const char* Name;
    bool Loop;
    float Played;
    // Position within the animation after wrapping or clamping, as opposed to Played, which is the
    // time fed in.
    float AnimationTime;
    bool Complete;
};

void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.Name; }

class PlayedDuration : public AnimationStateTest, public ::testing::WithParamInterface<DurationCase>
{
};

// The arm turns 90 degrees in one second, so the expected angle is 90 times the animation time. A
// loop played for 3.5 s wraps to 0.5 s and 45 degrees; a one-shot played for 1.25 s is held at 1 s
// and 90 degrees. A loop is not complete, however many cycles have passed.
TEST_P(PlayedDuration, WrapsALoopAndHoldsAOneShotAtItsEnd)
{
    auto entry = m_State->SetAnimation(0, "Rotate", GetParam().Loop);
    Frame(GetParam().Played);
    EXPECT_NEAR(entry->GetAnimationTime(), GetParam().AnimationTime, EPSILON);
    EXPECT_EQ(entry->IsComplete(), GetParam().Complete);
    EXPECT_NEAR(m_Skeleton->FindBone("arm")->Rotation, 90.0f * GetParam().AnimationTime, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Durations, PlayedDuration,
                         ::testing::Values(DurationCase{"OneShotMidway", false, 0.5f, 0.5f, false},
                                           DurationCase{"OneShotPastItsEnd", false, 1.25f, 1.0f, true},
                                           DurationCase{"LoopInItsSecondCycle", true, 1.25f, 0.25f, false},
                                           DurationCase{"LoopAfterThreeCycles", true, 3.5f, 0.5f, false}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.Name); });

TEST_F(AnimationStateTest, AQueuedEntryStartsWhenTheCurrentOneEndsWithTheTimeLeftOver)
{
    auto blink = m_State->SetAnimation(0, "Blink", false);
    auto rotate = m_State->AddAnimation(0, "Rotate", false);
    Frame(0.2f);
    EXPECT_EQ(CurrentName(), "Blink");
    // Blink lasts 0.25 s and 0.3 s have now passed. The remaining 0.05 s goes to Rotate, which
    // turns the arm by 0.05 * 90 = 4.5 degrees.
    Frame(0.1f);
    EXPECT_EQ(CurrentName(), "Rotate");
    EXPECT_FALSE(blink->IsActive());
    EXPECT_NEAR(rotate->GetTrackTime(), 0.05f, EPSILON);
    EXPECT_NEAR(m_Skeleton->FindBone("arm")->Rotation, 4.5f, 1e-2f) << "posed by the new entry in the same frame";
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"Blink"}));
}

TEST_F(AnimationStateTest, AnEntryQueuedAfterALoopWaitsForTheEndOfTheCycle)
{
    m_State->SetAnimation(0, "Blink", true);
    Frame(0.3f); // into the second cycle of 0.25 s
    m_State->AddAnimation(0, "Rotate", false);
    // The track is now at 0.45 s, still short of the cycle's end at 0.5 s. The next 0.1 s takes it
    // to 0.55 s, so Rotate starts with 0.05 s.
    Frame(0.15f);
    EXPECT_EQ(CurrentName(), "Blink") << "the second cycle ends at 0.5 s";
    Frame(0.1f);
    EXPECT_EQ(CurrentName(), "Rotate");
    EXPECT_NEAR(m_State->GetCurrent(0)->GetTrackTime(), 0.05f, EPSILON);
}

TEST_F(AnimationStateTest, AQueueRunsInOrderAndHonoursItsDelays)
{
    m_State->SetAnimation(0, "Blink", false);
    // The delay counts from the end of the entry ahead: 0.25 s of Blink plus 0.5 s makes this one
    // start at 0.75 s. At 0.8 s it has therefore played for 0.05 s.
    m_State->AddAnimation(0, "Blink", false, 0.5f);
    m_State->AddAnimation(0, "Rotate", false);
    Frame(0.5f);
    EXPECT_EQ(m_State->GetCurrent(0)->GetTrackTime(), 0.5f) << "the first entry waits out the delay";
    Frame(0.3f);
    EXPECT_EQ(CurrentName(), "Blink");
    EXPECT_NEAR(m_State->GetCurrent(0)->GetTrackTime(), 0.05f, EPSILON);
    // Brings the second Blink to 0.3 s, past its end at 0.25 s. Rotate has no delay, so it takes
    // over in this frame.
    Frame(0.25f);
    EXPECT_EQ(CurrentName(), "Rotate");
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"Blink", "Blink"}));
}

TEST_F(AnimationStateTest, OnAnEmptyTrackAQueuedEntryStartsAfterItsDelay)
{
    auto entry = m_State->AddAnimation(0, "Rotate", false, 0.5f);
    // A deliberately wrong angle. Apply must put it back to the set-up pose even though no entry
    // is playing yet.
    m_Skeleton->FindBone("arm")->Rotation = 33.0f;
    Frame(0.25f);
    EXPECT_FLOAT_EQ(m_Skeleton->FindBone("arm")->Rotation, 0.0f) << "set-up pose while it waits";
    // The total is 0.75 s, of which 0.5 s was delay. Rotate has played for 0.25 s, and 0.25 * 90 =
    // 22.5 degrees.
    Frame(0.5f);
    EXPECT_NEAR(entry->GetTrackTime(), 0.25f, EPSILON);
    EXPECT_NEAR(m_Skeleton->FindBone("arm")->Rotation, 22.5f, 1e-2f);
}

TEST_F(AnimationStateTest, AOneShotReportsItsCompletionOnceAndOnlyWhenEventsAreDispatched)
{
    m_State->SetAnimation(0, "Blink", false);
    // Calls Update alone instead of Frame, so the completion can be seen pending before it is
    // delivered.
    m_State->Update(0.3f);
    EXPECT_TRUE(m_State->HasPendingEvents());
    EXPECT_TRUE(m_Completed.empty()) << "nothing is delivered during the update";
    m_State->DispatchEvents();
    EXPECT_EQ(m_Completed.size(), 1u);
    // The finished one-shot stays on the track while time runs on, and these two frames must not
    // report it again.
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_EQ(m_Completed.size(), 1u);
    m_State->SetAnimation(0, "Blink", false);
    Frame(0.3f);
    EXPECT_EQ(m_Completed.size(), 2u) << "once per play";
}

TEST_F(AnimationStateTest, ALoopReportsEveryCycleOnlyWhenAskedTo)
{
    auto quiet = m_State->SetAnimation(0, "Blink", true);
    Frame(1.0f);
    EXPECT_TRUE(m_Completed.empty());
    auto chatty = m_State->SetAnimation(1, "Blink", true);
    // The setting belongs to the entry, so the looping Blink on track 0 stays silent. Cycles of
    // 0.25 s give one completion by 0.3 s and four by 1.0 s, which means that one frame can report
    // several.
    chatty->CompleteEveryLoop = true;
    Frame(0.3f);
    Frame(0.7f); // 1.0 s: four cycles in all, three of them in this frame
    EXPECT_EQ(m_Completed.size(), 4u);
}

TEST_F(AnimationStateTest, ClearingDropsTheCompletionsNotYetDelivered)
{
    m_State->SetAnimation(0, "Blink", false);
    m_State->Update(0.3f);
    m_State->ClearTracks();
    m_State->DispatchEvents();
    EXPECT_TRUE(m_Completed.empty());
    EXPECT_EQ(m_State->GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, AListenerThatClearsTheTracksStopsTheRestOfTheFramesEvents)
{
    // Both tracks finish in the same frame, so two completions are pending when the first one
    // reaches the listener.
    m_State->SetAnimation(0, "Blink", false);
    m_State->SetAnimation(1, "Blink", false);
    AnimationState* state = m_State.get();
    m_State->AddCompleteListener([state](TrackEntry&) { state->ClearTracks(); });
    Frame(0.3f);
    EXPECT_EQ(m_Completed.size(), 1u) << "the second track's completion was cleared with it";
}

TEST_F(AnimationStateTest, AListenerMayRemoveItselfAndPlayTheNextAnimation)
{
    AnimationState* state = m_State.get();
    int calls = 0;
    AnimationState::ListenerId id = 0;
    // The id is captured by reference because it is known only once AddCompleteListener has
    // returned. The listener runs later, during dispatch, when the variable already holds its
    // value.
    id = m_State->AddCompleteListener([state, &calls, &id](TrackEntry&) {
        ++calls;
        state->RemoveCompleteListener(id);
        state->SetAnimation(0, "Blink", false);
    });
    m_State->SetAnimation(0, "Blink", false);
    Frame(0.3f);
    // The replay started by the listener reaches its end here. The listener had removed itself by
    // then, so only the fixture's record grows.
    Frame(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_Completed.size(), 2u) << "the replay completed too";
}

TEST_F(AnimationStateTest, TimeScalesOfTheStateAndTheEntryMultiply)
{
    auto entry = m_State->SetAnimation(0, "Rotate", false);
    m_State->TimeScale = 2.0f;
    entry->TimeScale = 0.5f;
    // 0.3 * 2 * 0.5 gives 0.3 s. Had only one of the scales been applied, the track time would be
    // 0.6 s or 0.15 s.
    Frame(0.3f);
    EXPECT_NEAR(entry->GetTrackTime(), 0.3f, EPSILON);
    m_State->TimeScale = 0.0f;
    Frame(0.3f);
    EXPECT_NEAR(entry->GetTrackTime(), 0.3f, EPSILON) << "0 pauses";
}

TEST_F(AnimationStateTest, HoldingOnTheLastFrameFreezesTheEndPoseAndTheQueue)
{
    auto entry = m_State->SetAnimation(0, "Rotate", true);
    m_State->AddAnimation(0, "Blink", false);
    Frame(0.3f);
    // Holding makes even a looping entry complete. Without it, the loop's cycle would end within
    // the next 2 s and the queued Blink would take over. Neither that switch nor a completion
    // event happens while the entry is held.
    entry->HoldAtLastFrame();
    Frame(2.0f);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(CurrentName(), "Rotate");
    EXPECT_NEAR(m_Skeleton->FindBone("arm")->Rotation, 90.0f, 1e-2f);
    EXPECT_TRUE(m_Completed.empty());
}

TEST_F(AnimationStateTest, AHigherTrackOverridesWhatItKeys)
{
    m_State->SetAnimation(0, "Rotate", false);
    m_State->SetAnimation(1, "Grow", false);
    Frame(0.5f);
    EXPECT_NEAR(m_Skeleton->FindBone("arm")->Rotation, 45.0f, 1e-2f) << "track 1 does not key the arm";
    EXPECT_NEAR(m_Skeleton->FindBone("hand")->ScaleX, 1.5f, 1e-3f);
}

TEST_F(AnimationStateTest, AnUnknownNameIsLoggedAndLeavesTheTrackAlone)
{
    LogCapture log;
    m_State->SetAnimation(0, "Blink", true);
    EXPECT_EQ(m_State->SetAnimation(0, "Dance", false), nullptr);
    EXPECT_EQ(m_State->AddAnimation(0, "Dance", false), nullptr);
    // One message for each refused call. Both return null, so callers must check the entry before
    // using it.
    EXPECT_EQ(log.Count("skeleton 'test/Chain' has no animation 'Dance'"), 2);
    EXPECT_EQ(CurrentName(), "Blink");
}

TEST(SkeletonPlayer, StoppingReturnsToTheSetUpPoseWithNoTracks)
{
    TestSprites sprites;
    SkeletonPlayer player;
    player.SetData(ParseChain());
    player.GetState()->SetAnimation(0, "Rotate", true);
    player.GetState()->SetAnimation(1, "Swap", false);
    player.Step(0.75f);
    // Makes sure that the pose has really left the set-up state, since otherwise the checks after
    // Stop would pass without proving a reset.
    ASSERT_EQ(player.GetSkeleton()->FindSlot("hand")->AttachmentName, "fist");
    player.Stop();
    const Skeleton& skeleton = *player.GetSkeleton();
    EXPECT_EQ(player.GetState()->GetCurrent(0), nullptr);
    EXPECT_EQ(player.GetState()->GetCurrent(1), nullptr);
    EXPECT_FLOAT_EQ(skeleton.GetBones()[1].Rotation, 0.0f);
    EXPECT_FLOAT_EQ(skeleton.GetBones()[2].World.tx, 150.0f) << "world transforms follow the set-up pose";
    EXPECT_EQ(skeleton.GetSlots()[2].AttachmentName, "palm");
    EXPECT_EQ(skeleton.GetSlots()[2].Tint, skeleton.GetData().Slots[2].SetupColor);
    player.Step(1.0f);
    EXPECT_EQ(skeleton.GetSlots()[2].AttachmentName, "palm") << "nothing plays any more";
}

} // namespace
} // namespace orbis::skeleton_test
