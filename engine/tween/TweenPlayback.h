// Puts tweens and sequences at a time: values eased and written, nested timelines driven, callbacks run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orbis
{

class TweenManager;
class TweenPool;
struct SequenceElement;

// The play head of the tween manager. A sequence drives its nested tweens over the stretch of its
// timeline the play head crosses, loops and yo-yos included, and runs the callbacks it passes in
// the order it meets them. A callback may kill anything; every walk stops as soon as its own
// sequence has died.
class TweenPlayback final
{
public:
    TweenPlayback(TweenManager& manager, TweenPool& pool);

    // Puts a tween at a time inside itself (loops included, delay excluded). backward: it is being
    // played backwards by a yo-yo parent. fire: run callbacks (off for silent rewinds).
    void GoTo(std::uint32_t index, double time, bool backward, bool fire);
    // The same for a value tween.
    void GoToValue(std::uint32_t index, double time, bool fire);
    // Moves a sequence's reached elements to where they stand at localTime, without callbacks.
    void JumpChildren(std::uint32_t index, double localTime);
    // Marks a sequence's elements, deeply, as not reached in the current loop.
    void ResetChildrenEntry(std::uint32_t index);

private:
    void GoToSequence(std::uint32_t index, double time, bool backward, bool fire);
    void DriveSegment(std::uint32_t index, double from, double to, bool backward, bool inclusive, bool fire);
    // Brings the nested tweens overlapping from..to to their place at `to`; before: index of the
    // callback this stretch leads up to (tweens after it at its time wait), or the largest size_t.
    void DriveChildren(std::uint32_t index, double from, double to, bool backward, bool fire,
                       std::size_t before);
    void DriveChild(SequenceElement& element, double position, bool backward, bool fire);

    TweenManager& m_Manager;
    TweenPool& m_Pool;
};

} // namespace orbis
