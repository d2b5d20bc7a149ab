/*
 * Turns a tween's progress into a shaped value by evaluating the formula of the chosen curve,
 * keeping no state between calls. EvaluateEase selects the formula in one switch; the bounce and
 * elastic cases lean on the helpers above it. Apart from the sine, the InOut curves treat the
 * halves before and after t = 0.5 separately and meet at 0.5. Progress is not clamped on entry, so
 * a t outside 0..1 extrapolates wherever a case has no guard of its own.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace orbis
{

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI * 0.5f;
constexpr float TWO_PI = PI * 2.0f;
// The Back overshoot is scaled by this on the InOut curve so both halves overshoot alike.
constexpr float IN_OUT_BACK_SCALE = 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float IN_OUT_ELASTIC_PERIOD = 0.45f;
// Steps of the bounce curve.
constexpr float BOUNCE_FACTOR = 7.5625f;
constexpr float BOUNCE_DIVISOR = 2.75f;

// Four parabolas of equal steepness, each shifted in time and raised so that neighbours meet at 1.
// The factor is the divisor squared, so the first arc reaches 7.5625 * (1 / 2.75)^2 = 1 at t =
// 0.364. The second bottoms out at 0.75 and is back at 0.25 + 0.75 = 1 when t = 2 / 2.75. The last
// ends at 0.015625 + 0.984375 = 1 for t = 1, so an offset and its raise must change together.
float OutBounce(float t)
{
    if (t < 1.0f / BOUNCE_DIVISOR)
    {
        return BOUNCE_FACTOR * t * t;
    }
    if (t < 2.0f / BOUNCE_DIVISOR)
    {
        t -= 1.5f / BOUNCE_DIVISOR;
        return BOUNCE_FACTOR * t * t + 0.75f;
    }
    if (t < 2.5f / BOUNCE_DIVISOR)
    {
        t -= 2.25f / BOUNCE_DIVISOR;
        return BOUNCE_FACTOR * t * t + 0.9375f;
    }
    t -= 2.625f / BOUNCE_DIVISOR;
    return BOUNCE_FACTOR * t * t + 0.984375f;
}

float InBounce(float t)
{
    // Mirrors the curve in both time and value, so 0 still maps to 0 and 1 to 1.
    return 1.0f - OutBounce(1.0f - t);
}

// Phase shift and amplitude of the Elastic curves for a given amplitude and period.
void ElasticShape(float& amplitude, float period, float& shift)
{
    // Below 1 the asin argument would exceed 1 and give NaN. The amplitude is raised to 1 for the
    // caller too, and asin(1) is a quarter turn, hence a quarter period.
    if (amplitude < 1.0f)
    {
        amplitude = 1.0f;
        shift = period / 4.0f;
    }
    else
    {
        // Chosen so that amplitude * sin(shift * TWO_PI / period) is 1, which makes the wave start
        // or land exactly on its end value. Amplitude 1.70158 with period 0.3 gives a shift of
        // about 0.03.
        shift = period / TWO_PI * std::asin(1.0f / amplitude);
    }
}
} // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period)
{
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine:
        return std::sin(t * HALF_PI);
    case Ease::InOutSine:
        return -0.5f * (std::cos(PI * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        if (t < 0.5f)
        {
            return 2.0f * t * t;
        }
        // Remaps the second half to 0..1. For t = 0.75 this is 0.5, and the result is -0.5 * (0.5
        // * -1.5 - 1) = 0.875.
        t = 2.0f * t - 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1.0f;
        return t * t * t + 1.0f;
    case Ease::InOutCubic:
        if (t < 0.5f)
        {
            return 4.0f * t * t * t;
        }
        // Remaps the second half to -1..0, so the cube climbs to 0 at the end: t = 0.75 becomes
        // -0.5 and yields 0.5 * (-0.125 + 2) = 0.9375.
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1.0f;
        // An even power loses the sign of t, so the term is negated here, where the cubic and
        // quintic forms add it.
        return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
        if (t < 0.5f)
        {
            return 8.0f * t * t * t * t;
        }
        t = 2.0f * t - 2.0f;
        return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
        if (t < 0.5f)
        {
            return 16.0f * t * t * t * t * t;
        }
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
        // The power is 2^-10, about 0.001, at t = 0, so the start needs its own exact value.
        // OutExpo has the same gap at its end.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f)
        {
            return 0.0f;
        }
        if (t >= 1.0f)
        {
            return 1.0f;
        }
        if (t < 0.5f)
        {
            return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
        }
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    case Ease::InCirc:
        // Keeps the root's argument from going negative, and the result from becoming NaN, when t
        // lies slightly outside the range.
        return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
        t -= 1.0f;
        return std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::InOutCirc:
        if (t < 0.5f)
        {
            t *= 2.0f;
            return -0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - t * t)) - 1.0f);
        }
        t = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - t * t)) + 1.0f);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
    {
        // The damped wave does not hit 0 and 1 exactly at both ends, so the ends are returned
        // directly.
        if (t <= 0.0f)
        {
            return 0.0f;
        }
        if (t >= 1.0f)
        {
            return 1.0f;
        }
        float amplitude = overshoot;
        float p =
            period > 0.0f ? period : (ease == Ease::InOutElastic ? IN_OUT_ELASTIC_PERIOD : ELASTIC_PERIOD);
        float s = 0.0f;
        ElasticShape(amplitude, p, s);
        if (ease == Ease::InElastic)
        {
            t -= 1.0f;
            return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TWO_PI / p));
        }
        if (ease == Ease::OutElastic)
        {
            return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TWO_PI / p) + 1.0f;
        }
        // Runs from -1 to 1 with the swing strongest at 0, where both branches give 0.5.
        t = 2.0f * t - 1.0f;
        if (t < 0.0f)
        {
            return -0.5f * (amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TWO_PI / p));
        }
        return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TWO_PI / p) * 0.5f + 1.0f;
    }
    case Ease::InBack:
        // Dips below 0 before rising: with overshoot 1.70158, t = 0.5 gives about -0.088.
        return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack:
        t -= 1.0f;
        return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
    case Ease::InOutBack:
    {
        const float s = overshoot * IN_OUT_BACK_SCALE;
        t *= 2.0f;
        if (t < 1.0f)
        {
            return 0.5f * (t * t * ((s + 1.0f) * t - s));
        }
        t -= 2.0f;
        return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f)
        {
            return InBounce(t * 2.0f) * 0.5f;
        }
        return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only for a value that is none of the enumerators; it then acts as Linear.
    return t;
}

} // namespace orbis
