/*
 * Animates transforms with coroutines and computes time-based cyclic values. The overloads of a
 * move, scale, turn or curve narrow down to the one taking an Easer, which hands Animate a
 * matching reader, writer and blend function; the "From" forms first place the target at the given
 * value and then animate back to where it was. Shake and the waits run their own frame loops. Wave
 * and Loop keep no state: they derive their value from the game time at each call.
 */
#include "game/ui/AnimUtilities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/random/Random.h"
#include "engine/time/Time.h"

namespace vorta
{

namespace
{
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;

using TransformRef = orbis::Ref<orbis::Transform>;

// The shared "To" loop: value(t, eased progress) is written through set every frame, then the end value.
template <class Start, class Set, class Value>
orbis::Routine Animate(TransformRef target, float duration, Easer ease, Start readStart, Set set, Value value)
{
    orbis::Transform* transform = target.Get();
    if (transform == nullptr)
    {
        co_return;
    }
    // Calling an empty std::function throws, so a missing easer becomes Linear.
    if (!ease)
    {
        ease = &AnimEase::Linear;
    }
    // Read once, before the loop. Each frame is computed from this value and not from the last
    // position, so anything else that writes the same property meanwhile is overwritten.
    const auto start = readStart(*transform);
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, and with it the division by duration; the target
    // then goes straight to its end value.
    while (elapsed < duration)
    {
        // Clamped so the share passed to the easer never exceeds 1: at 0.48 of 0.5 seconds, a
        // frame of 0.033 gives 0.5, not 0.513.
        elapsed = std::min(duration, elapsed + orbis::Time::DeltaTime());
        // Fetched again each frame, because the object may have been destroyed during the wait.
        transform = target.Get();
        if (transform == nullptr)
        {
            co_return;
        }
        set(*transform, value(start, ease(elapsed / duration)));
        co_await orbis::NextFrame();
    }
    // Writes the end value without the easer, since a curve such as ExpoOut stops slightly short
    // of 1.
    if ((transform = target.Get()) != nullptr)
    {
        set(*transform, value(start, 1.0f));
    }
}

// Each reader goes with the writer of the same property and space; the start read by one is
// blended into the values written by the other, so mixing local with world would make the target
// jump.
auto ReadLocal = [](orbis::Transform& t) { return t.GetLocalPosition(); };
auto WriteLocal = [](orbis::Transform& t, orbis::Vec3 v) { t.SetLocalPosition(v); };
auto ReadWorld = [](orbis::Transform& t) { return t.GetPosition(); };
auto WriteWorld = [](orbis::Transform& t, orbis::Vec3 v) { t.SetPosition(v); };
auto ReadScale = [](orbis::Transform& t) { return t.GetLocalScale(); };
auto WriteScale = [](orbis::Transform& t, orbis::Vec3 v) { t.SetLocalScale(v); };
auto ReadRotation = [](orbis::Transform& t) { return t.GetLocalRotation(); };
auto WriteRotation = [](orbis::Transform& t, float v) { t.SetLocalRotation(v); };

auto LinearTo(orbis::Vec3 to)
{
    // At 1 or above it returns the target itself, free of rounding error. Below 0, as early in
    // BackIn, the line runs on behind the start.
    return [to](orbis::Vec3 start, float e) { return e >= 1.0f ? to : start + (to - start) * e; };
}

auto CurveTowards(orbis::Vec3 control, orbis::Vec3 to)
{
    return [control, to](orbis::Vec3 start, float e) {
        return e >= 1.0f ? to : AnimUtilities::QuadraticBezier(start, control, to, e);
    };
}

auto RotateTowards(float to)
{
    // Turns the shorter way but finishes on the exact number given: from 0 to 350 the frames run
    // down towards -10, and the last write stores 350, the same angle.
    return [to](float start, float e) { return e >= 1.0f ? to : AnimUtilities::LerpRotation(start, to, e); };
}

// The number of cycles passed, whole ones included. The offset is a share of a cycle: at time 3
// with duration 2 and offset 0.25 the result is (3 + 0.5) / 2 = 1.75. The duration must not be
// zero; the callers return before that.
float Phase(float duration, float offsetPercent)
{
    const double time = orbis::Time::GameTime() + static_cast<double>(duration) * offsetPercent;
    return static_cast<float>(time / duration);
}
} // namespace

// --- Move ---

orbis::Routine AnimUtilities::MoveTo(TransformRef target, orbis::Vec3 to, float duration, Easer ease)
{
    return Animate(std::move(target), duration, std::move(ease), ReadLocal, WriteLocal, LinearTo(to));
}
orbis::Routine AnimUtilities::MoveTo(TransformRef target, orbis::Vec3 to, float duration)
{
    return MoveTo(std::move(target), to, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::MoveTo(TransformRef target, orbis::Vec3 to, float duration, AnimEaseType ease)
{
    return MoveTo(std::move(target), to, duration, AnimEase::FromType(ease));
}
orbis::Routine AnimUtilities::MoveFrom(TransformRef target, orbis::Vec3 from, float duration, Easer ease)
{
    // Must be read before the target is moved, or the way back would be lost. The zero vector for
    // a missing target is not written anywhere, as Animate ends at once without a target.
    orbis::Vec3 back = target ? target->GetLocalPosition() : orbis::Vec3{};
    if (target)
    {
        // MoveFrom is a plain function and not a coroutine, so the target jumps to its starting
        // place during the call itself; Animate then reads that place as its start.
        target->SetLocalPosition(from);
    }
    return MoveTo(std::move(target), back, duration, std::move(ease));
}
orbis::Routine AnimUtilities::MoveFrom(TransformRef target, orbis::Vec3 from, float duration)
{
    return MoveFrom(std::move(target), from, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::MoveFrom(TransformRef target, orbis::Vec3 from, float duration, AnimEaseType ease)
{
    return MoveFrom(std::move(target), from, duration, AnimEase::FromType(ease));
}
orbis::Routine AnimUtilities::MoveToGlobal(TransformRef target, orbis::Vec3 to, float duration, Easer ease)
{
    // Start and end are world positions, so the path does not depend on the parent's own place.
    return Animate(std::move(target), duration, std::move(ease), ReadWorld, WriteWorld, LinearTo(to));
}
orbis::Routine AnimUtilities::MoveToGlobal(TransformRef target, orbis::Vec3 to, float duration, AnimEaseType ease)
{
    return MoveToGlobal(std::move(target), to, duration, AnimEase::FromType(ease));
}

// --- Scale ---

orbis::Routine AnimUtilities::ScaleTo(TransformRef target, orbis::Vec3 to, float duration, Easer ease)
{
    return Animate(std::move(target), duration, std::move(ease), ReadScale, WriteScale, LinearTo(to));
}
orbis::Routine AnimUtilities::ScaleTo(TransformRef target, orbis::Vec3 to, float duration)
{
    return ScaleTo(std::move(target), to, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::ScaleTo(TransformRef target, orbis::Vec3 to, float duration, AnimEaseType ease)
{
    return ScaleTo(std::move(target), to, duration, AnimEase::FromType(ease));
}
orbis::Routine AnimUtilities::ScaleFrom(TransformRef target, orbis::Vec3 from, float duration, Easer ease)
{
    // Saved before the scale is overwritten, as in MoveFrom; the unit scale only fills in for a
    // missing target.
    orbis::Vec3 back = target ? target->GetLocalScale() : orbis::Vec3::One();
    if (target)
    {
        target->SetLocalScale(from);
    }
    return ScaleTo(std::move(target), back, duration, std::move(ease));
}
orbis::Routine AnimUtilities::ScaleFrom(TransformRef target, orbis::Vec3 from, float duration)
{
    return ScaleFrom(std::move(target), from, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::ScaleFrom(TransformRef target, orbis::Vec3 from, float duration, AnimEaseType ease)
{
    return ScaleFrom(std::move(target), from, duration, AnimEase::FromType(ease));
}

// --- Rotate ---

orbis::Routine AnimUtilities::RotateTo(TransformRef target, float to, float duration, Easer ease)
{
    // Angles are in degrees, and RotateTowards takes the shorter way round, so a target more than
    // half a turn away is reached from the other side.
    return Animate(std::move(target), duration, std::move(ease), ReadRotation, WriteRotation, RotateTowards(to));
}
orbis::Routine AnimUtilities::RotateTo(TransformRef target, float to, float duration)
{
    return RotateTo(std::move(target), to, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::RotateTo(TransformRef target, float to, float duration, AnimEaseType ease)
{
    return RotateTo(std::move(target), to, duration, AnimEase::FromType(ease));
}
orbis::Routine AnimUtilities::RotateFrom(TransformRef target, float from, float duration, Easer ease)
{
    const float back = target ? target->GetLocalRotation() : 0.0f;
    if (target)
    {
        target->SetLocalRotation(from);
    }
    // A turn from 350 back to 10 therefore goes forward 20 degrees through 360, not back through
    // 180.
    return RotateTo(std::move(target), back, duration, std::move(ease));
}
orbis::Routine AnimUtilities::RotateFrom(TransformRef target, float from, float duration)
{
    return RotateFrom(std::move(target), from, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::RotateFrom(TransformRef target, float from, float duration, AnimEaseType ease)
{
    return RotateFrom(std::move(target), from, duration, AnimEase::FromType(ease));
}

// --- Curve ---

orbis::Routine AnimUtilities::CurveTo(TransformRef target, orbis::Vec3 control, orbis::Vec3 to, float duration,
                                      Easer ease)
{
    // The control point is in local space like the end point, and the start is the position
    // Animate reads.
    return Animate(std::move(target), duration, std::move(ease), ReadLocal, WriteLocal, CurveTowards(control, to));
}
orbis::Routine AnimUtilities::CurveTo(TransformRef target, orbis::Vec3 control, orbis::Vec3 to, float duration)
{
    return CurveTo(std::move(target), control, to, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::CurveTo(TransformRef target, orbis::Vec3 control, orbis::Vec3 to, float duration,
                                      AnimEaseType ease)
{
    return CurveTo(std::move(target), control, to, duration, AnimEase::FromType(ease));
}
orbis::Routine AnimUtilities::CurveFrom(TransformRef target, orbis::Vec3 control, orbis::Vec3 from, float duration,
                                        Easer ease)
{
    orbis::Vec3 back = target ? target->GetLocalPosition() : orbis::Vec3{};
    if (target)
    {
        target->SetLocalPosition(from);
    }
    // The control point is passed on unchanged, while the old position becomes the end of the
    // curve.
    return CurveTo(std::move(target), control, back, duration, std::move(ease));
}
orbis::Routine AnimUtilities::CurveFrom(TransformRef target, orbis::Vec3 control, orbis::Vec3 from, float duration)
{
    return CurveFrom(std::move(target), control, from, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::CurveFrom(TransformRef target, orbis::Vec3 control, orbis::Vec3 from, float duration,
                                        AnimEaseType ease)
{
    return CurveFrom(std::move(target), control, from, duration, AnimEase::FromType(ease));
}
orbis::Routine AnimUtilities::CurveToGlobal(TransformRef target, orbis::Vec3 control, orbis::Vec3 to, float duration,
                                            Easer ease)
{
    // Here the control and end points are both world positions.
    return Animate(std::move(target), duration, std::move(ease), ReadWorld, WriteWorld, CurveTowards(control, to));
}
orbis::Routine AnimUtilities::CurveToGlobal(TransformRef target, orbis::Vec3 control, orbis::Vec3 to, float duration)
{
    return CurveToGlobal(std::move(target), control, to, duration, Easer(&AnimEase::Linear));
}
orbis::Routine AnimUtilities::CurveToGlobal(TransformRef target, orbis::Vec3 control, orbis::Vec3 to, float duration,
                                            AnimEaseType ease)
{
    return CurveToGlobal(std::move(target), control, to, duration, AnimEase::FromType(ease));
}

// --- Shake and waits ---

orbis::Routine AnimUtilities::Shake(TransformRef target, orbis::Vec3 amount, float duration)
{
    orbis::Transform* transform = target.Get();
    if (transform == nullptr)
    {
        co_return;
    }
    // The rest position. Offsets are added to it and not to the previous frame's position, so the
    // shaking does not drift away.
    const orbis::Vec3 start = transform->GetLocalPosition();
    float left = duration;
    while (left > 0.0f)
    {
        // Taken off before the write, so a positive duration shakes for at least one frame even if
        // that frame is longer than the whole duration.
        left -= orbis::Time::DeltaTime();
        if ((transform = target.Get()) == nullptr)
        {
            co_return;
        }
        // Each axis gets its own random offset: with amount.x = 0.2, x stays within 0.2 of its
        // rest value on either side.
        transform->SetLocalPosition(start + orbis::Vec3{orbis::Random::Range(-amount.x, amount.x),
                                                        orbis::Random::Range(-amount.y, amount.y),
                                                        orbis::Random::Range(-amount.z, amount.z)});
        co_await orbis::NextFrame();
    }
    if ((transform = target.Get()) != nullptr)
    {
        // Undoes the last offset, and with it any other movement made during the shake.
        transform->SetLocalPosition(start);
    }
}

orbis::Routine AnimUtilities::Shake(TransformRef target, float amount, float duration)
{
    // The same strength on all three axes, z included.
    return Shake(std::move(target), orbis::Vec3{amount, amount, amount}, duration);
}

orbis::Routine AnimUtilities::Wait(float duration)
{
    float left = duration;
    while (left > 0.0f)
    {
        // Waits before subtracting, so a positive duration takes at least one frame, and the time
        // that counts is that of the frames waited for. Zero or less finishes without waiting.
        co_await orbis::NextFrame();
        left -= orbis::Time::DeltaTime();
    }
}

orbis::Routine AnimUtilities::WaitUntil(std::function<bool()> predicate)
{
    // Checked before the first wait, then once per frame. A condition that already holds costs no
    // frame, and an empty predicate counts as met instead of throwing.
    while (predicate && !predicate())
    {
        co_await orbis::NextFrame();
    }
}

// --- Values ---

float AnimUtilities::Wave(float duration, float from, float to, float offsetPercent)
{
    if (duration <= 0.0f)
    {
        return from;
    }
    // A cycle starts halfway and rising: from 0 to 10 in 2 seconds gives 5 at time 0, 10 at 0.5
    // and 0 at 1.5. An offset of 0.75 makes it start at from.
    return from + (to - from) / 2.0f * (1.0f + std::sin(TWO_PI * Phase(duration, offsetPercent)));
}

orbis::Vec3 AnimUtilities::Wave(float duration, orbis::Vec3 from, orbis::Vec3 to, float offsetPercent)
{
    // The scalar wave supplies a factor between 0 and 1, so the axes move in step; a duration of
    // zero or less gives factor 0, hence from.
    return orbis::Vec3::Lerp(from, to, Wave(duration, 0.0f, 1.0f, offsetPercent));
}

float AnimUtilities::WaveRotation(float duration, float from, float to, float offsetPercent)
{
    return LerpRotation(from, to, Wave(duration, 0.0f, 1.0f, offsetPercent));
}

float AnimUtilities::Loop(float duration, float from, float to, float offsetPercent)
{
    if (duration <= 0.0f)
    {
        return from;
    }
    const float phase = Phase(duration, offsetPercent);
    // Drops the whole cycles: phase 1.75 leaves 0.75, which is 7.5 on the way from 0 to 10. The
    // value climbs evenly and jumps back to from at each new cycle.
    return from + (to - from) * (phase - std::floor(phase));
}

orbis::Vec3 AnimUtilities::Loop(float duration, orbis::Vec3 from, orbis::Vec3 to, float offsetPercent)
{
    return orbis::Vec3::Lerp(from, to, std::clamp(Loop(duration, 0.0f, 1.0f, offsetPercent), 0.0f, 1.0f));
}

float AnimUtilities::LoopRotation(float duration, float from, float to, float offsetPercent)
{
    // Turns the shorter way between the two angles and then jumps back. Angles a full turn apart
    // are the same rotation, so 0 to 360 does not spin.
    return LerpRotation(from, to, std::clamp(Loop(duration, 0.0f, 1.0f, offsetPercent), 0.0f, 1.0f));
}

// Blends two angles in degrees along the shorter arc and returns a number within 180 of from, so
// the result may leave the 0 to 360 range: from 350 to 10 at t = 0.5 gives 360.
float AnimUtilities::LerpRotation(float from, float to, float t)
{
    // Rotations about z as unit quaternions (cos h, sin h), h the half angle.
    const float a = from / DEGREES_PER_RADIAN / 2.0f;
    const float b = to / DEGREES_PER_RADIAN / 2.0f;
    float bc = std::cos(b);
    float bs = std::sin(b);
    const float ac = std::cos(a);
    const float as = std::sin(a);
    // A quaternion and its negative are the same rotation. A negative dot product means the two
    // lie more than half a turn apart, and flipping the second one makes the blend take the short
    // way.
    if (ac * bc + as * bs < 0.0f)
    {
        bc = -bc;
        bs = -bs;
    }
    // The blended pair is shorter than unit length, but atan2 uses only the direction, so it needs
    // no normalising. The turning speed is therefore not perfectly even.
    const float c = ac + (bc - ac) * t;
    const float s = as + (bs - as) * t;
    // Doubled because the pair holds the half angle. For 350 to 10 at t = 1 this gives -350, which
    // the loops below raise by two turns to 370.
    float degrees = 2.0f * std::atan2(s, c) * DEGREES_PER_RADIAN;
    // Keep the result near the start value's turn.
    while (degrees - from > 180.0f)
    {
        degrees -= 360.0f;
    }
    while (degrees - from < -180.0f)
    {
        degrees += 360.0f;
    }
    return degrees;
}

orbis::Vec3 AnimUtilities::QuadraticBezier(orbis::Vec3 start, orbis::Vec3 control, orbis::Vec3 end, float e)
{
    const float u = 1.0f - e;
    // The three weights add up to 1. At e = 0.5 they are 0.25, 0.5 and 0.25, so the control point
    // pulls the path towards itself, and the path generally does not pass through it.
    return start * (u * u) + control * (2.0f * e * u) + end * (e * e);
}

} // namespace vorta
