// A weak handle to a tween owned by the TweenManager, and the factories that start tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAccessor.h"

namespace orbis
{

class Object;
class Transform;
struct TweenSlot;

// How a tween with several loops plays them: each from the start, or back and forth.
enum class LoopType
{
    Restart,
    Yoyo,
};

// A handle to a tween or sequence. The TweenManager owns the tween; the handle never keeps it alive
// and reads as inactive once the tween is killed (handles of dead tweens ignore every call).
// Tweens start playing at the manager's next step and run on game time; a tween made on a target
// object is killed silently (no callbacks) once that object is destroyed.
//
//   orbis::Tween::Move(transform, to, 0.4f).SetEase(orbis::Ease::OutBack, 0.3f).OnComplete(fn);
class Tween
{
public:
    using Callback = std::function<void()>;

    // A handle to nothing.
    Tween() = default;

    // --- Transform tweens (the target is the transform) ---

    // World position.
    static Tween Move(Transform& transform, Vec3 to, float seconds);
    static Tween MoveX(Transform& transform, float to, float seconds);
    static Tween MoveY(Transform& transform, float to, float seconds);
    // Local position.
    static Tween LocalMove(Transform& transform, Vec3 to, float seconds);
    static Tween LocalMoveX(Transform& transform, float to, float seconds);
    static Tween LocalMoveY(Transform& transform, float to, float seconds);
    // Local scale; the uniform form scales x and y and keeps z at 1, like Transform::SetLocalScale.
    static Tween Scale(Transform& transform, Vec3 to, float seconds);
    static Tween Scale(Transform& transform, float to, float seconds);
    static Tween ScaleX(Transform& transform, float to, float seconds);
    static Tween ScaleY(Transform& transform, float to, float seconds);
    // Rotation about z in degrees, world or local (the number itself is tweened: 0 to 360 turns once).
    static Tween Rotate(Transform& transform, float degrees, float seconds);
    static Tween LocalRotate(Transform& transform, float degrees, float seconds);

    // --- Generic tweens of float, int, Vec2, Vec3 or Color ---

    // From the getter's value when the tween starts to `to`. Without a target nothing watches the
    // lifetime of what the getter and setter touch: pass the owning object whenever there is one.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float seconds)
    {
        return MakeTo<T>(nullptr, std::move(getter), std::move(setter), to, seconds);
    }
    template <class T>
    static Tween To(const Object& target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float seconds)
    {
        return MakeTo<T>(&target, std::move(getter), std::move(setter), to, seconds);
    }
    // A value running from `from` to `to`, handed to the setter on every step.
    template <class T>
    static Tween Value(T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> setter)
    {
        return MakeValue<T>(nullptr, from, to, seconds, std::move(setter));
    }
    template <class T>
    static Tween Value(const Object& target, T from, T to, float seconds,
                       std::type_identity_t<std::function<void(T)>> setter)
    {
        return MakeValue<T>(&target, from, to, seconds, std::move(setter));
    }
    // A float of a component (fill amount, volume, width).
    static Tween Float(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                       float to, float seconds);
    // A colour of a component.
    static Tween ColorTo(const Object& target, std::function<Color()> getter,
                         std::function<void(Color)> setter, Color to, float seconds);
    // Only the alpha of a colour; red, green and blue are read back and kept on every step.
    static Tween Fade(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                      float alpha, float seconds);
    // Calls the callback once after the given seconds (as the tween's OnComplete).
    static Tween DelayedCall(float seconds, Callback callback);

    // --- Settings (each returns the handle for chaining; OutQuad is the default ease) ---

    // overshoot shapes the Back curves and is the amplitude of the Elastic ones.
    Tween& SetEase(Ease ease, float overshoot = DEFAULT_EASE_OVERSHOOT);
    Tween& SetEase(Ease ease, float amplitude, float period);
    // A custom ease function or curve over progress 0..1.
    Tween& SetEase(EaseFunction ease);
    Tween& SetEase(const AnimationCurve& curve);
    // Waits this long before the first loop (once, not per loop).
    Tween& SetDelay(float seconds);
    // Number of loops (-1: forever; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // An id for the manager-wide Kill(id), Complete(id) and PlayingById(id).
    Tween& SetId(std::string id);
    // Ties the tween's life to an object (sequences, value tweens made without one).
    Tween& SetTarget(const Object& target);
    // Called once when the tween reaches its end (not when it is killed before).
    Tween& OnComplete(Callback callback);
    // Called after every step that changed the value.
    Tween& OnUpdate(Callback callback);
    // Called when the tween is killed, also by completion with auto-kill; not when its target died.
    Tween& OnKill(Callback callback);
    // The given end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one: the target jumps to the given value now
    // (relative: the current value plus the given one).
    Tween& From(bool relative = false);
    // true: runs on real time, unaffected by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    // false: the tween stays alive (and controllable) after it completes. On by default.
    Tween& SetAutoKill(bool autoKill);

    // --- Control (tweens nested in a sequence are controlled through their sequence) ---

    // Kills the tween; with complete, it first jumps to its end (firing OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end, firing the callbacks not yet fired. No effect on endless loops.
    void Complete();
    void Pause();
    void Play();
    // Back to the start of the first loop, playing (the delay is not waited again).
    void Restart();

    // True until the tween is killed.
    bool IsActive() const;
    // Active, not paused and not yet complete.
    bool IsPlaying() const;
    // Reached its end (only observable with auto-kill off, or from inside OnComplete).
    bool IsComplete() const;
    // Length of one loop, or of all loops (-1 when endless).
    float Duration(bool includeLoops = true) const;
    // Time played, without the delay.
    float Elapsed(bool includeLoops = true) const;
    const std::string& GetId() const;

    // co_await tween.Completion(); resumes once the tween completed or was killed (checked in the
    // routine phase of each frame).
    Until Completion() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    static constexpr std::uint32_t NO_INDEX = 0xFFFFFFFFu;
    Tween(std::uint32_t index, std::uint32_t generation) : m_Index(index), m_Generation(generation) {}
    // The live record behind this handle, or nullptr.
    TweenSlot* Slot() const;

    std::uint32_t m_Index = NO_INDEX;
    std::uint32_t m_Generation = 0;

private:
    template <class T>
    static Tween MakeTo(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T to,
                        float seconds)
    {
        float channels[MAX_TWEEN_CHANNELS] = {};
        TweenValueTraits<T>::ToChannels(to, channels);
        return MakeAccessorTween(
            target, std::make_unique<TypedTweenAccessor<T>>(std::move(getter), std::move(setter)),
            TweenValueTraits<T>::CHANNELS, nullptr, channels, seconds);
    }
    template <class T>
    static Tween MakeValue(const Object* target, T from, T to, float seconds, std::function<void(T)> setter)
    {
        float start[MAX_TWEEN_CHANNELS] = {};
        float end[MAX_TWEEN_CHANNELS] = {};
        TweenValueTraits<T>::ToChannels(from, start);
        TweenValueTraits<T>::ToChannels(to, end);
        return MakeAccessorTween(target, std::make_unique<TypedTweenAccessor<T>>(nullptr, std::move(setter)),
                                 TweenValueTraits<T>::CHANNELS, start, end, seconds);
    }
    // from: the start value, or nullptr to read it when the tween starts.
    static Tween MakeAccessorTween(const Object* target, std::unique_ptr<TweenAccessor> accessor,
                                   int channels, const float* from, const float* to, float seconds);
};

} // namespace orbis
