// Robert Penner's easing equations as plain functions of progress (0 … 1).
#pragma once

namespace vorta
{

// Static ease functions; every one maps 0 to 0 and 1 to 1. Back uses the overshoot 1.70158 (scaled by
// 1.525 for InOut); the Elastic curves take a period (0.3 by default); the bounce breaks at 1/2.75,
// 2/2.75 and 2.5/2.75 with the factor 7.5625.
class MTEaseMath final
{
public:
    static constexpr float DEFAULT_ELASTIC_PERIOD = 0.3f;

    static float SineIn(float time);
    static float SineOut(float time);
    static float SineInOut(float time);
    static float QuadIn(float time);
    static float QuadOut(float time);
    static float QuadInOut(float time);
    static float CubicIn(float time);
    static float CubicOut(float time);
    static float CubicInOut(float time);
    static float QuartIn(float time);
    static float QuartOut(float time);
    static float QuartInOut(float time);
    static float QuintIn(float time);
    static float QuintOut(float time);
    static float QuintInOut(float time);
    static float ExpoIn(float time);
    static float ExpoOut(float time);
    static float ExpoInOut(float time);
    static float CircIn(float time);
    static float CircOut(float time);
    static float CircInOut(float time);
    static float ElasticIn(float time, float period = DEFAULT_ELASTIC_PERIOD);
    static float ElasticOut(float time, float period = DEFAULT_ELASTIC_PERIOD);
    static float ElasticInOut(float time, float period = DEFAULT_ELASTIC_PERIOD);
    static float BackIn(float time);
    static float BackOut(float time);
    static float BackInOut(float time);
    // The bounce shape itself (the Out curve).
    static float BounceTime(float time);
    static float BounceIn(float time);
    static float BounceOut(float time);
    static float BounceInOut(float time);
};

} // namespace vorta
