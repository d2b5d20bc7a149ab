/*
 * Computes eased progress with stateless functions, most of them built from an "In" curve through
 * two helpers: Mirror turns it into the "Out" curve, and Join puts both halves together. FromType
 * picks the function for a type, which the animation routines then call with their elapsed share
 * of the duration.
 */
#include "game/ui/AnimEase.h"

#include <cmath>
#include <numbers>

namespace vorta
{

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
// One more than BACK_OVERSHOOT, so that BackIn(1) is 1. BackIn is negative until t reaches about
// 0.63, which gives the pull back before the move.
constexpr float BACK_FACTOR = 2.70158f;
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float ELASTIC_PERIOD = 0.3f;
// A quarter of ELASTIC_PERIOD: at t = 0 the sine is then -1, and ElasticOut starts at 1 - 1 = 0.
constexpr float ELASTIC_SHIFT = 0.075f;

// Runs the curve backwards and upside down: QuadOut(0.25) is 1 - 0.75 * 0.75 = 0.4375.
float Mirror(float (*in)(float), float t) { return 1.0f - in(1.0f - t); }

float Join(float (*in)(float), float (*out)(float), float t)
{
    // Each half is squeezed into half the time and half the range: QuadInOut(0.75) is QuadOut(0.5)
    // / 2 + 0.5 = 0.875.
    return t <= 0.5f ? in(2.0f * t) / 2.0f : out(2.0f * t - 1.0f) / 2.0f + 0.5f;
}
} // namespace

float AnimEase::Linear(float t) { return t; }
float AnimEase::QuadIn(float t) { return t * t; }
float AnimEase::QuadOut(float t) { return Mirror(&QuadIn, t); }
float AnimEase::QuadInOut(float t) { return Join(&QuadIn, &QuadOut, t); }
float AnimEase::CubeIn(float t) { return t * t * t; }
float AnimEase::CubeOut(float t) { return Mirror(&CubeIn, t); }
float AnimEase::CubeInOut(float t) { return Join(&CubeIn, &CubeOut, t); }
float AnimEase::BackIn(float t) { return t * t * (BACK_FACTOR * t - BACK_OVERSHOOT); }
float AnimEase::BackOut(float t) { return Mirror(&BackIn, t); }
float AnimEase::BackInOut(float t) { return Join(&BackIn, &BackOut, t); }
// Starts at 2^-10, about 0.001, not at 0; ExpoOut therefore ends at about 0.999, and a caller must
// write the end value itself.
float AnimEase::ExpoIn(float t) { return std::pow(2.0f, 10.0f * (t - 1.0f)); }
float AnimEase::ExpoOut(float t) { return Mirror(&ExpoIn, t); }
float AnimEase::ExpoInOut(float t) { return Join(&ExpoIn, &ExpoOut, t); }
float AnimEase::SineIn(float t) { return 1.0f - std::cos(t * PI / 2.0f); }
float AnimEase::SineOut(float t) { return std::sin(t * PI / 2.0f); }
float AnimEase::SineInOut(float t) { return (1.0f - std::cos(t * PI)) / 2.0f; }

float AnimEase::ElasticOut(float t)
{
    return std::pow(2.0f, -10.0f * t) * std::sin((t - ELASTIC_SHIFT) * 2.0f * PI / ELASTIC_PERIOD) + 1.0f;
}

float AnimEase::ElasticIn(float t) { return 1.0f - ElasticOut(1.0f - t); }
float AnimEase::ElasticInOut(float t) { return Join(&ElasticIn, &ElasticOut, t); }

Easer AnimEase::FromType(AnimEaseType type)
{
    // Has no default label, so a compiler can warn when a new type lacks its case.
    switch (type)
    {
    case AnimEaseType::Linear: return &Linear;
    case AnimEaseType::QuadIn: return &QuadIn;
    case AnimEaseType::QuadOut: return &QuadOut;
    case AnimEaseType::QuadInOut: return &QuadInOut;
    case AnimEaseType::CubeIn: return &CubeIn;
    case AnimEaseType::CubeOut: return &CubeOut;
    case AnimEaseType::CubeInOut: return &CubeInOut;
    case AnimEaseType::BackIn: return &BackIn;
    case AnimEaseType::BackOut: return &BackOut;
    case AnimEaseType::BackInOut: return &BackInOut;
    case AnimEaseType::ExpoIn: return &ExpoIn;
    case AnimEaseType::ExpoOut: return &ExpoOut;
    case AnimEaseType::ExpoInOut: return &ExpoInOut;
    case AnimEaseType::SineIn: return &SineIn;
    case AnimEaseType::SineOut: return &SineOut;
    case AnimEaseType::SineInOut: return &SineInOut;
    case AnimEaseType::ElasticIn: return &ElasticIn;
    case AnimEaseType::ElasticOut: return &ElasticOut;
    case AnimEaseType::ElasticInOut: return &ElasticInOut;
    }
    return &Linear;
}

} // namespace vorta
