/*
 * Samples the easing functions and keyframe curves and compares them with known values or with
 * each other. One table drives the checks of end points and midpoints. Shape properties such as
 * overshoot and wiggle are measured by scanning a curve in small steps, so their results are close
 * to the true extremes but not exact. Nothing is shared between tests except constant data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace orbis
{
namespace
{

// AtHalf is NAN for curves without a simple midpoint value. These are checked at their two ends
// only.
struct EaseCase
{
    Ease Curve;
    const char* Name;
    float AtHalf;
};

// Every curve, with its value halfway (InOut curves are symmetric about 0.5).
const EaseCase ALL_EASES[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 1.0f - std::cos(0.25f * 3.14159265f)},
    {Ease::OutSine, "OutSine", std::sin(0.25f * 3.14159265f)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, "OutCirc", std::sqrt(0.75f)},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InElastic, "InElastic", NAN},
    {Ease::OutElastic, "OutElastic", NAN},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBack, "InBack", NAN},
    {Ease::OutBack, "OutBack", NAN},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InBounce, "InBounce", NAN},
    {Ease::OutBounce, "OutBounce", NAN},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (const EaseCase& c : ALL_EASES)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(EvaluateEase(c.Curve, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.Curve, 1.0f), 1.0f, 1e-5f);
        // NAN has to be filtered out here, since a comparison with it fails for every result.
        if (!std::isnan(c.AtHalf))
        {
            EXPECT_NEAR(EvaluateEase(c.Curve, 0.5f), c.AtHalf, 1e-4f);
        }
    }
}

TEST(EaseTest, OutCurvesMirrorInCurves)
{
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},   {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBounce, Ease::OutBounce}, {Ease::InBack, Ease::OutBack},
    };
    for (const auto& [in, out] : pairs)
    {
        for (float t = 0.05f; t < 1.0f; t += 0.1f)
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(in)) + " at " + std::to_string(t));
            EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 1e-4f);
        }
    }
}

// Returns the highest or lowest of 1001 evenly spaced samples. The start value of -10 or 10 lies
// beyond what the tested curves reach, so the first sample replaces it. A peak between two samples
// reads slightly low, which the tolerances of the callers allow for.
float Extreme(Ease ease, float overshoot, bool highest)
{
    float best = highest ? -10.0f : 10.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        const float v = EvaluateEase(ease, static_cast<float>(i) / 1000.0f, overshoot);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(EaseTest, BackCurvesOvershootByTheirOvershoot)
{
    // The standard overshoot goes about 10 % past the end; 0.3 only a quarter of a percent.
    EXPECT_NEAR(Extreme(Ease::OutBack, DEFAULT_EASE_OVERSHOOT, true), 1.1f, 0.002f);
    EXPECT_NEAR(Extreme(Ease::InBack, DEFAULT_EASE_OVERSHOOT, false), -0.1f, 0.002f);
    // With the usual back formula the peak is 1 + 4s^3 / (27(s + 1)^2). For s = 0.3 that is 1 +
    // 0.108 / 45.63 = 1.00237.
    EXPECT_NEAR(Extreme(Ease::OutBack, 0.3f, true), 1.00237f, 0.0001f);
    // InOutBack leaves the range at both ends, so it is checked above 1 and below 0.
    EXPECT_GT(Extreme(Ease::InOutBack, DEFAULT_EASE_OVERSHOOT, true), 1.05f);
    EXPECT_LT(Extreme(Ease::InOutBack, DEFAULT_EASE_OVERSHOOT, false), -0.05f);
    // No overshoot: OutBack becomes a plain cubic ease that never passes 1.
    EXPECT_LE(Extreme(Ease::OutBack, 0.0f, true), 1.0f + 1e-6f);
}

TEST(EaseTest, ElasticPeriodAndAmplitudeShapeTheCurve)
{
    // A shorter period wiggles more often: count sign changes of the slope.
    auto turns = [](float period)
    {
        int count = 0;
        float last = 0.0f;
        float lastSlope = 0.0f;
        for (int i = 1; i <= 2000; ++i)
        {
            const float v = EvaluateEase(Ease::OutElastic, static_cast<float>(i) / 2000.0f, 1.0f, period);
            const float slope = v - last;
            // The first step has no earlier slope to compare with, as lastSlope is still its
            // initial 0, so counting starts at the second.
            if (i > 1 && (slope > 0) != (lastSlope > 0))
            {
                ++count;
            }
            last = v;
            lastSlope = slope;
        }
        return count;
    };
    EXPECT_GT(turns(0.1f), turns(0.3f));
    // For elastic curves the argument that sets the overshoot of back curves is the amplitude, so
    // a larger one must give a higher peak.
    EXPECT_GT(Extreme(Ease::OutElastic, DEFAULT_EASE_OVERSHOOT, true), Extreme(Ease::OutElastic, 1.0f, true));
}

TEST(AnimationCurveTest, EvaluatesKeysAndClampsOutsideThem)
{
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(-1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(2.0f), 1.0f, 1e-6f);

    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat tangents the curve is 3t^2 - 2t^3, which at 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);

    // Keys added out of order are sorted; a key at an existing time replaces it.
    AnimationCurve hill;
    // The first two numbers of a key are its time and value; the other two are tangents, flat
    // here.
    hill.AddKey({1.0f, 0.0f, 0.0f, 0.0f});
    hill.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    hill.AddKey({0.5f, 2.0f, 0.0f, 0.0f});
    hill.AddKey({0.5f, 1.0f, 0.0f, 0.0f});
    ASSERT_EQ(hill.Keys().size(), 3u);
    EXPECT_NEAR(hill.Evaluate(0.5f), 1.0f, 1e-6f);
    // Halfway from the key (0.5, 1) to the key (1, 0) with flat tangents is 0.5. Had the replaced
    // value 2 survived, this would be 1.
    EXPECT_NEAR(hill.Evaluate(0.75f), 0.5f, 1e-6f);
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

} // namespace
} // namespace orbis
