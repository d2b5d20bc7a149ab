/*
 * Implements the tween handle, which holds only an index and a generation while the tween's state
 * lives in a TweenSlot of the TweenManager. Factories pack their end values into float channels
 * and have the manager create the tween. Settings resolve the handle to its slot on each call and
 * write there, doing nothing when there is no slot. Control calls hand the whole handle to the
 * manager, and queries read the slot, with neutral results for a dead handle.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace orbis
{

namespace
{
TweenManager& Manager()
{
    return TweenManager::Instance();
}

// GetId returns a reference, so a dead handle needs a string that outlives the call.
const std::string& EmptyId()
{
    static const std::string empty;
    return empty;
}
} // namespace

TweenSlot* Tween::Slot() const
{
    return Manager().Resolve(m_Index, m_Generation);
}

// --- Factories ---

Tween Tween::Move(Transform& transform, Vec3 to, float seconds)
{
    const float v[] = {to.x, to.y, to.z};
    return Manager().CreateTransformTween(TweenProperty::Position, transform, 3, v, seconds);
}

Tween Tween::MoveX(Transform& transform, float to, float seconds)
{
    // The pointer refers to the by-value parameter and is valid only during this call.
    return Manager().CreateTransformTween(TweenProperty::PositionX, transform, 1, &to, seconds);
}

Tween Tween::MoveY(Transform& transform, float to, float seconds)
{
    return Manager().CreateTransformTween(TweenProperty::PositionY, transform, 1, &to, seconds);
}

Tween Tween::LocalMove(Transform& transform, Vec3 to, float seconds)
{
    const float v[] = {to.x, to.y, to.z};
    return Manager().CreateTransformTween(TweenProperty::LocalPosition, transform, 3, v, seconds);
}

Tween Tween::LocalMoveX(Transform& transform, float to, float seconds)
{
    return Manager().CreateTransformTween(TweenProperty::LocalPositionX, transform, 1, &to, seconds);
}

Tween Tween::LocalMoveY(Transform& transform, float to, float seconds)
{
    return Manager().CreateTransformTween(TweenProperty::LocalPositionY, transform, 1, &to, seconds);
}

Tween Tween::Scale(Transform& transform, Vec3 to, float seconds)
{
    const float v[] = {to.x, to.y, to.z};
    return Manager().CreateTransformTween(TweenProperty::LocalScale, transform, 3, v, seconds);
}

Tween Tween::Scale(Transform& transform, float to, float seconds)
{
    const float v[] = {to, to, 1.0f};
    return Manager().CreateTransformTween(TweenProperty::LocalScale, transform, 3, v, seconds);
}

Tween Tween::ScaleX(Transform& transform, float to, float seconds)
{
    return Manager().CreateTransformTween(TweenProperty::LocalScaleX, transform, 1, &to, seconds);
}

Tween Tween::ScaleY(Transform& transform, float to, float seconds)
{
    return Manager().CreateTransformTween(TweenProperty::LocalScaleY, transform, 1, &to, seconds);
}

Tween Tween::Rotate(Transform& transform, float degrees, float seconds)
{
    return Manager().CreateTransformTween(TweenProperty::Rotation, transform, 1, &degrees, seconds);
}

Tween Tween::LocalRotate(Transform& transform, float degrees, float seconds)
{
    return Manager().CreateTransformTween(TweenProperty::LocalRotation, transform, 1, &degrees, seconds);
}

Tween Tween::MakeAccessorTween(const Object* target, std::unique_ptr<TweenAccessor> accessor, int channels,
                               const float* from, const float* to, float seconds)
{
    return Manager().CreateAccessorTween(target, std::move(accessor), channels, from, to, seconds);
}

Tween Tween::Float(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                   float to, float seconds)
{
    // Calling an empty std::function throws, so a missing one is refused before a tween exists.
    // The empty handle returned can still be chained, as its settings find no slot.
    if (!getter || !setter)
    {
        Log::Warning("Tween::Float needs a getter and a setter; no tween made");
        return {};
    }
    return To<float>(target, std::move(getter), std::move(setter), to, seconds);
}

Tween Tween::ColorTo(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                     Color to, float seconds)
{
    if (!getter || !setter)
    {
        Log::Warning("Tween::ColorTo needs a getter and a setter; no tween made");
        return {};
    }
    return To<Color>(target, std::move(getter), std::move(setter), to, seconds);
}

Tween Tween::Fade(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                  float alpha, float seconds)
{
    if (!getter || !setter)
    {
        Log::Warning("Tween::Fade needs a getter and a setter; no tween made");
        return {};
    }
    auto readAlpha = [getter]() { return getter().a; };
    // The getter is captured by copy in both lambdas because each needs its own. Reading the
    // colour again on each write keeps changes made to red, green and blue meanwhile: writing 0.5
    // over (1, 0, 0, 1) sets (1, 0, 0, 0.5).
    auto writeAlpha = [getter, setter](float a)
    {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return To<float>(target, readAlpha, writeAlpha, alpha, seconds);
}

Tween Tween::DelayedCall(float seconds, Callback callback)
{
    // A tween without a value to animate serves as the timer. As the callback sits in the
    // OnComplete place, a later OnComplete on the returned handle replaces it.
    Tween tween = Manager().CreateEmpty(seconds);
    tween.OnComplete(std::move(callback));
    return tween;
}

// --- Settings ---

Tween& Tween::SetEase(Ease ease, float overshoot)
{
    if (TweenSlot* s = Slot())
    {
        s->EaseType = ease;
        s->Overshoot = overshoot;
        // Zero makes EvaluateEase use the curve's usual period, discarding one set by an earlier
        // call. Clearing the custom ease likewise stops an earlier function or curve from
        // lingering beside the built-in choice.
        s->Period = 0.0f;
        s->CustomEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period)
{
    if (TweenSlot* s = Slot())
    {
        s->EaseType = ease;
        s->Overshoot = amplitude;
        s->Period = period;
        s->CustomEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease)
{
    if (TweenSlot* s = Slot())
    {
        // The built-in ease fields stay as they were. Passing an empty function therefore just
        // removes the custom ease.
        s->CustomEase = std::move(ease);
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    // Captures a copy of the curve, so the caller's may be destroyed at once, and keys added to it
    // later do not affect this tween.
    return SetEase(EaseFunction([curve](float t) { return curve.Evaluate(t); }));
}

Tween& Tween::SetDelay(float seconds)
{
    if (TweenSlot* s = Slot())
    {
        // Negative and NaN delays both become 0.
        s->Delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (TweenSlot* s = Slot())
    {
        // Stores either a positive count or exactly -1, so 0 becomes 1 and -3 becomes -1. Duration
        // and Elapsed rely on the sign to recognise endless tweens.
        s->Loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        s->Yoyo = type == LoopType::Yoyo;
    }
    return *this;
}

Tween& Tween::SetId(std::string id)
{
    if (TweenSlot* s = Slot())
    {
        s->Id = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object& target)
{
    if (TweenSlot* s = Slot())
    {
        // Returns before touching the slot, so the target recorded for a transform tween cannot
        // drift from the transform it moves.
        if (s->TransformTarget != nullptr)
        {
            Log::Warning("Tween: a transform tween keeps its transform as its target; SetTarget ignored");
            return *this;
        }
        s->Target = &target;
        s->TargetLife = target.GetLife();
        s->HasTarget = true;
    }
    return *this;
}

Tween& Tween::OnComplete(Callback callback)
{
    if (TweenSlot* s = Slot())
    {
        // The slot holds one callback of each kind; setting another replaces the first instead of
        // adding to it.
        s->OnComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(Callback callback)
{
    if (TweenSlot* s = Slot())
    {
        s->OnUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(Callback callback)
{
    if (TweenSlot* s = Slot())
    {
        s->OnKill = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (TweenSlot* s = Slot())
    {
        s->Relative = relative;
    }
    return *this;
}

Tween& Tween::From(bool relative)
{
    // Goes through the manager, unlike the neighbouring settings, because the target has to move
    // right away and not only have a flag stored.
    Manager().FromHandle(*this, relative);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale)
{
    if (TweenSlot* s = Slot())
    {
        s->IgnoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (TweenSlot* s = Slot())
    {
        s->AutoKill = autoKill;
    }
    return *this;
}

// --- Control ---

void Tween::Kill(bool complete)
{
    Manager().KillHandle(*this, complete);
}

void Tween::Complete()
{
    Manager().CompleteHandle(*this);
}

void Tween::Pause()
{
    Manager().PlayHandle(*this, false);
}

void Tween::Play()
{
    Manager().PlayHandle(*this, true);
}

void Tween::Restart()
{
    Manager().RestartHandle(*this);
}

bool Tween::IsActive() const
{
    return Slot() != nullptr;
}

bool Tween::IsPlaying() const
{
    const TweenSlot* s = Slot();
    if (s == nullptr || s->Complete)
    {
        return false;
    }
    // A nested tween plays while every sequence around it does.
    for (; s->Parent != NO_TWEEN_SLOT; s = &Manager().SlotAt(s->Parent))
    {
    }
    // The loop has left s at the outermost sequence, or at the tween itself when it is not nested.
    // Pausing that sequence therefore makes the tweens inside it report that they are not playing.
    return s->Playing && !s->Complete;
}

bool Tween::IsComplete() const
{
    const TweenSlot* s = Slot();
    return s != nullptr && s->Complete;
}

float Tween::Duration(bool includeLoops) const
{
    TweenSlot* s = Slot();
    if (s == nullptr)
    {
        return 0.0f;
    }
    // Must come before SequenceLength is read below. A plain tween has its length in Duration and
    // needs no preparation.
    if (s->Kind == TweenKind::Sequence)
    {
        Manager().PrepareSequence(m_Index, false);
    }
    const double length = s->Kind == TweenKind::Sequence ? s->SequenceLength : s->Duration;
    if (!includeLoops)
    {
        return static_cast<float>(length);
    }
    // Tested before multiplying, since the stored -1 is a marker and not a count. A 0.5 second
    // tween with 4 loops reports 2, an endless one -1.
    if (s->Loops < 0)
    {
        return -1.0f;
    }
    return static_cast<float>(length * s->Loops);
}

float Tween::Elapsed(bool includeLoops) const
{
    const TweenSlot* s = Slot();
    // A negative Position counts as no time played.
    if (s == nullptr || s->Position < 0.0)
    {
        return 0.0f;
    }
    if (includeLoops)
    {
        return static_cast<float>(s->Position);
    }
    const double length = s->Kind == TweenKind::Sequence ? s->SequenceLength : s->Duration;
    // Guards the fmod below, which gives NaN for a length of zero.
    if (length <= 0.0)
    {
        return 0.0f;
    }
    // At the very end fmod would wrap to 0, so the full length is returned. With 3 loops of 2
    // seconds, position 5 gives 1 but position 6 gives 2. The epsilon catches a position that
    // rounding left just short of the end. Yoyo makes no difference: the time counts upward in
    // each loop.
    if (s->Loops > 0 && s->Position >= length * s->Loops - TWEEN_TIME_EPSILON)
    {
        return static_cast<float>(length);
    }
    return static_cast<float>(std::fmod(s->Position, length));
}

const std::string& Tween::GetId() const
{
    const TweenSlot* s = Slot();
    // For a live tween the reference points into its slot, so copy the id if it is needed after
    // the tween changes or dies.
    return s != nullptr ? s->Id : EmptyId();
}

Until Tween::Completion() const
{
    // Captures a copy of the handle and not this, because the wait may outlast the handle it was
    // called on. The copy does not keep the tween alive. Both tests are needed: an auto-killed
    // tween is no longer active, while one with auto-kill off stays active and only becomes
    // complete. For a dead handle the condition holds at the first check.
    const Tween self = *this;
    return Until([self] { return !self.IsActive() || self.IsComplete(); });
}

} // namespace orbis
