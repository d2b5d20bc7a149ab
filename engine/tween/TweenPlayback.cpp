/*
 * Turns a time into visible state. GoTo hands a slot to the value, empty or sequence path; the
 * sequence path cuts the move into loops, the loops into stretches between callbacks, and the
 * stretches into child positions that come back to GoTo. Two positions carry the state between
 * calls, one in the slot and one in the parent's timeline element, and in both a negative number
 * means not reached yet. Callbacks met on the way may kill the sequence being walked, so its state
 * is checked again before the walk goes on.
 */
#include "engine/tween/TweenPlayback.h"

#include <algorithm>
#include <limits>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenValues.h"

namespace orbis
{

namespace
{
constexpr double EPS = TWEEN_TIME_EPSILON;
// DriveChildren with no callback to stop before.
constexpr std::size_t ALL_ELEMENTS = std::numeric_limits<std::size_t>::max();

// Splits a time inside a looping tween into its loop and the time within that loop. The end of
// the last loop stays in the last loop; a time within EPS of a loop's end counts as the next loop.
void SplitLoops(double time, double length, int loops, long long& loop, double& local)
{
    // A single loop has no next loop to roll into, so a time near the end snaps to the end: with
    // length 2, 1.999995 gives 2.
    if (loops == 1)
    {
        loop = 0;
        local = time >= length - EPS ? length : std::max(time, 0.0);
        return;
    }
    // With length 2 and 3 loops, time 6 gives loop 2 at local 2; the division below would make it
    // loop 3 at 0, the start of a loop that does not exist.
    if (loops > 0 && time >= length * loops - EPS)
    {
        loop = loops - 1;
        local = length;
        return;
    }
    // Times are never negative, so truncation is the floor.
    const auto n = static_cast<long long>((time + EPS) / length);
    // With length 2, time 1.999995 gives loop 1, and the clamp lifts the slightly negative
    // remainder to 0. The length must be above zero here; both callers check that first.
    loop = n;
    local = std::clamp(time - static_cast<double>(n) * length, 0.0, length);
}

bool IsOddLoop(long long loop)
{
    return (loop & 1) != 0;
}
} // namespace

TweenPlayback::TweenPlayback(TweenManager& manager, TweenPool& pool) : m_Manager(manager), m_Pool(pool) {}

void TweenPlayback::GoTo(std::uint32_t index, double time, bool backward, bool fire)
{
    TweenSlot& slot = m_Pool.At(index);
    switch (slot.Kind)
    {
    case TweenKind::Value:
        // The direction is dropped for a value tween, because its result depends on the time
        // alone.
        GoToValue(index, time, fire);
        return;
    case TweenKind::Empty:
        slot.Position = time;
        return;
    case TweenKind::Sequence:
        GoToSequence(index, time, backward, fire);
        return;
    }
}

void TweenPlayback::GoToValue(std::uint32_t index, double time, bool fire)
{
    TweenSlot& slot = m_Pool.At(index);
    if (!TweenTargetAlive(slot))
    {
        m_Manager.KillSlot(index, false);
        return;
    }
    if (!slot.ValuesCaptured && !CaptureTweenValues(slot))
    {
        // Position is left as it was, so a tween whose start cannot be read yet tries the capture
        // again on the next call.
        return;
    }
    slot.Position = time;
    double progress = 1.0;
    // A zero duration cannot be divided by, so such a tween keeps progress 1 and shows its end
    // value.
    if (slot.Duration > 0.0f)
    {
        long long loop = 0;
        double local = 0.0;
        SplitLoops(time, slot.Duration, slot.Loops, loop, local);
        progress = local / slot.Duration;
        // The flip comes before easing, so the way back retraces the same curve. Duration 2 at
        // time 2.5 is loop 1, local 0.5: progress 0.25 becomes 0.75.
        if (slot.Yoyo && IsOddLoop(loop))
        {
            progress = 1.0 - progress;
        }
    }
    else if (slot.Yoyo && slot.Loops > 0 && slot.Loops % 2 == 0)
    {
        // An even number of yo-yo loops finishes back at the start, also when they take no time.
        progress = 0.0;
    }
    float value[MAX_TWEEN_CHANNELS];
    if (progress >= 1.0)
    {
        // Both ends are copied without asking the ease, so the tween lands exactly on its values
        // whatever a custom ease returns there.
        std::copy(slot.End, slot.End + slot.Channels, value);
    }
    else if (progress <= 0.0)
    {
        std::copy(slot.Start, slot.Start + slot.Channels, value);
    }
    else
    {
        const auto p = static_cast<float>(progress);
        const float eased = slot.CustomEase ? slot.CustomEase(p)
                                            : EvaluateEase(slot.EaseType, p, slot.Overshoot, slot.Period);
        for (int c = 0; c < slot.Channels; ++c)
        {
            // The eased factor is not clamped: from 0 to 10, a factor of 1.1 writes 11.
            value[c] = slot.Start[c] + (slot.End[c] - slot.Start[c]) * eased;
        }
    }
    WriteTweenValue(slot, value);
    if (fire && slot.OnUpdate)
    {
        m_Manager.Fire(index, &TweenSlot::OnUpdate);
    }
}

void TweenPlayback::GoToSequence(std::uint32_t index, double time, bool backward, bool fire)
{
    TweenSlot& seq = m_Pool.At(index);
    if (!TweenTargetAlive(seq))
    {
        m_Manager.KillSlot(index, false);
        return;
    }
    const double length = seq.SequenceLength;
    // Must be read before Position is overwritten below, since the old sign tells a first entry
    // from a continued move.
    const bool entered = seq.Position >= 0.0;
    if (length <= EPS)
    {
        // Everything sits at time 0: one pass when the sequence is reached.
        seq.Position = time;
        if (!entered)
        {
            DriveSegment(index, 0.0, 0.0, backward, true, fire);
        }
        if (fire && seq.State == TweenSlotState::Alive && seq.OnUpdate)
        {
            m_Manager.Fire(index, &TweenSlot::OnUpdate);
        }
        return;
    }
    // A sequence first entered backwards starts from the end of its last loop, so its children are
    // played from their ends.
    const double from = entered ? seq.Position : (backward ? FullDuration(seq) : 0.0);
    const bool reverse = entered ? time < from : backward;
    seq.Position = time;

    long long fromLoop = 0;
    long long toLoop = 0;
    double fromLocal = 0.0;
    double toLocal = 0.0;
    SplitLoops(from, length, seq.Loops, fromLoop, fromLocal);
    SplitLoops(time, length, seq.Loops, toLoop, toLocal);

    const long long step = reverse ? -1 : 1;
    // With length 2 and 3 loops, a move from 1.5 to 4.5 drives three segments: 1.5 to 2, 0 to 2,
    // and 0 to 0.5.
    for (long long loop = fromLoop;; loop += step)
    {
        const bool loopForward = !(seq.Yoyo && IsOddLoop(loop));
        // A fresh loop includes its own starting edge, so a callback at time 0 runs each time a
        // forward loop begins there.
        const bool fresh = loop != fromLoop || !entered;
        if (loop != fromLoop)
        {
            // A restarting loop jumps back to its start (or, played backwards, to its end).
            if (!seq.Yoyo)
            {
                JumpChildren(index, reverse ? length : 0.0);
            }
            // Has to follow the jump, which skips elements marked as not reached. A yo-yo needs no
            // jump, as its next loop begins where the last one stopped.
            ResetChildrenEntry(index);
        }
        const double u0 = loop == fromLoop ? fromLocal : (reverse ? length : 0.0);
        const double u1 = loop == toLoop ? toLocal : (reverse ? 0.0 : length);
        // Odd yo-yo loops are mirrored: with length 2, 0.5 into the loop is timeline time 1.5. A
        // mirrored loop played in reverse therefore runs forward along the timeline.
        const double x0 = loopForward ? u0 : length - u0;
        const double x1 = loopForward ? u1 : length - u1;
        DriveSegment(index, x0, x1, loopForward == reverse, fresh, fire);
        if (seq.State != TweenSlotState::Alive || loop == toLoop)
        {
            break;
        }
    }
    if (fire && seq.State == TweenSlotState::Alive && seq.OnUpdate)
    {
        m_Manager.Fire(index, &TweenSlot::OnUpdate);
    }
}

void TweenPlayback::DriveSegment(std::uint32_t index, double from, double to, bool backward, bool inclusive,
                                 bool fire)
{
    TweenSlot& seq = m_Pool.At(index);
    // Elements cannot be added once a sequence runs, so the timeline stays put while it is walked.
    const auto& elements = seq.Elements;
    const std::size_t count = elements.size();
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    double cursor = from;
    if (fire)
    {
        // Callbacks in the order the play head meets them; the nested tweens are brought up to each
        // callback's time before it runs, so it sees the timeline as it stands at that moment.
        for (std::size_t k = 0; k < count; ++k)
        {
            const std::size_t i = backward ? count - 1 - k : k;
            const SequenceElement& e = elements[i];
            if (e.Child != NO_TWEEN_SLOT || !e.Callback)
            {
                continue;
            }
            const double at = e.Start;
            // The starting edge is normally left out because the previous stretch already ran it:
            // over 0 to 1 and then 1 to 2, a callback at 1 runs once, in the first.
            const bool passed = !backward
                                    ? (inclusive ? at >= from - EPS : at > from + EPS) && at <= to + EPS
                                    : (inclusive ? at <= from + EPS : at < from - EPS) && at >= to - EPS;
            if (!passed)
            {
                continue;
            }
            // The tolerance can accept a callback just outside the segment; the clamp keeps the
            // play head from leaving it.
            const double stop = std::clamp(at, low, high);
            DriveChildren(index, cursor, stop, backward, fire, backward ? ALL_ELEMENTS : i);
            if (seq.State != TweenSlotState::Alive)
            {
                return;
            }
            cursor = stop;
            m_Manager.FireCallback(e.Callback);
            if (seq.State != TweenSlotState::Alive)
            {
                return;
            }
        }
    }
    // Needed even when the cursor is already at the end: tweens held back behind a callback at
    // that time are driven here.
    DriveChildren(index, cursor, to, backward, fire, ALL_ELEMENTS);
}

void TweenPlayback::DriveChildren(std::uint32_t index, double from, double to, bool backward, bool fire,
                                  std::size_t before)
{
    TweenSlot& seq = m_Pool.At(index);
    auto& elements = seq.Elements;
    const std::size_t count = elements.size();
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    for (std::size_t k = 0; k < count; ++k)
    {
        const std::size_t i = backward ? count - 1 - k : k;
        SequenceElement& e = elements[i];
        if (e.Child == NO_TWEEN_SLOT)
        {
            continue;
        }
        // Up to a callback: tweens added after it at its very time start after it has run.
        if (i > before && e.Start >= to - EPS)
        {
            continue;
        }
        // Only elements touching the stretch are driven. One starting at 1 with length 2 is
        // skipped for 3.5 to 4, but for 2.5 to 4 it is put at its end, position 2.
        if (high + EPS < e.Start || low - EPS > e.Start + e.Length)
        {
            continue;
        }
        // A child can die apart from its sequence and its slot can be reused, so the generation is
        // checked before the slot is touched.
        if (m_Pool.Resolve(e.Child, e.ChildGeneration) == nullptr)
        {
            continue;
        }
        const double position = std::clamp(to - e.Start, 0.0, e.Length);
        // An element resting at its end is not driven again, so its value is not rewritten and its
        // OnUpdate stays quiet.
        if (e.Position >= 0.0 && e.Position == position)
        {
            continue;
        }
        DriveChild(e, position, backward, fire);
        if (seq.State != TweenSlotState::Alive)
        {
            return;
        }
    }
}

void TweenPlayback::DriveChild(SequenceElement& element, double position, bool backward, bool fire)
{
    const std::uint32_t index = element.Child;
    TweenSlot& child = m_Pool.At(index);
    element.Position = position;
    // The element's position includes the delay and the child's time does not: position 2 with a
    // delay of 0.5 is time 1.5.
    const double time = position - child.Delay;
    if (time < 0.0)
    {
        // Inside the child's delay: it shows its start once it has been reached.
        if (child.Position >= 0.0)
        {
            GoTo(index, 0.0, backward, fire);
            child.Complete = false;
        }
        return;
    }
    // Read before the move, so that OnComplete runs on arrival at the end and not on later visits
    // there.
    const bool wasComplete = child.Complete;
    const double full = FullDuration(child);
    GoTo(index, time, backward, fire);
    if (child.State != TweenSlotState::Alive)
    {
        return;
    }
    const bool atEnd = time >= full - EPS;
    if (!atEnd)
    {
        // Leaving the end clears the flag, which lets the child complete again when it is next
        // played through.
        child.Complete = false;
    }
    else if (!backward && !wasComplete)
    {
        child.Complete = true;
        if (fire)
        {
            m_Manager.Fire(index, &TweenSlot::OnComplete);
        }
    }
}

void TweenPlayback::JumpChildren(std::uint32_t index, double localTime)
{
    TweenSlot& seq = m_Pool.At(index);
    auto& elements = seq.Elements;
    const std::size_t count = elements.size();
    // Back to the start: latest first, so the earliest element's start value wins; to the end:
    // earliest first, so the latest element's end value wins.
    const bool toStart = localTime <= 0.0;
    for (std::size_t k = 0; k < count; ++k)
    {
        SequenceElement& e = elements[toStart ? count - 1 - k : k];
        if (e.Child == NO_TWEEN_SLOT || e.Position < 0.0 ||
            m_Pool.Resolve(e.Child, e.ChildGeneration) == nullptr)
        {
            continue;
        }
        const double position = std::clamp(localTime - e.Start, 0.0, e.Length);
        if (position != e.Position)
        {
            // Passing toStart as the direction keeps a rewind from marking children complete.
            DriveChild(e, position, toStart, false);
            if (seq.State != TweenSlotState::Alive)
            {
                return;
            }
        }
    }
}

void TweenPlayback::ResetChildrenEntry(std::uint32_t index)
{
    for (auto& e : m_Pool.At(index).Elements)
    {
        e.Position = -1.0;
        // Callback elements carry NO_TWEEN_SLOT, for which Resolve returns null, so they need no
        // check of their own.
        if (TweenSlot* child = m_Pool.Resolve(e.Child, e.ChildGeneration))
        {
            // A nested sequence with a negative position counts as newly entered, so its next
            // drive includes callbacks on its starting edge.
            child->Position = -1.0;
            if (child->Kind == TweenKind::Sequence)
            {
                ResetChildrenEntry(e.Child);
            }
        }
    }
}

} // namespace orbis
