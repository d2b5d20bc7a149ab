// Owns every tween and sequence and steps them once per frame with game time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenPool.h"

namespace orbis
{

class Object;
class Transform;
enum class TweenProperty : std::uint8_t;

// The tween manager of the process. The engine steps it in the tween phase of every frame. Tweens
// live in a pool of stable slots; handles name a slot and its generation. Callbacks may create and
// kill tweens while the manager steps: new tweens take their first step in the next frame, and
// killed ones are cleared later (after the step, or a bulk kill). Main thread only.
//
// Manager-wide operations (by id, by target, counts) see tweens that run on their own and
// sequences; tweens nested in a sequence are reached through their sequence.
//
// The work is shared out: the pool keeps the slots, the sequence builder places elements on
// timelines, the playback puts tweens at a time; the manager owns them, steps the roots, kills and
// answers the manager-wide questions.
class TweenManager final
{
public:
    // The manager of the process (one for every engine run).
    static TweenManager& Instance();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every playing tween by dt seconds of game time; tweens on real time advance by the
    // frame's unscaled time (Time::UnscaledDeltaTime).
    void Update(float dt);
    // The same with the real-time step given (tools and tests that step the manager themselves).
    void Update(float dt, float unscaledDt);

    // Kills every tween and sequence, completing them first when complete is true. Returns how many.
    int KillAll(bool complete = false);
    // Kills the tweens and sequences with this id. Returns how many.
    int Kill(std::string_view id, bool complete = false);
    // Kills the tweens whose target is this object (the transform, for transform tweens).
    int Kill(const Object& target, bool complete = false);
    // Completes the tweens and sequences with this id (auto-killed ones then die). Returns how many.
    int Complete(std::string_view id);
    // Handles of the tweens and sequences with this id that are playing (not paused, not complete).
    std::vector<Tween> PlayingById(std::string_view id) const;
    // How many PlayingById would list.
    int CountPlayingById(std::string_view id) const;
    // True while a live tween targets this object (and, with alsoPlaying, plays).
    bool IsTweening(const Object& target, bool alsoPlaying = false) const;
    // Number of tweens and sequences playing on their own (nested ones count with their sequence).
    int TotalPlaying() const;
    // Number of live tweens and sequences running on their own, paused or not.
    int TotalActive() const;
    // Pre-allocates room for this many tweens and sequences, so making them later does not grow
    // the pool.
    void SetCapacity(int tweens, int sequences);
    // Number of pool slots allocated so far.
    int Capacity() const;

private:
    friend class Tween;
    friend class Sequence;
    friend class TweenPlayback;

    TweenManager();

    // Keeps the manager's call depth; clears killed slots once the outermost call returns.
    class CallScope;

    TweenSlot& SlotAt(std::uint32_t index) const { return m_Pool.At(index); }
    TweenSlot* Resolve(std::uint32_t index, std::uint32_t generation) const
    {
        return m_Pool.Resolve(index, generation);
    }
    TweenSlot* Resolve(const Tween& handle) const { return Resolve(handle.m_Index, handle.m_Generation); }
    // Refreshes a sequence's nested lengths (lock: it starts, and its timeline is fixed).
    void PrepareSequence(std::uint32_t index, bool lock) { m_Builder.Prepare(index, lock); }

    // Factories.
    Tween CreateTransformTween(TweenProperty property, Transform& transform, int channels, const float* to,
                               float seconds);
    Tween CreateAccessorTween(const Object* target, std::unique_ptr<TweenAccessor> accessor, int channels,
                              const float* from, const float* to, float seconds);
    Tween CreateEmpty(float seconds);
    Sequence CreateSequence();

    // Handle operations.
    void KillHandle(const Tween& handle, bool complete);
    void CompleteHandle(const Tween& handle);
    void PlayHandle(const Tween& handle, bool play);
    void RestartHandle(const Tween& handle);
    void FromHandle(const Tween& handle, bool relative);
    void AddToSequence(const Sequence& sequence, const Tween& tween, double at, bool prepend, bool join);
    void AddCallbackToSequence(const Sequence& sequence, Tween::Callback callback, double at, bool append);
    void AddIntervalToSequence(const Sequence& sequence, double seconds, bool prepend);

    // Stepping.
    void StepRoot(std::uint32_t index, double dt);
    void CompleteRoot(std::uint32_t index);
    void FinishRoot(std::uint32_t index);

    // Killing.
    void KillSlot(std::uint32_t index, bool fireCallbacks);
    void Fire(std::uint32_t index, std::function<void()> TweenSlot::*callback);
    void FireCallback(const std::function<void()>& callback);
    void FlushGraves();
    template <class Match> int KillMatching(Match match, bool complete);

    TweenPool m_Pool;
    TweenPlayback m_Playback{*this, m_Pool};
    SequenceBuilder m_Builder{m_Pool};
    int m_CallDepth = 0;
    bool m_Updating = false;
};

} // namespace orbis
