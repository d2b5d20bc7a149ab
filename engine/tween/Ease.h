// Ease curves: the standard family (Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce).
#pragma once

#include <functional>

namespace orbis
{

// How a tween's progress is shaped between its start and its end value.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A custom ease: progress 0..1 in, shaped progress out (0 at 0 and 1 at 1 for a well-formed curve).
using EaseFunction = std::function<float(float)>;

// The overshoot of the Back curves (and the amplitude of the Elastic ones) when none is given.
inline constexpr float DEFAULT_EASE_OVERSHOOT = 1.70158f;
// The ease every tween starts with.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Shapes progress t (0..1). overshoot drives the Back curves and is the amplitude of the Elastic ones;
// period is the Elastic period (0: the curve's usual one, 0.3, or 0.45 for InOutElastic).
float EvaluateEase(Ease ease, float t, float overshoot = DEFAULT_EASE_OVERSHOOT, float period = 0.0f);

} // namespace orbis
