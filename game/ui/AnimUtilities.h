// The animation toolkit's frame routines (move, scale, rotate, curve, shake, wait) and wave and ramp values.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "game/ui/AnimEase.h"

namespace vorta
{

// Works without the tweening library. Each "To" routine reads the start value when it starts, then once per
// frame advances its elapsed time by the frame time toward duration, sets start + (target − start) ×
// ease(elapsed / duration) and waits a frame; at the end it sets the target exactly. Each "From" routine
// first puts the property at the given value and then runs the "To" routine back to the value it had.
// A target that is destroyed ends its routine. Rotation is about z in degrees, blended as a quaternion
// lerp (the short way round).
class AnimUtilities final
{
public:
    // Local position.
    static orbis::Routine MoveTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 to, float duration, Easer ease);
    static orbis::Routine MoveTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 to, float duration);
    static orbis::Routine MoveTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 to, float duration, AnimEaseType ease);
    static orbis::Routine MoveFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 from, float duration, Easer ease);
    static orbis::Routine MoveFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 from, float duration);
    static orbis::Routine MoveFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 from, float duration, AnimEaseType ease);
    // World position.
    static orbis::Routine MoveToGlobal(orbis::Ref<orbis::Transform> target, orbis::Vec3 to, float duration, Easer ease);
    static orbis::Routine MoveToGlobal(orbis::Ref<orbis::Transform> target, orbis::Vec3 to, float duration,
                                       AnimEaseType ease);
    // Local scale.
    static orbis::Routine ScaleTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 to, float duration, Easer ease);
    static orbis::Routine ScaleTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 to, float duration);
    static orbis::Routine ScaleTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 to, float duration, AnimEaseType ease);
    static orbis::Routine ScaleFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 from, float duration, Easer ease);
    static orbis::Routine ScaleFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 from, float duration);
    static orbis::Routine ScaleFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 from, float duration,
                                    AnimEaseType ease);
    // Local rotation in degrees.
    static orbis::Routine RotateTo(orbis::Ref<orbis::Transform> target, float to, float duration, Easer ease);
    static orbis::Routine RotateTo(orbis::Ref<orbis::Transform> target, float to, float duration);
    static orbis::Routine RotateTo(orbis::Ref<orbis::Transform> target, float to, float duration, AnimEaseType ease);
    static orbis::Routine RotateFrom(orbis::Ref<orbis::Transform> target, float from, float duration, Easer ease);
    static orbis::Routine RotateFrom(orbis::Ref<orbis::Transform> target, float from, float duration);
    static orbis::Routine RotateFrom(orbis::Ref<orbis::Transform> target, float from, float duration, AnimEaseType ease);
    // Local position along the quadratic Bezier curve start, control, target.
    static orbis::Routine CurveTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 to,
                                  float duration, Easer ease);
    static orbis::Routine CurveTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 to,
                                  float duration);
    static orbis::Routine CurveTo(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 to,
                                  float duration, AnimEaseType ease);
    static orbis::Routine CurveFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 from,
                                    float duration, Easer ease);
    static orbis::Routine CurveFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 from,
                                    float duration);
    static orbis::Routine CurveFrom(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 from,
                                    float duration, AnimEaseType ease);
    // World position along the curve.
    static orbis::Routine CurveToGlobal(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 to,
                                        float duration, Easer ease);
    static orbis::Routine CurveToGlobal(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 to,
                                        float duration);
    static orbis::Routine CurveToGlobal(orbis::Ref<orbis::Transform> target, orbis::Vec3 control, orbis::Vec3 to,
                                        float duration, AnimEaseType ease);
    // Jitters the local position by up to amount per axis every frame for duration, then puts it back.
    static orbis::Routine Shake(orbis::Ref<orbis::Transform> target, orbis::Vec3 amount, float duration);
    static orbis::Routine Shake(orbis::Ref<orbis::Transform> target, float amount, float duration);
    // Waits frames until duration has run out, or until the predicate holds.
    static orbis::Routine Wait(float duration);
    static orbis::Routine WaitUntil(std::function<bool()> predicate);

    // A sine wave between from and to with period duration on game time, shifted by offsetPercent of it.
    static float Wave(float duration, float from, float to, float offsetPercent);
    static orbis::Vec3 Wave(float duration, orbis::Vec3 from, orbis::Vec3 to, float offsetPercent);
    static float WaveRotation(float duration, float from, float to, float offsetPercent);
    // A sawtooth ramp from from to to over duration on game time, shifted by offsetPercent of it.
    static float Loop(float duration, float from, float to, float offsetPercent);
    static orbis::Vec3 Loop(float duration, orbis::Vec3 from, orbis::Vec3 to, float offsetPercent);
    static float LoopRotation(float duration, float from, float to, float offsetPercent);

    // The quaternion lerp of two rotations about z (degrees), the short way round.
    static float LerpRotation(float from, float to, float t);
    // (1−e)² start + 2 e (1−e) control + e² end.
    static orbis::Vec3 QuadraticBezier(orbis::Vec3 start, orbis::Vec3 control, orbis::Vec3 end, float e);
};

} // namespace vorta
