/*
 * Turns linear progress into eased progress with closed formulas that keep no state, so calls are
 * independent and can come in any order. The Out curves are the In curves turned half round, 1 -
 * In(1 - t), though many are written out directly to save a call. The InOut curves double the time
 * and join a half-height In to a half-height Out, meeting at 0.5. Input is not clamped, so callers
 * keep progress within 0 to 1.
 */
#include "game/ui/MTEaseMath.h"

#include <cmath>
#include <numbers>

namespace vorta
{

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr float OVERSHOOT = 1.70158f;
// About 2.595. The InOut curve halves its height, so the plain constant would give a shallower
// swing; the larger one keeps the dip near 10% of the range, as in BackIn.
constexpr float IN_OUT_OVERSHOOT = OVERSHOOT * 1.525f;
constexpr float BOUNCE_FACTOR = 7.5625f;
constexpr float BOUNCE_DIVISOR = 2.75f;
} // namespace

float MTEaseMath::SineIn(float time) { return -std::cos(time * PI / 2.0f) + 1.0f; }
float MTEaseMath::SineOut(float time) { return std::sin(time * PI / 2.0f); }
float MTEaseMath::SineInOut(float time) { return -0.5f * (std::cos(PI * time) - 1.0f); }

float MTEaseMath::QuadIn(float time) { return time * time; }
float MTEaseMath::QuadOut(float time) { return -time * (time - 2.0f); }
float MTEaseMath::QuadInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
    {
        return 0.5f * time * time;
    }
    time -= 1.0f;
    return -0.5f * (time * (time - 2.0f) - 1.0f);
}

float MTEaseMath::CubicIn(float time) { return time * time * time; }
float MTEaseMath::CubicOut(float time)
{
    time -= 1.0f;
    return time * time * time + 1.0f;
}
float MTEaseMath::CubicInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
    {
        return 0.5f * time * time * time;
    }
    // Shifting by 2 puts the second half at -1 to 0, so the cube climbs to 0 at the end. For 0.75:
    // -0.5 cubed is -0.125, and 0.5 * 1.875 = 0.9375.
    time -= 2.0f;
    return 0.5f * (time * time * time + 2.0f);
}

float MTEaseMath::QuartIn(float time) { return time * time * time * time; }
float MTEaseMath::QuartOut(float time)
{
    time -= 1.0f;
    // An even power loses the sign of the shifted time, so the result is negated here, unlike in
    // the cubic and quintic forms. At 0.5: -(0.0625 - 1) = 0.9375.
    return -(time * time * time * time - 1.0f);
}
float MTEaseMath::QuartInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
    {
        return 0.5f * time * time * time * time;
    }
    time -= 2.0f;
    return -0.5f * (time * time * time * time - 2.0f);
}

float MTEaseMath::QuintIn(float time) { return time * time * time * time * time; }
float MTEaseMath::QuintOut(float time)
{
    time -= 1.0f;
    return time * time * time * time * time + 1.0f;
}
float MTEaseMath::QuintInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
    {
        return 0.5f * time * time * time * time * time;
    }
    time -= 2.0f;
    return 0.5f * (time * time * time * time * time + 2.0f);
}

// The power never reaches zero: at 0 it would give 2^-10, about 0.001, so the start is returned
// exactly.
float MTEaseMath::ExpoIn(float time) { return time == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (time - 1.0f)); }
float MTEaseMath::ExpoOut(float time) { return time == 1.0f ? 1.0f : -std::pow(2.0f, -10.0f * time) + 1.0f; }
float MTEaseMath::ExpoInOut(float time)
{
    // Both ends need the exact value, since each half misses its end by about 0.0005.
    if (time == 0.0f || time == 1.0f)
    {
        return time;
    }
    time *= 2.0f;
    if (time < 1.0f)
    {
        return 0.5f * std::pow(2.0f, 10.0f * (time - 1.0f));
    }
    return 0.5f * (-std::pow(2.0f, -10.0f * (time - 1.0f)) + 2.0f);
}

// Progress beyond 1 makes the root's argument negative and the result NaN.
float MTEaseMath::CircIn(float time) { return -(std::sqrt(1.0f - time * time) - 1.0f); }
float MTEaseMath::CircOut(float time)
{
    time -= 1.0f;
    return std::sqrt(1.0f - time * time);
}
float MTEaseMath::CircInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
    {
        return -0.5f * (std::sqrt(1.0f - time * time) - 1.0f);
    }
    time -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - time * time) + 1.0f);
}

float MTEaseMath::ElasticIn(float time, float period)
{
    // The ends are returned exactly because the decaying wave does not land on them, and a zero
    // period, which would divide by zero below, falls back to linear progress.
    if (time == 0.0f || time == 1.0f || period == 0.0f)
    {
        return time;
    }
    // A quarter period makes the sine -1 when the shifted time is 0, so the curve arrives at 1 at
    // full swing. With period 0.3 the shift is 0.075.
    const float shift = period / 4.0f;
    time -= 1.0f;
    return -std::pow(2.0f, 10.0f * time) * std::sin((time - shift) * 2.0f * PI / period);
}

float MTEaseMath::ElasticOut(float time, float period)
{
    if (time == 0.0f || time == 1.0f || period == 0.0f)
    {
        return time;
    }
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * time) * std::sin((time - shift) * 2.0f * PI / period) + 1.0f;
}

float MTEaseMath::ElasticInOut(float time, float period)
{
    if (time == 0.0f || time == 1.0f || period == 0.0f)
    {
        return time;
    }
    const float shift = period / 4.0f;
    // Runs from -1 to 1, with the growing wave before 0 and the decaying one after it. At 0 both
    // halves give 0.5.
    time = time * 2.0f - 1.0f;
    if (time < 0.0f)
    {
        return -0.5f * std::pow(2.0f, 10.0f * time) * std::sin((time - shift) * 2.0f * PI / period);
    }
    return std::pow(2.0f, -10.0f * time) * std::sin((time - shift) * 2.0f * PI / period) * 0.5f + 1.0f;
}

// Goes below 0 before rising: at 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088. Users of
// the value must accept results outside 0 to 1, and BackOut likewise passes 1.
float MTEaseMath::BackIn(float time) { return time * time * ((OVERSHOOT + 1.0f) * time - OVERSHOOT); }
float MTEaseMath::BackOut(float time)
{
    time -= 1.0f;
    return time * time * ((OVERSHOOT + 1.0f) * time + OVERSHOOT) + 1.0f;
}
float MTEaseMath::BackInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
    {
        return time * time * ((IN_OUT_OVERSHOOT + 1.0f) * time - IN_OUT_OVERSHOOT) / 2.0f;
    }
    time -= 2.0f;
    return time * time * ((IN_OUT_OVERSHOOT + 1.0f) * time + IN_OUT_OVERSHOOT) / 2.0f + 1.0f;
}

// Four parabolas of the same steepness. The factor is the divisor squared, so the first arc
// reaches exactly 1 at 1/2.75.
float MTEaseMath::BounceTime(float time)
{
    if (time < 1.0f / BOUNCE_DIVISOR)
    {
        return BOUNCE_FACTOR * time * time;
    }
    if (time < 2.0f / BOUNCE_DIVISOR)
    {
        // Centres the second arc on its lowest point, 0.75. Its edges lie 0.5/2.75 away, adding
        // 0.25, so it meets its neighbours at 1; the later arcs work the same way with smaller
        // depths.
        time -= 1.5f / BOUNCE_DIVISOR;
        return BOUNCE_FACTOR * time * time + 0.75f;
    }
    if (time < 2.5f / BOUNCE_DIVISOR)
    {
        time -= 2.25f / BOUNCE_DIVISOR;
        return BOUNCE_FACTOR * time * time + 0.9375f;
    }
    time -= 2.625f / BOUNCE_DIVISOR;
    return BOUNCE_FACTOR * time * time + 0.984375f;
}

float MTEaseMath::BounceIn(float time) { return 1.0f - BounceTime(1.0f - time); }
float MTEaseMath::BounceOut(float time) { return BounceTime(time); }
float MTEaseMath::BounceInOut(float time)
{
    // At 0.25 this takes 1 - BounceTime(0.5) = 1 - 0.765625 and halves it to about 0.117.
    if (time < 0.5f)
    {
        return (1.0f - BounceTime(1.0f - time * 2.0f)) * 0.5f;
    }
    return BounceTime(time * 2.0f - 1.0f) * 0.5f + 0.5f;
}

} // namespace vorta
