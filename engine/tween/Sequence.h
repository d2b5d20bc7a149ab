// A timeline of tweens, intervals and callbacks that plays as one tween.
#pragma once

#include "engine/tween/Tween.h"

namespace orbis
{

// A handle to a sequence. Tweens added to a sequence belong to it from then on: they no longer run
// on their own, and die with it. The sequence lasts until the end of its last element; callbacks
// fire once per loop at their time, in time order, also when one step jumps past several. Elements
// can be added until the sequence takes its first step.
//
//   auto seq = orbis::Sequence::Create();
//   seq.Append(orbis::Tween::Move(t, a, 0.4f)).Join(orbis::Tween::Scale(t, 1.0f, 0.4f)).AppendInterval(0.2f);
class Sequence final : public Tween
{
public:
    // A handle to nothing.
    Sequence() = default;
    // A new, empty sequence; it plays from the manager's next step (an empty one completes then).
    static Sequence Create();

    // Adds a tween at the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds a tween at the start time of the element added last.
    Sequence& Join(Tween tween);
    // Adds a tween at the given time.
    Sequence& Insert(float at, Tween tween);
    // Adds a tween at the start, moving everything else later by its length.
    Sequence& Prepend(Tween tween);
    // Empty time at the end, or at the start (moving everything later).
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // A callback at the end of the timeline, or at a given time.
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float at, Callback callback);

    // The settings of Tween, returning the sequence. A sequence has no ease of its own.
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetId(std::string id);
    Sequence& SetTarget(const Object& target);
    Sequence& OnComplete(Callback callback);
    Sequence& OnUpdate(Callback callback);
    Sequence& OnKill(Callback callback);
    Sequence& SetUpdate(bool ignoreTimeScale);
    Sequence& SetAutoKill(bool autoKill);
    Sequence& SetEase(Ease ease, float overshoot = DEFAULT_EASE_OVERSHOOT) = delete;
    Sequence& SetRelative(bool relative = true) = delete;
    Sequence& From(bool relative = false) = delete;

private:
    friend class TweenManager;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
};

} // namespace orbis
