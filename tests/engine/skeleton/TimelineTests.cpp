// Each timeline kind and curve sampled before its first key, between keys and after its last.
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/AnimationClip.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace orbis::skeleton_test
{

namespace
{
// Poses a fresh skeleton with a single Apply at one time and compares the bone or slot with
// worked-out values, so no sample depends on an earlier one. Two parameterised suites run the
// chain's animations over tables of samples, one for bones and one for the hand slot, and a plain
// test checks the curves by themselves. Bone values are local, relative to the parent, and start
// from the set-up pose: the arm at x 100, the hand at x 50.
constexpr float EPSILON = 1e-3f;
// The CSS "ease" curve (0.25, 0.1, 0.25, 1) at half time.
constexpr float EASE_AT_HALF = 0.8024f;

// What a bone looks like at a time of an animation of the chain.
struct BoneSample
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    const char* Animation;
    const char* Bone;
    float Time;
    float X, Y, Rotation, ScaleX, ScaleY;
};

void PrintTo(const BoneSample& c, std::ostream* os) { *os << c.Name; }

class BoneTimelines : public ::testing::TestWithParam<BoneSample>
{
};

TEST_P(BoneTimelines, PoseTheBoneFromItsSetUpValues)
{
    TestSprites sprites;
    auto data = ParseChain();
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    data->FindAnimation(GetParam().Animation)->Apply(skeleton, GetParam().Time);
    const Bone& bone = *skeleton.FindBone(GetParam().Bone);
    EXPECT_NEAR(bone.X, GetParam().X, EPSILON);
    EXPECT_NEAR(bone.Y, GetParam().Y, EPSILON);
    EXPECT_NEAR(bone.Rotation, GetParam().Rotation, EPSILON);
    EXPECT_NEAR(bone.ScaleX, GetParam().ScaleX, EPSILON);
    EXPECT_NEAR(bone.ScaleY, GetParam().ScaleY, EPSILON);
}

// Translation adds to the set-up place and scale multiplies the set-up scale. "Move" has keys at
// 0.5 and 1.5 s, so 1.0 s is halfway: x is 100 + 10 * 0.8024 = 108.024 and y is 20 * 0.8024 =
// 16.048. "Grow" at 1 s of 2 gives 1 + 0.5 * 2 = 2.
INSTANTIATE_TEST_SUITE_P(
    Samples, BoneTimelines,
    ::testing::Values(BoneSample{"RotateLinearAtTheFirstKey", "Rotate", "arm", 0.0f, 100, 0, 0, 1, 1},
                      BoneSample{"RotateLinearHalfway", "Rotate", "arm", 0.5f, 100, 0, 45, 1, 1},
                      BoneSample{"RotateLinearAfterTheLastKey", "Rotate", "arm", 1.5f, 100, 0, 90, 1, 1},
                      BoneSample{"RotateSteppedJustBeforeItsKey", "Rotate", "hand", 0.49f, 50, 0, 0, 1, 1},
                      BoneSample{"RotateSteppedOnItsKey", "Rotate", "hand", 0.5f, 50, 0, 45, 1, 1},
                      BoneSample{"TranslateBeforeTheFirstKeyHoldsIt", "Move", "arm", 0.25f, 100, 0, 0, 1, 1},
                      BoneSample{"TranslateBezierHalfway", "Move", "arm", 1.0f, 100 + 10 * EASE_AT_HALF,
                                 20 * EASE_AT_HALF, 0, 1, 1},
                      BoneSample{"TranslateAfterTheLastKey", "Move", "arm", 3.0f, 110, 20, 0, 1, 1},
                      BoneSample{"ScaleMultipliesHalfway", "Grow", "hand", 1.0f, 50, 0, 0, 2, 2},
                      BoneSample{"ScaleAfterTheLastKey", "Grow", "hand", 5.0f, 50, 0, 0, 3, 3}),
    [](const ::testing::TestParamInfo<BoneSample>& info) { return std::string(info.param.Name); });

// The hand slot under "Swap" at a time: its attachment and its alpha.
struct SlotSample
{
    const char* Name;
    float Time;
    const char* Attachment;
    float Alpha;
};

void PrintTo(const SlotSample& c, std::ostream* os) { *os << c.Name; }

class SlotTimelines : public ::testing::TestWithParam<SlotSample>
{
};

TEST_P(SlotTimelines, SwitchTheAttachmentAndBlendTheColour)
{
    TestSprites sprites;
    auto data = ParseChain();
    Skeleton skeleton(data);
    data->FindAnimation("Swap")->Apply(skeleton, GetParam().Time);
    const Slot& hand = *skeleton.FindSlot("hand");
    EXPECT_EQ(hand.AttachmentName, GetParam().Attachment);
    EXPECT_EQ(hand.Attachment == nullptr, std::string(GetParam().Attachment).empty());
    EXPECT_NEAR(hand.Tint.a, GetParam().Alpha, EPSILON);
    EXPECT_NEAR(hand.Tint.r, 1.0f, EPSILON) << "the colour key replaces the set-up red";
}

// The colour keys run alpha from 1 to 0 over one second, so 0.25 s leaves 0.75. The attachment's
// first key is at 0.5 s, and until then the set-up 'palm' stays.
INSTANTIATE_TEST_SUITE_P(Samples, SlotTimelines,
                         ::testing::Values(SlotSample{"BeforeTheFirstAttachmentKeyTheSlotIsLeftAlone", 0.25f, "palm", 0.75f},
                                           SlotSample{"BetweenKeys", 0.75f, "fist", 0.25f},
                                           SlotSample{"AfterTheLastKeyNothingShows", 1.5f, "", 0.0f}),
                         [](const ::testing::TestParamInfo<SlotSample>& info) { return std::string(info.param.Name); });

TEST(Curves, EachKindEasesTheWayItSays)
{
    const Curve linear;
    Curve stepped;
    stepped.Kind = CurveKind::Stepped;
    // The numbers are the two handles, x then y for each. The result is the y of the curve point
    // whose x is the progress: for 0.5 that point lies about 0.7 along the curve's own parameter.
    Curve ease{CurveKind::Bezier, 0.25f, 0.1f, 0.25f, 1.0f};
    Curve straight{CurveKind::Bezier, 1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f};
    EXPECT_FLOAT_EQ(linear.Apply(0.3f), 0.3f);
    // A step holds the earlier key's value until the progress reaches 1, so even 0.99 gives 0.
    EXPECT_FLOAT_EQ(stepped.Apply(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(stepped.Apply(1.0f), 1.0f);
    EXPECT_NEAR(ease.Apply(0.5f), EASE_AT_HALF, EPSILON);
    EXPECT_NEAR(ease.Apply(0.0f), 0.0f, EPSILON);
    EXPECT_NEAR(ease.Apply(1.0f), 1.0f, EPSILON);
    EXPECT_NEAR(straight.Apply(0.3f), 0.3f, EPSILON) << "handles on the diagonal make a straight line";
}

} // namespace
} // namespace orbis::skeleton_test
