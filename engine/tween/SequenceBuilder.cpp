/*
 * Edits the timeline held in a sequence's pool slot and measures it before play. Tweens and
 * callbacks become elements kept sorted by start time, while intervals only shift starts or
 * lengthen the total. SequenceLength marks where the next append lands, and LastInsertAt is where
 * a joined tween starts. Handles are an index plus a generation, resolved on each call, and a
 * refused edit logs a warning and leaves the timeline unchanged. Once Prepare has run with lock
 * set, the sequence counts as stepped and takes no more elements.
 */
#include "engine/tween/SequenceBuilder.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/tween/TweenPool.h"

namespace orbis
{

SequenceBuilder::SequenceBuilder(TweenPool& pool) : m_Pool(pool) {}

TweenSlot* SequenceBuilder::Editable(std::uint32_t sequence, std::uint32_t generation, std::string_view what,
                                     std::string_view plural) const
{
    TweenSlot* seq = m_Pool.Resolve(sequence, generation);
    if (seq == nullptr || seq->Kind != TweenKind::Sequence)
    {
        Log::Warning("Sequence: cannot add " + std::string(what) + " to a sequence that is no longer active");
        return nullptr;
    }
    if (seq->Stepped)
    {
        Log::Warning("Sequence: " + std::string(plural) +
                     " cannot be added once the sequence has started (id '" + seq->Id + "')");
        return nullptr;
    }
    return seq;
}

// Prepend wins over join, and join over at; a negative at means the end of the timeline. Every
// refusal comes before the first change, so a rejected tween keeps its parent and loops.
void SequenceBuilder::AddTween(std::uint32_t sequence, std::uint32_t sequenceGeneration, std::uint32_t tween,
                               std::uint32_t tweenGeneration, double at, bool prepend, bool join)
{
    TweenSlot* seq = m_Pool.Resolve(sequence, sequenceGeneration);
    if (seq == nullptr || seq->Kind != TweenKind::Sequence)
    {
        Log::Warning("Sequence: cannot add a tween to a sequence that is no longer active");
        return;
    }
    TweenSlot* child = m_Pool.Resolve(tween, tweenGeneration);
    if (child == nullptr)
    {
        Log::Warning("Sequence: the tween to add is no longer active (id '" + seq->Id + "')");
        return;
    }
    if (seq->Stepped)
    {
        Log::Warning("Sequence: elements cannot be added once the sequence has started (id '" + seq->Id +
                     "'); the tween runs on its own");
        return;
    }
    if (child->Parent != NO_TWEEN_SLOT)
    {
        Log::Warning("Sequence: the tween is already part of a sequence");
        return;
    }
    if (child->Stepped)
    {
        Log::Warning("Sequence: a tween that has already started cannot be added; it runs on its own");
        return;
    }
    // Climbs from the target sequence through its parents. If A holds B, adding A to B meets A on
    // the second step and is refused; such a cycle would make Prepare recurse without end.
    for (std::uint32_t p = sequence; p != NO_TWEEN_SLOT; p = m_Pool.At(p).Parent)
    {
        if (p == tween)
        {
            Log::Warning("Sequence: a sequence cannot contain itself");
            return;
        }
    }
    if (child->Loops < 0)
    {
        Log::Warning("Sequence: a tween with endless loops plays one loop inside a sequence");
        child->Loops = 1;
    }
    // The child's delay takes up room on the timeline: a delay of 0.5 and a full duration of 2
    // give a length of 2.5.
    const double length = child->Delay + FullDuration(*child);
    child->Parent = sequence;
    m_Pool.MarkRootsDirty();

    SequenceElement element;
    element.Child = tween;
    element.ChildGeneration = tweenGeneration;
    element.Length = length;
    auto& elements = seq->Elements;
    if (prepend)
    {
        for (auto& e : elements)
        {
            e.Start += length;
        }
        seq->SequenceLength += length;
        seq->LastInsertAt = 0.0;
        element.Start = 0.0;
        elements.insert(elements.begin(), std::move(element));
        return;
    }
    // On an empty sequence, appending 0.4 starts at 0, joining 1.0 also starts at 0 and raises the
    // length to 1.0, so the next append starts at 1.0.
    const double start = join ? seq->LastInsertAt : (at >= 0.0 ? at : seq->SequenceLength);
    element.Start = start;
    seq->LastInsertAt = start;
    seq->SequenceLength = std::max(seq->SequenceLength, start + length);
    // upper_bound lands after elements with an equal start, so ties keep the order in which they
    // were added.
    auto it = std::upper_bound(elements.begin(), elements.end(), start,
                               [](double s, const SequenceElement& e) { return s < e.Start; });
    elements.insert(it, std::move(element));
}

void SequenceBuilder::AddCallback(std::uint32_t sequence, std::uint32_t sequenceGeneration,
                                  Tween::Callback callback, double at, bool append)
{
    TweenSlot* seq = Editable(sequence, sequenceGeneration, "a callback", "callbacks");
    if (seq == nullptr)
    {
        return;
    }
    SequenceElement element;
    element.Start = append ? seq->SequenceLength : std::max(at, 0.0);
    element.Callback = std::move(callback);
    // A callback has no length, but one placed past the end extends the sequence: at 3 in a
    // sequence of length 1, the length becomes 3.
    seq->SequenceLength = std::max(seq->SequenceLength, element.Start);
    auto& elements = seq->Elements;
    auto it = std::upper_bound(elements.begin(), elements.end(), element.Start,
                               [](double s, const SequenceElement& e) { return s < e.Start; });
    elements.insert(it, std::move(element));
}

void SequenceBuilder::AddInterval(std::uint32_t sequence, std::uint32_t sequenceGeneration, double seconds,
                                  bool prepend)
{
    TweenSlot* seq = Editable(sequence, sequenceGeneration, "an interval", "intervals");
    if (seq == nullptr)
    {
        return;
    }
    // A negative interval counts as zero, so it can't pull elements earlier or shorten the
    // sequence.
    seconds = std::max(seconds, 0.0);
    if (prepend)
    {
        for (auto& e : seq->Elements)
        {
            e.Start += seconds;
        }
        seq->LastInsertAt = 0.0;
    }
    else
    {
        // Taken before the length grows, so a following join starts together with the interval:
        // length 0.4 plus 0.2 gives a join at 0.4 and an append at 0.6.
        seq->LastInsertAt = seq->SequenceLength;
    }
    seq->SequenceLength += seconds;
}

// Measures the children again, since their settings may have changed after they were added. Start
// times stay as placed, and the total length can grow here but not shrink.
void SequenceBuilder::Prepare(std::uint32_t index, bool lock)
{
    TweenSlot& seq = m_Pool.At(index);
    if (lock)
    {
        seq.Stepped = true;
    }
    for (auto& e : seq.Elements)
    {
        TweenSlot* child = m_Pool.Resolve(e.Child, e.ChildGeneration);
        if (child == nullptr)
        {
            continue;
        }
        if (lock)
        {
            child->Stepped = true;
        }
        // Nested sequences go first, so their own lengths are current before this level measures
        // them.
        if (child->Kind == TweenKind::Sequence)
        {
            Prepare(e.Child, lock);
        }
        if (child->Loops < 0)
        {
            Log::Warning("Sequence: a tween with endless loops plays one loop inside a sequence");
            child->Loops = 1;
        }
        e.Length = child->Delay + FullDuration(*child);
        seq.SequenceLength = std::max(seq.SequenceLength, e.Start + e.Length);
    }
}

} // namespace orbis
