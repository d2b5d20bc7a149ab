// The record behind one tween or sequence: kept in the TweenManager's pool, read through handles.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAccessor.h"

namespace orbis
{

class Transform;

// Marks "no slot" in indices and parent links.
inline constexpr std::uint32_t NO_TWEEN_SLOT = std::numeric_limits<std::uint32_t>::max();
// Times closer than this count as equal (float frame steps add up with small errors).
inline constexpr double TWEEN_TIME_EPSILON = 1e-5;

// What a slot animates.
enum class TweenKind : std::uint8_t
{
    Value,    // a value through a transform property or an accessor
    Empty,    // only time passes (delayed calls)
    Sequence, // a timeline of nested tweens and callbacks
};

// Which property a value tween writes. Transform properties are written directly; everything
// else goes through the slot's accessor.
enum class TweenProperty : std::uint8_t
{
    Accessor,
    Position,
    LocalPosition,
    PositionX,
    PositionY,
    LocalPositionX,
    LocalPositionY,
    LocalScale,
    LocalScaleX,
    LocalScaleY,
    Rotation,
    LocalRotation,
};

// Life of a pool slot.
enum class TweenSlotState : std::uint8_t
{
    Free,
    Alive,
    Dead, // killed; its record is cleared once no call of the manager is running
};

// One entry of a sequence's timeline: a nested tween or a callback at a time.
struct SequenceElement
{
    double Start = 0.0;
    // Time the element spans (its delay and all its loops); 0 for callbacks.
    double Length = 0.0;
    std::uint32_t Child = NO_TWEEN_SLOT;
    std::uint32_t ChildGeneration = 0;
    std::function<void()> Callback;
    // Where in the element the sequence last put it; negative before it is reached in this loop.
    double Position = -1.0;
};

// Everything a tween or sequence holds. Values are kept as float channels.
// The fields a step reads come first, so stepping a tween touches few cache lines.
struct alignas(64) TweenSlot
{
    std::uint32_t Generation = 0;
    TweenSlotState State = TweenSlotState::Free;
    TweenKind Kind = TweenKind::Value;
    TweenProperty Property = TweenProperty::Accessor;
    std::uint8_t Channels = 0;

    bool Playing = true;
    bool Complete = false;
    bool AutoKill = true;
    bool Relative = false;
    bool IgnoreTimeScale = false;
    // Start and end values are known (captured when first reached, or given).
    bool ValuesCaptured = false;
    // The tween has taken its first step (after that a sequence no longer takes new elements).
    bool Stepped = false;
    bool HasTarget = false;
    // The manager is inside this root's step; Complete and Restart asked from its callbacks wait
    // until the step returns.
    bool Stepping = false;
    bool CompleteRequested = false;
    bool RestartRequested = false;
    bool Yoyo = false;

    int Loops = 1; // -1: forever
    float Duration = 0.0f;
    float Delay = 0.0f;
    double DelayElapsed = 0.0;
    // Time played inside the tween (all loops, no delay); negative before it is first reached.
    double Position = -1.0;

    Ease EaseType = DEFAULT_EASE;
    float Overshoot = DEFAULT_EASE_OVERSHOOT;
    float Period = 0.0f;

    float Start[MAX_TWEEN_CHANNELS] = {};
    float End[MAX_TWEEN_CHANNELS] = {};
    std::uint32_t Parent = NO_TWEEN_SLOT;
    Transform* TransformTarget = nullptr;
    // Liveness token of the target; kept alive here so checking it costs one load.
    std::shared_ptr<ObjectLife> TargetLife;
    EaseFunction CustomEase;
    std::function<void()> OnUpdate;

    // Read when a tween starts, ends or is looked up.

    // The value given at creation: the end value, or the change when relative.
    float Given[MAX_TWEEN_CHANNELS] = {};
    const Object* Target = nullptr;
    std::unique_ptr<TweenAccessor> Accessor;
    std::function<void()> OnComplete;
    std::function<void()> OnKill;
    std::string Id;

    // Sequences only: the timeline ordered by start time, the start of the tween or interval added
    // last (where Join places), and the end of the timeline (where Append places).
    std::vector<SequenceElement> Elements;
    double LastInsertAt = 0.0;
    double SequenceLength = 0.0;
};

// Time a tween or sequence plays in all: every loop, no delay; infinite for endless loops that last.
inline double FullDuration(const TweenSlot& slot)
{
    const double length = slot.Kind == TweenKind::Sequence ? slot.SequenceLength : slot.Duration;
    if (slot.Loops < 0)
    {
        return length > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return length * slot.Loops;
}

} // namespace orbis
