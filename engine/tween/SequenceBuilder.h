// Builds a sequence's timeline: nested tweens, callbacks and intervals placed by time.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/tween/Tween.h"

namespace orbis
{

class TweenPool;
struct TweenSlot;

// Places elements on the timelines of sequences in the pool. A sequence takes elements until it
// starts; wrong uses (a started sequence, a tween already nested, a sequence inside itself) are
// refused with a warning and leave the timeline as it was.
class SequenceBuilder final
{
public:
    explicit SequenceBuilder(TweenPool& pool);

    // Adds a tween at a time (at < 0: at the end), before everything (prepend, moving the rest
    // later), or at the start of the element added last (join).
    void AddTween(std::uint32_t sequence, std::uint32_t sequenceGeneration, std::uint32_t tween,
                  std::uint32_t tweenGeneration, double at, bool prepend, bool join);
    // Adds a callback at a time, or at the end of the timeline (append).
    void AddCallback(std::uint32_t sequence, std::uint32_t sequenceGeneration, Tween::Callback callback,
                     double at, bool append);
    // Adds empty time at the end, or at the start (prepend).
    void AddInterval(std::uint32_t sequence, std::uint32_t sequenceGeneration, double seconds, bool prepend);
    // Refreshes the lengths of nested elements; lock: the sequence starts, so its timeline and those
    // of its nested sequences are fixed from now on.
    void Prepare(std::uint32_t index, bool lock);

private:
    // The sequence if it is alive and has not started; otherwise nullptr, with a warning naming what
    // was to be added (singular and plural).
    TweenSlot* Editable(std::uint32_t sequence, std::uint32_t generation, std::string_view what,
                        std::string_view plural) const;

    TweenPool& m_Pool;
};

} // namespace orbis
