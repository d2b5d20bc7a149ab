/*
 * Advances tweens and sequences with frame time and keeps their records in pooled slots addressed
 * by index and generation. Factories fill a slot and list it in m_Roots; once it joins a sequence,
 * its Parent is set and the sequence drives it instead. Update hands each live root to StepRoot,
 * which turns elapsed time into a position for GoTo; a sequence splits that move into loops and
 * passes it down through DriveSegment, DriveChildren and DriveChild. Callbacks can run in the
 * middle of these walks, so a kill only marks a slot Dead and queues it in m_Graves, and CallScope
 * arranges the recycling later.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSlot.h"

namespace orbis
{

namespace
{
// Slack for rounding in summed frame times: a time within EPS of a boundary counts as having
// reached it.
constexpr double EPS = TWEEN_TIME_EPSILON;
// Being infinite, it keeps the end test in StepRoot false, so an endless tween does not finish by
// running out of time.
constexpr double ENDLESS = std::numeric_limits<double>::infinity();
// Endless loops keep their played time below this many pairs of loops, so precision stays.
constexpr double ENDLESS_WRAP_PAIRS = 1024.0;
// DriveChildren with no callback to stop before.
constexpr std::size_t ALL_ELEMENTS = std::numeric_limits<std::size_t>::max();

// Splits a time inside a looping tween into its loop and the time within that loop. The end of
// the last loop stays in the last loop; a time within EPS of a loop's end counts as the next loop.
void SplitLoops(double time, double length, int loops, long long& loop, double& local)
{
    // A single loop needs no division, so it also copes with a zero length. With loops below 0 the
    // code at the bottom divides by length, so callers must then pass a length above 0.
    if (loops == 1)
    {
        loop = 0;
        local = time >= length - EPS ? length : std::max(time, 0.0);
        return;
    }
    // Without this branch, 3 loops of 2 s at time 6 would divide to loop 3, local 0; here they
    // give loop 2, local 2. Time 4 is an inner boundary and gives loop 2, local 0.
    if (loops > 0 && time >= length * loops - EPS)
    {
        loop = loops - 1;
        local = length;
        return;
    }
    // Times are never negative, so truncation is the floor.
    const auto n = static_cast<long long>((time + EPS) / length);
    loop = n;
    // Because EPS was added before dividing, n * length can be slightly more than time; the clamp
    // turns that tiny negative remainder into 0.
    local = std::clamp(time - static_cast<double>(n) * length, 0.0, length);
}

bool IsOddLoop(long long loop)
{
    return (loop & 1) != 0;
}

// The comparison is also false for NaN, so NaN and negative durations both become 0, an instant
// tween.
float SafeSeconds(float seconds)
{
    return seconds > 0.0f ? seconds : 0.0f;
}
} // namespace

// Counts the manager's nested calls. The outermost one, on its way out, drops dead roots from the
// step list and clears killed slots: always after a step or a bulk kill, otherwise once enough
// kills have piled up (a single kill between frames should not cost a walk over every root).
class TweenManager::CallScope final
{
public:
    // Needed around code that kills slots or runs callbacks. While an outer scope is open, an
    // inner one recycles nothing, so slot references and m_Roots positions held further up the
    // stack stay valid.
    CallScope(TweenManager& manager, bool bulk) : m_Manager(manager), m_Bulk(bulk)
    {
        ++m_Manager.m_CallDepth;
    }
    ~CallScope()
    {
        // Roots are compacted before the graves are flushed: a slot reused while its old index was
        // still in m_Roots would be listed twice and stepped twice per frame.
        if (--m_Manager.m_CallDepth == 0 && (m_Bulk || m_Manager.m_Graves.size() >= FLUSH_AFTER_KILLS))
        {
            m_Manager.CompactRoots();
            m_Manager.FlushGraves();
        }
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    static constexpr std::size_t FLUSH_AFTER_KILLS = 256;
    TweenManager& m_Manager;
    bool m_Bulk;
};

TweenManager& TweenManager::Instance()
{
    // Built on the first call. The language makes that construction thread-safe, but the methods
    // below take no locks.
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() = default;

// Defaulted here, where TweenSlot is a complete type, as destroying the unique_ptr chunks
// requires.
TweenManager::~TweenManager() = default;

// --- Pool ---

TweenSlot& TweenManager::SlotAt(std::uint32_t index) const
{
    // Each chunk is its own array, so adding one moves only the chunk pointers: a TweenSlot& held
    // across a callback survives a Grow. The index is not checked here; Resolve does that for
    // handles.
    return m_Chunks[index / CHUNK_SIZE][index % CHUNK_SIZE];
}

TweenSlot* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const
{
    if (index == Tween::NO_INDEX || index >= m_Chunks.size() * CHUNK_SIZE)
    {
        return nullptr;
    }
    TweenSlot& slot = SlotAt(index);
    // A handle is stale once its slot is Dead or has been recycled under a higher generation. Both
    // cases give nullptr, so callers test one pointer.
    return (slot.State == TweenSlotState::Alive && slot.Generation == generation) ? &slot : nullptr;
}

void TweenManager::Grow(std::size_t slots)
{
    // Adds whole chunks, so the pool can end up larger than asked for. A request below the current
    // size does nothing; the pool does not shrink here.
    while (m_Chunks.size() * CHUNK_SIZE < slots)
    {
        const auto first = static_cast<std::uint32_t>(m_Chunks.size() * CHUNK_SIZE);
        m_Chunks.push_back(std::make_unique<TweenSlot[]>(CHUNK_SIZE));
        m_Free.reserve(m_Free.size() + CHUNK_SIZE);
        // Highest first, so the lowest free index is taken next.
        for (std::uint32_t i = CHUNK_SIZE; i-- > 0;)
        {
            m_Free.push_back(first + i);
        }
    }
}

std::uint32_t TweenManager::Allocate()
{
    if (m_Free.empty())
    {
        Grow(m_Chunks.size() * CHUNK_SIZE + CHUNK_SIZE);
    }
    // The slot taken is either new or was reset by FlushGraves, so the factories set only the
    // fields that differ from the defaults. Its generation carries over and goes into the handle.
    const std::uint32_t index = m_Free.back();
    m_Free.pop_back();
    SlotAt(index).State = TweenSlotState::Alive;
    return index;
}

void TweenManager::AddRoot(std::uint32_t index)
{
    m_Roots.push_back(index);
}

void TweenManager::SetCapacity(int tweens, int sequences)
{
    // Negative counts are taken as 0. Tweens and sequences share one pool, so 200 and 50 ask for
    // 250 slots.
    const std::size_t total =
        static_cast<std::size_t>(std::max(tweens, 0)) + static_cast<std::size_t>(std::max(sequences, 0));
    Grow(total);
    m_Roots.reserve(total);
    m_Graves.reserve(total);
}

int TweenManager::Capacity() const
{
    return static_cast<int>(m_Chunks.size() * CHUNK_SIZE);
}

void TweenManager::CompactRoots()
{
    if (!m_RootsDirty)
    {
        return;
    }
    m_RootsDirty = false;
    // Removes dead slots and tweens that have joined a sequence. The others keep their relative
    // order, which is the order Update steps them in.
    std::erase_if(m_Roots,
                  [this](std::uint32_t index)
                  {
                      const TweenSlot& slot = SlotAt(index);
                      return slot.State != TweenSlotState::Alive || slot.Parent != NO_TWEEN_SLOT;
                  });
}

void TweenManager::FlushGraves()
{
    // Destroying a record's callbacks may run code that calls back in; that code sees a consistent
    // pool and its kills are cleared by this same loop.
    ++m_CallDepth;
    while (!m_Graves.empty())
    {
        const std::uint32_t index = m_Graves.back();
        m_Graves.pop_back();
        TweenSlot& slot = SlotAt(index);
        // The higher generation makes handles to the old tween fail in Resolve, even after the
        // slot is handed out again.
        const std::uint32_t generation = slot.Generation + 1;
        // The old contents move to a local that is destroyed at the end of the iteration, when the
        // slot is already reset and on the free list. A callback's destructor that creates a tween
        // may therefore receive this very slot, so nothing touches slot after the push.
        TweenSlot dead = std::move(slot);
        slot = TweenSlot{};
        slot.Generation = generation;
        m_Free.push_back(index);
    }
    --m_CallDepth;
}

// --- Factories ---

Tween TweenManager::CreateTransformTween(TweenProperty property, Transform& transform, int channels,
                                         const float* to, float seconds)
{
    // Stores only the goal. The start value is read by the first GoToValue, so it is the
    // transform's value once any delay is over, not its value now.
    const std::uint32_t index = Allocate();
    TweenSlot& slot = SlotAt(index);
    slot.Kind = TweenKind::Value;
    slot.Property = property;
    slot.Channels = static_cast<std::uint8_t>(channels);
    slot.Duration = SafeSeconds(seconds);
    std::copy(to, to + channels, slot.Given);
    slot.TransformTarget = &transform;
    slot.Target = &transform;
    // TargetAlive consults this life record instead of the transform itself, which may have been
    // destroyed by then.
    slot.TargetLife = transform.GetLife();
    slot.HasTarget = true;
    AddRoot(index);
    return Tween(index, slot.Generation);
}

Tween TweenManager::CreateAccessorTween(const Object* target, std::unique_ptr<TweenAccessor> accessor,
                                        int channels, const float* from, const float* to, float seconds)
{
    const std::uint32_t index = Allocate();
    TweenSlot& slot = SlotAt(index);
    slot.Kind = TweenKind::Value;
    slot.Property = TweenProperty::Accessor;
    slot.Channels = static_cast<std::uint8_t>(channels);
    slot.Duration = SafeSeconds(seconds);
    slot.Accessor = std::move(accessor);
    // With a from value the range is fixed now and CaptureValues is skipped, which lets a
    // setter-only accessor work. Without one, the accessor has to be readable when the tween
    // starts.
    if (from != nullptr)
    {
        std::copy(from, from + channels, slot.Start);
        std::copy(to, to + channels, slot.End);
        slot.ValuesCaptured = true;
    }
    else
    {
        std::copy(to, to + channels, slot.Given);
    }
    // With no target, HasTarget stays unset and TargetAlive treats the tween as alive for as long
    // as it exists.
    if (target != nullptr)
    {
        slot.Target = target;
        slot.TargetLife = target->GetLife();
        slot.HasTarget = true;
    }
    AddRoot(index);
    return Tween(index, slot.Generation);
}

Tween TweenManager::CreateEmpty(float seconds)
{
    // There is no value to write: GoTo merely moves the position, so this tween serves for its
    // duration and its completion.
    const std::uint32_t index = Allocate();
    TweenSlot& slot = SlotAt(index);
    slot.Kind = TweenKind::Empty;
    slot.Duration = SafeSeconds(seconds);
    AddRoot(index);
    return Tween(index, slot.Generation);
}

Sequence TweenManager::CreateSequence()
{
    // A sequence's length lives in SequenceLength, not Duration, and grows as elements are added.
    const std::uint32_t index = Allocate();
    TweenSlot& slot = SlotAt(index);
    slot.Kind = TweenKind::Sequence;
    slot.EaseType = Ease::Linear;
    AddRoot(index);
    return Sequence(index, slot.Generation);
}

// --- Sequence building ---

void TweenManager::AddToSequence(const Sequence& sequence, const Tween& tween, double at, bool prepend,
                                 bool join)
{
    // Places a tween on the timeline. Appending a 1 s tween and then a 2 s tween puts them at 0
    // and 1 with a total of 3; joining a 0.5 s tween then starts it at 1, beside the second, and
    // the total stays 3. A rejected tween keeps its own place among the roots and plays
    // independently.
    TweenSlot* seq = Resolve(sequence);
    if (seq == nullptr || seq->Kind != TweenKind::Sequence)
    {
        Log::Warning("Sequence: cannot add a tween to a sequence that is no longer active");
        return;
    }
    TweenSlot* child = Resolve(tween);
    if (child == nullptr)
    {
        Log::Warning("Sequence: the tween to add is no longer active (id '" + seq->Id + "')");
        return;
    }
    // A running sequence is walked through references into Elements, which an insertion would
    // invalidate.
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
    // Walks from the sequence up through its parents. Finding the tween there means it is this
    // sequence or one that contains it, and adding it would close a cycle that the recursive walks
    // could not leave.
    for (std::uint32_t p = sequence.m_Index; p != NO_TWEEN_SLOT; p = SlotAt(p).Parent)
    {
        if (p == tween.m_Index)
        {
            Log::Warning("Sequence: a sequence cannot contain itself");
            return;
        }
    }
    // An endless child would make the sequence's own length infinite.
    if (child->Loops < 0)
    {
        Log::Warning("Sequence: a tween with endless loops plays one loop inside a sequence");
        child->Loops = 1;
    }
    const double length = child->Delay + FullDuration(*child);
    child->Parent = sequence.m_Index;
    // The child's index stays in m_Roots until the next compaction. Until then, the walks over the
    // roots skip it because its Parent is set.
    m_RootsDirty = true;

    SequenceElement element;
    element.Child = tween.m_Index;
    element.ChildGeneration = tween.m_Generation;
    element.Length = length;
    auto& elements = seq->Elements;
    if (prepend)
    {
        // Makes room at the front: with elements at 0 and 1 and a total of 3, prepending 0.5 s
        // moves them to 0.5 and 1.5 and the total to 3.5.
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
    // A join ignores at and reuses the start of the last insertion; otherwise a negative at means
    // append at the current end.
    const double start = join ? seq->LastInsertAt : (at >= 0.0 ? at : seq->SequenceLength);
    element.Start = start;
    seq->LastInsertAt = start;
    seq->SequenceLength = std::max(seq->SequenceLength, start + length);
    // Elements stay sorted by Start. upper_bound puts a new one behind those with the same start,
    // so ties keep the order in which they were added, and DriveSegment relies on this to order
    // callbacks against tweens.
    auto it = std::upper_bound(elements.begin(), elements.end(), start,
                               [](double s, const SequenceElement& e) { return s < e.Start; });
    elements.insert(it, std::move(element));
}

void TweenManager::AddCallbackToSequence(const Sequence& sequence, Tween::Callback callback, double at,
                                         bool append)
{
    TweenSlot* seq = Resolve(sequence);
    if (seq == nullptr || seq->Kind != TweenKind::Sequence)
    {
        Log::Warning("Sequence: cannot add a callback to a sequence that is no longer active");
        return;
    }
    if (seq->Stepped)
    {
        Log::Warning("Sequence: callbacks cannot be added once the sequence has started (id '" + seq->Id +
                     "')");
        return;
    }
    SequenceElement element;
    // LastInsertAt is left alone, so a later join still lines up with the last tween or interval
    // and not with this callback. A time beyond the end lengthens the sequence.
    element.Start = append ? seq->SequenceLength : std::max(at, 0.0);
    element.Callback = std::move(callback);
    seq->SequenceLength = std::max(seq->SequenceLength, element.Start);
    auto& elements = seq->Elements;
    auto it = std::upper_bound(elements.begin(), elements.end(), element.Start,
                               [](double s, const SequenceElement& e) { return s < e.Start; });
    elements.insert(it, std::move(element));
}

void TweenManager::AddIntervalToSequence(const Sequence& sequence, double seconds, bool prepend)
{
    TweenSlot* seq = Resolve(sequence);
    if (seq == nullptr || seq->Kind != TweenKind::Sequence)
    {
        Log::Warning("Sequence: cannot add an interval to a sequence that is no longer active");
        return;
    }
    if (seq->Stepped)
    {
        Log::Warning("Sequence: intervals cannot be added once the sequence has started (id '" + seq->Id +
                     "')");
        return;
    }
    // An interval creates no element; it only moves starts and the total length.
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
        // Taken before the length grows: appending 0.5 s to a 2 s sequence sets this to 2, so a
        // joined tween plays during the interval, while the next appended one starts at 2.5.
        seq->LastInsertAt = seq->SequenceLength;
    }
    seq->SequenceLength += seconds;
}

double TweenManager::FullDuration(const TweenSlot& slot) const
{
    // The delay is not included. Three loops of 2 s give 6. An endless tween of zero length counts
    // as 0 and ends at once, since it could never make progress.
    const double length = slot.Kind == TweenKind::Sequence ? slot.SequenceLength : slot.Duration;
    if (slot.Loops < 0)
    {
        return length > 0.0 ? ENDLESS : 0.0;
    }
    return length * slot.Loops;
}

void TweenManager::PrepareSequence(std::uint32_t index, bool lock)
{
    // Recomputes element lengths just before playback, because a child can change after it was
    // added: a nested sequence, for example, accepts elements until it is stepped. Starts are not
    // moved and the total can only grow. With lock set, the whole tree is marked Stepped, which
    // closes it to further elements.
    TweenSlot& seq = SlotAt(index);
    if (lock)
    {
        seq.Stepped = true;
    }
    for (auto& e : seq.Elements)
    {
        TweenSlot* child = Resolve(e.Child, e.ChildGeneration);
        if (child == nullptr)
        {
            continue;
        }
        if (lock)
        {
            child->Stepped = true;
        }
        // The nested sequence goes first, because FullDuration below reads the length this call
        // settles.
        if (child->Kind == TweenKind::Sequence)
        {
            PrepareSequence(e.Child, lock);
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

// --- Values ---

bool TweenManager::TargetAlive(const TweenSlot& slot) const
{
    // Has to pass before a target's value is read or written, since the stored pointers do not
    // keep the target alive.
    return !slot.HasTarget || (slot.TargetLife && slot.TargetLife->Alive);
}

bool TweenManager::ReadValue(TweenSlot& slot, float* out) const
{
    // Non-accessor properties dereference t without a check; CreateTransformTween sets it from a
    // reference. Only as many channels as the property has are filled, and false means the value
    // cannot be read.
    const Transform* t = slot.TransformTarget;
    switch (slot.Property)
    {
    case TweenProperty::Accessor:
        if (!slot.Accessor || !slot.Accessor->CanRead())
        {
            return false;
        }
        slot.Accessor->Read(out);
        return true;
    case TweenProperty::Position:
    {
        const Vec3 p = t->GetPosition();
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        return true;
    }
    case TweenProperty::LocalPosition:
    {
        const Vec3 p = t->GetLocalPosition();
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        return true;
    }
    case TweenProperty::PositionX:
        out[0] = t->GetPosition().x;
        return true;
    case TweenProperty::PositionY:
        out[0] = t->GetPosition().y;
        return true;
    case TweenProperty::LocalPositionX:
        out[0] = t->GetLocalPosition().x;
        return true;
    case TweenProperty::LocalPositionY:
        out[0] = t->GetLocalPosition().y;
        return true;
    case TweenProperty::LocalScale:
    {
        const Vec3 s = t->GetLocalScale();
        out[0] = s.x;
        out[1] = s.y;
        out[2] = s.z;
        return true;
    }
    case TweenProperty::LocalScaleX:
        out[0] = t->GetLocalScale().x;
        return true;
    case TweenProperty::LocalScaleY:
        out[0] = t->GetLocalScale().y;
        return true;
    case TweenProperty::Rotation:
        out[0] = t->GetRotation();
        return true;
    case TweenProperty::LocalRotation:
        out[0] = t->GetLocalRotation();
        return true;
    }
    return false;
}

void TweenManager::WriteValue(TweenSlot& slot, const float* v)
{
    Transform* t = slot.TransformTarget;
    switch (slot.Property)
    {
    case TweenProperty::Accessor:
        if (slot.Accessor)
        {
            slot.Accessor->Write(v);
        }
        return;
    case TweenProperty::Position:
        t->SetPosition({v[0], v[1], v[2]});
        return;
    case TweenProperty::LocalPosition:
        t->SetLocalPosition({v[0], v[1], v[2]});
        return;
    case TweenProperty::PositionX:
    {
        // Single-axis writes read the vector back first and replace one component, so separate
        // tweens can drive x and y of the same transform in one frame.
        Vec3 p = t->GetPosition();
        p.x = v[0];
        t->SetPosition(p);
        return;
    }
    case TweenProperty::PositionY:
    {
        Vec3 p = t->GetPosition();
        p.y = v[0];
        t->SetPosition(p);
        return;
    }
    case TweenProperty::LocalPositionX:
    {
        Vec3 p = t->GetLocalPosition();
        p.x = v[0];
        t->SetLocalPosition(p);
        return;
    }
    case TweenProperty::LocalPositionY:
    {
        Vec3 p = t->GetLocalPosition();
        p.y = v[0];
        t->SetLocalPosition(p);
        return;
    }
    case TweenProperty::LocalScale:
        t->SetLocalScale(Vec3{v[0], v[1], v[2]});
        return;
    case TweenProperty::LocalScaleX:
    {
        Vec3 s = t->GetLocalScale();
        s.x = v[0];
        t->SetLocalScale(s);
        return;
    }
    case TweenProperty::LocalScaleY:
    {
        Vec3 s = t->GetLocalScale();
        s.y = v[0];
        t->SetLocalScale(s);
        return;
    }
    case TweenProperty::Rotation:
        t->SetRotation(v[0]);
        return;
    case TweenProperty::LocalRotation:
        t->SetLocalRotation(v[0]);
        return;
    }
}

bool TweenManager::CaptureValues(TweenSlot& slot)
{
    float current[MAX_TWEEN_CHANNELS] = {};
    if (!ReadValue(slot, current))
    {
        return false;
    }
    for (int c = 0; c < slot.Channels; ++c)
    {
        slot.Start[c] = current[c];
        // With a current value of 3 and a given value of 2, a relative tween ends at 5 and an
        // absolute one at 2.
        slot.End[c] = slot.Relative ? current[c] + slot.Given[c] : slot.Given[c];
    }
    slot.ValuesCaptured = true;
    return true;
}

// --- Callbacks ---

void TweenManager::FireCallback(const std::function<void()>& callback)
{
    // Nothing thrown by a callback gets past here. An exception that escaped would skip the resets
    // of flags such as Stepping and m_Updating further up the stack.
    try
    {
        callback();
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Tween callback failed: ") + e.what());
    }
    catch (...)
    {
        Log::Error("Tween callback failed with an unknown exception");
    }
}

void TweenManager::Fire(std::uint32_t index, std::function<void()> TweenSlot::*callback)
{
    TweenSlot& slot = SlotAt(index);
    if (!(slot.*callback))
    {
        return;
    }
    // Held outside the record while it runs, so the callback may replace it safely.
    std::function<void()> running = std::move(slot.*callback);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly. The
    // check after the call then shows whether the callback installed a replacement, which is kept.
    // A nested Fire of the same callback meanwhile finds it empty and does nothing.
    slot.*callback = nullptr;
    FireCallback(running);
    if (!(slot.*callback))
    {
        slot.*callback = std::move(running);
    }
}

// --- Playback ---

void TweenManager::GoTo(std::uint32_t index, double time, bool backward, bool fire)
{
    // Here time runs over all loops and excludes the delay. The direction matters only to
    // sequences, which must order their elements and callbacks; a value depends on time alone.
    TweenSlot& slot = SlotAt(index);
    switch (slot.Kind)
    {
    case TweenKind::Value:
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

void TweenManager::GoToValue(std::uint32_t index, double time, bool fire)
{
    TweenSlot& slot = SlotAt(index);
    // Comes first because capturing and writing below both use the target. The tween dies without
    // OnKill.
    if (!TargetAlive(slot))
    {
        KillSlot(index, false);
        return;
    }
    // The range is captured once, on the first visit. Later loops and restarts reuse it, so a
    // relative tween does not drift further on each pass.
    if (!slot.ValuesCaptured && !CaptureValues(slot))
    {
        return;
    }
    slot.Position = time;
    double progress = 1.0;
    if (slot.Duration > 0.0f)
    {
        long long loop = 0;
        double local = 0.0;
        SplitLoops(time, slot.Duration, slot.Loops, loop, local);
        progress = local / slot.Duration;
        // Odd loops run in reverse: 0.25 into loop 1 gives progress 0.75, and the end of loop 1
        // gives 0, the start value.
        if (slot.Yoyo && IsOddLoop(loop))
        {
            progress = 1.0 - progress;
        }
    }
    else if (slot.Yoyo && slot.Loops > 0 && slot.Loops % 2 == 0)
    {
        // An instant yoyo tween with an even loop count ends where it began, just as a timed one
        // would.
        progress = 0.0;
    }
    float value[MAX_TWEEN_CHANNELS];
    // At the limits the stored values are copied and the ease is not evaluated, so the tween lands
    // exactly on Start or End despite float rounding or a custom ease that misses 0 or 1.
    if (progress >= 1.0)
    {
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
            // The eased factor is not clamped, so an ease may overshoot: from 0 to 10, a factor of
            // 1.1 writes 11.
            value[c] = slot.Start[c] + (slot.End[c] - slot.Start[c]) * eased;
        }
    }
    WriteValue(slot, value);
    if (fire && slot.OnUpdate)
    {
        Fire(index, &TweenSlot::OnUpdate);
    }
}

void TweenManager::GoToSequence(std::uint32_t index, double time, bool backward, bool fire)
{
    TweenSlot& seq = SlotAt(index);
    if (!TargetAlive(seq))
    {
        KillSlot(index, false);
        return;
    }
    const double length = seq.SequenceLength;
    // A negative Position marks a sequence the play head has not entered yet, or one reset for a
    // new loop or a restart.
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
            Fire(index, &TweenSlot::OnUpdate);
        }
        return;
    }
    // A nested sequence first reached while its parent plays backward is entered from its far end,
    // so it begins at its full duration.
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
    for (long long loop = fromLoop;; loop += step)
    {
        const bool loopForward = !(seq.Yoyo && IsOddLoop(loop));
        // In a freshly entered loop, callbacks sitting exactly at its starting edge are still due.
        // When a loop continues, the previous step has already fired those at its end point.
        const bool fresh = loop != fromLoop || !entered;
        if (loop != fromLoop)
        {
            // A restarting loop jumps back to its start (or, played backwards, to its end).
            if (!seq.Yoyo)
            {
                JumpChildren(index, reverse ? length : 0.0);
            }
            // Forgetting the recorded positions makes the new loop drive its children again, even
            // where a position would compare equal to the old one.
            ResetChildrenEntry(index);
        }
        const double u0 = loop == fromLoop ? fromLocal : (reverse ? length : 0.0);
        const double u1 = loop == toLoop ? toLocal : (reverse ? 0.0 : length);
        // u is time within the loop and x the place on the timeline, mirrored in odd yoyo loops.
        // With length 2, moving from 1.5 to 2.5 drives x from 1.5 to 2 forward in loop 0, then
        // from 2 to 1.5 backward in loop 1.
        const double x0 = loopForward ? u0 : length - u0;
        const double x1 = loopForward ? u1 : length - u1;
        DriveSegment(index, x0, x1, loopForward == reverse, fresh, fire);
        // A callback may have killed the sequence. Reading State is still valid because the slot
        // is not recycled until the outer scope closes.
        if (seq.State != TweenSlotState::Alive || loop == toLoop)
        {
            break;
        }
    }
    if (fire && seq.State == TweenSlotState::Alive && seq.OnUpdate)
    {
        Fire(index, &TweenSlot::OnUpdate);
    }
}

void TweenManager::DriveSegment(std::uint32_t index, double from, double to, bool backward, bool inclusive,
                                bool fire)
{
    TweenSlot& seq = SlotAt(index);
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
            // Moving forward from 1 to 2, a callback at 1 fires only if inclusive and one at 2
            // fires now; the next step, starting at 2, excludes it. Backward mirrors this, so a
            // callback on a step boundary runs once.
            const bool passed = !backward
                                    ? (inclusive ? at >= from - EPS : at > from + EPS) && at <= to + EPS
                                    : (inclusive ? at <= from + EPS : at < from - EPS) && at >= to - EPS;
            if (!passed)
            {
                continue;
            }
            // EPS can admit a callback slightly outside the segment; clamping keeps the cursor
            // between the two ends.
            const double stop = std::clamp(at, low, high);
            DriveChildren(index, cursor, stop, backward, fire, backward ? ALL_ELEMENTS : i);
            if (seq.State != TweenSlotState::Alive)
            {
                return;
            }
            cursor = stop;
            FireCallback(e.Callback);
            if (seq.State != TweenSlotState::Alive)
            {
                return;
            }
        }
    }
    // Covers the stretch after the last callback, or the whole segment if none fired.
    DriveChildren(index, cursor, to, backward, fire, ALL_ELEMENTS);
}

void TweenManager::DriveChildren(std::uint32_t index, double from, double to, bool backward, bool fire,
                                 std::size_t before)
{
    TweenSlot& seq = SlotAt(index);
    auto& elements = seq.Elements;
    const std::size_t count = elements.size();
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    for (std::size_t k = 0; k < count; ++k)
    {
        // Played backward, later elements go first, so where several drive the same value the
        // earliest one writes last and wins.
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
        // Skips elements the move does not touch. Comparing the whole range, not just its end,
        // catches short tweens that a large step jumps over.
        if (high + EPS < e.Start || low - EPS > e.Start + e.Length)
        {
            continue;
        }
        // A child can die alone, for instance when its target is destroyed. The sequence plays on
        // and the child's time stays reserved.
        if (Resolve(e.Child, e.ChildGeneration) == nullptr)
        {
            continue;
        }
        // An element at 1 with length 0.5, driven from 0.9 to 1.8, gets 0.5 and not 0.8, so it
        // lands on its end.
        const double position = std::clamp(to - e.Start, 0.0, e.Length);
        // An element already at this position is not driven again, which spares a finished child
        // from rewriting its value and firing OnUpdate. A negative recorded position means it has
        // not been reached in this pass.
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

void TweenManager::DriveChild(SequenceElement& element, double position, bool backward, bool fire)
{
    const std::uint32_t index = element.Child;
    TweenSlot& child = SlotAt(index);
    // The element's position includes the child's delay, while GoTo expects time after it: with a
    // 0.5 s delay, position 0.7 becomes time 0.2.
    element.Position = position;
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
        child.Complete = false;
    }
    else if (!backward && !wasComplete)
    {
        // Remembering completion keeps OnComplete to one call per forward pass. Any move that
        // stops short of the end clears the flag, so a later pass can fire it again.
        child.Complete = true;
        if (fire)
        {
            Fire(index, &TweenSlot::OnComplete);
        }
    }
}

void TweenManager::JumpChildren(std::uint32_t index, double localTime)
{
    TweenSlot& seq = SlotAt(index);
    auto& elements = seq.Elements;
    const std::size_t count = elements.size();
    // Back to the start: latest first, so the earliest element's start value wins; to the end:
    // earliest first, so the latest element's end value wins.
    const bool toStart = localTime <= 0.0;
    for (std::size_t k = 0; k < count; ++k)
    {
        SequenceElement& e = elements[toStart ? count - 1 - k : k];
        // Children not reached in this pass are left alone; driving them would capture or write
        // values before their time.
        if (e.Child == NO_TWEEN_SLOT || e.Position < 0.0 || Resolve(e.Child, e.ChildGeneration) == nullptr)
        {
            continue;
        }
        const double position = std::clamp(localTime - e.Start, 0.0, e.Length);
        if (position != e.Position)
        {
            // Fire is off: a jump only restores values and runs no OnUpdate or OnComplete of the
            // children.
            DriveChild(e, position, toStart, false);
            if (seq.State != TweenSlotState::Alive)
            {
                return;
            }
        }
    }
}

void TweenManager::ResetChildrenEntry(std::uint32_t index)
{
    for (auto& e : SlotAt(index).Elements)
    {
        // -1 means not reached. Nested sequences are reset as well, so they count as newly entered
        // in the next loop.
        e.Position = -1.0;
        if (TweenSlot* child = Resolve(e.Child, e.ChildGeneration))
        {
            child->Position = -1.0;
            if (child->Kind == TweenKind::Sequence)
            {
                ResetChildrenEntry(e.Child);
            }
        }
    }
}

// --- Stepping roots ---

void TweenManager::Update(float dt)
{
    Update(dt, Time::UnscaledDeltaTime());
}

void TweenManager::Update(float dt, float unscaledDt)
{
    // A nested walk would step roots that the outer one is still working through.
    if (m_Updating)
    {
        Log::Warning("TweenManager: Update was called from inside a tween callback; ignored");
        return;
    }
    CallScope scope(*this, true);
    m_Updating = true;
    // Negative and NaN deltas count as 0, so a frame cannot move a tween backward.
    const double scaled = dt > 0.0f ? dt : 0.0;
    const double unscaled = unscaledDt > 0.0f ? unscaledDt : 0.0;
    // Tweens made by callbacks during this walk are appended and take their first step next frame.
    const std::size_t count = m_Roots.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Indexed access, not iterators, because a callback that creates a tween can reallocate
        // m_Roots. The open scope keeps existing entries in place until the walk is over.
        const std::uint32_t index = m_Roots[i];
        const TweenSlot& slot = SlotAt(index);
        if (slot.State != TweenSlotState::Alive || slot.Parent != NO_TWEEN_SLOT)
        {
            continue;
        }
        StepRoot(index, slot.IgnoreTimeScale ? unscaled : scaled);
    }
    m_Updating = false;
}

void TweenManager::StepRoot(std::uint32_t index, double dt)
{
    TweenSlot& slot = SlotAt(index);
    // Checked before the playing state, so a paused or completed tween whose target is gone is
    // also cleaned up.
    if (!TargetAlive(slot))
    {
        KillSlot(index, false);
        return;
    }
    if (!slot.Playing || slot.Complete)
    {
        return;
    }
    if (!slot.Stepped)
    {
        slot.Stepped = true;
        if (slot.Kind == TweenKind::Sequence)
        {
            // Runs once, on the first step and even during the delay, so the timeline is closed
            // from here on.
            PrepareSequence(index, true);
        }
    }
    if (slot.DelayElapsed < slot.Delay)
    {
        slot.DelayElapsed += dt;
        if (slot.DelayElapsed + EPS < slot.Delay)
        {
            return;
        }
        // Time left over after the delay goes into playback: with a delay of 0.5, 0.48 elapsed and
        // a step of 0.05, the tween starts 0.03 in.
        dt = std::max(0.0, slot.DelayElapsed - slot.Delay);
        slot.DelayElapsed = slot.Delay;
    }
    const double full = FullDuration(slot);
    double time = std::max(0.0, slot.Position) + dt;
    // A step past the end is cut to it: at 1.98 of 2 s, a step of 0.05 plays to 2, not 2.03.
    const bool reachesEnd = time + EPS >= full;
    if (reachesEnd)
    {
        time = full;
    }
    // While this flag is set, Restart and Complete calls from callbacks are only recorded, as GoTo
    // is still walking the slot. They are carried out below.
    slot.Stepping = true;
    GoTo(index, time, false, true);
    slot.Stepping = false;
    if (slot.State != TweenSlotState::Alive)
    {
        return;
    }
    // A restart takes precedence: it discards a completion requested in the same step.
    if (slot.RestartRequested)
    {
        slot.RestartRequested = false;
        slot.CompleteRequested = false;
        RestartHandle(Tween(index, slot.Generation));
        return;
    }
    if (slot.CompleteRequested)
    {
        slot.CompleteRequested = false;
        CompleteRoot(index);
        return;
    }
    if (reachesEnd)
    {
        FinishRoot(index);
        return;
    }
    if (slot.Loops < 0)
    {
        const double length = slot.Kind == TweenKind::Sequence ? slot.SequenceLength : slot.Duration;
        const double pair = 2.0 * length;
        if (slot.Position > pair * ENDLESS_WRAP_PAIRS)
        {
            // Wrapping by a pair of loops, not one, preserves the odd or even loop that yoyo
            // depends on. With 0.5 s loops, position 1024.3 is in loop 2048 and becomes 0.3 in
            // loop 0.
            slot.Position = std::fmod(slot.Position, pair);
        }
    }
}

void TweenManager::FinishRoot(std::uint32_t index)
{
    TweenSlot& slot = SlotAt(index);
    slot.Complete = true;
    Fire(index, &TweenSlot::OnComplete);
    // Complete is read again because OnComplete may have restarted the tween, which clears it;
    // such a tween must not be killed. Without AutoKill it stays in the pool, finished, and can be
    // restarted.
    if (slot.State == TweenSlotState::Alive && slot.Complete && slot.AutoKill)
    {
        KillSlot(index, true);
    }
}

void TweenManager::CompleteRoot(std::uint32_t index)
{
    TweenSlot& slot = SlotAt(index);
    // An endless tween has no end to jump to, so completing it does nothing.
    if (slot.State != TweenSlotState::Alive || slot.Complete || slot.Loops < 0)
    {
        return;
    }
    if (slot.Stepping)
    {
        slot.CompleteRequested = true;
        return;
    }
    if (!TargetAlive(slot))
    {
        KillSlot(index, false);
        return;
    }
    if (!slot.Stepped)
    {
        slot.Stepped = true;
        if (slot.Kind == TweenKind::Sequence)
        {
            PrepareSequence(index, true);
        }
    }
    // Any remaining delay is skipped.
    slot.DelayElapsed = slot.Delay;
    slot.Stepping = true;
    GoTo(index, FullDuration(slot), false, true);
    slot.Stepping = false;
    // Requests made by callbacks during this jump are dropped, so they cannot act on a later step.
    // OnComplete runs after Stepping is cleared, so a Restart from there takes effect at once.
    slot.CompleteRequested = false;
    slot.RestartRequested = false;
    if (slot.State == TweenSlotState::Alive)
    {
        FinishRoot(index);
    }
}

// --- Killing ---

void TweenManager::KillSlot(std::uint32_t index, bool fireCallbacks)
{
    TweenSlot& slot = SlotAt(index);
    if (slot.State != TweenSlotState::Alive)
    {
        return;
    }
    // Set before any callback runs, so a kill from inside OnKill returns at the check above and
    // handles stop resolving. The contents stay until FlushGraves, since callers up the stack
    // still read this slot.
    slot.State = TweenSlotState::Dead;
    slot.Playing = false;
    m_Graves.push_back(index);
    if (slot.Parent == NO_TWEEN_SLOT)
    {
        m_RootsDirty = true;
    }
    for (auto& e : slot.Elements)
    {
        // Nested tweens die before the sequence's own OnKill fires. The ones that died earlier no
        // longer resolve and are not queued twice.
        if (Resolve(e.Child, e.ChildGeneration) != nullptr)
        {
            KillSlot(e.Child, fireCallbacks);
        }
    }
    if (fireCallbacks && slot.OnKill)
    {
        Fire(index, &TweenSlot::OnKill);
    }
}

template <class Match> int TweenManager::KillMatching(Match match, bool complete)
{
    int count = 0;
    // The caller must hold a CallScope, so that no compaction shifts the entries. Tweens that
    // callbacks create during the walk lie beyond this count and are spared.
    const std::size_t roots = m_Roots.size();
    for (std::size_t i = 0; i < roots; ++i)
    {
        const std::uint32_t index = m_Roots[i];
        const TweenSlot& slot = SlotAt(index);
        if (slot.State != TweenSlotState::Alive || slot.Parent != NO_TWEEN_SLOT || !match(slot))
        {
            continue;
        }
        ++count;
        if (complete)
        {
            CompleteRoot(index);
        }
        // Does nothing if completion has already killed the tween through AutoKill; an endless
        // tween, which cannot complete, is killed here.
        KillSlot(index, true);
    }
    return count;
}

int TweenManager::KillAll(bool complete)
{
    CallScope scope(*this, true);
    return KillMatching([](const TweenSlot&) { return true; }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete)
{
    CallScope scope(*this, true);
    return KillMatching([id](const TweenSlot& s) { return s.Id == id; }, complete);
}

int TweenManager::Kill(const Object& target, bool complete)
{
    CallScope scope(*this, true);
    const Object* t = &target;
    // Compares addresses only and does not look at the target's life record.
    return KillMatching([t](const TweenSlot& s) { return s.Target == t; }, complete);
}

int TweenManager::Complete(std::string_view id)
{
    CallScope scope(*this, true);
    int count = 0;
    const std::size_t roots = m_Roots.size();
    for (std::size_t i = 0; i < roots; ++i)
    {
        const std::uint32_t index = m_Roots[i];
        const TweenSlot& slot = SlotAt(index);
        // Paused tweens are completed too. Endless ones are left out of the count because they
        // cannot complete.
        if (slot.State != TweenSlotState::Alive || slot.Parent != NO_TWEEN_SLOT || slot.Complete ||
            slot.Loops < 0 || slot.Id != id)
        {
            continue;
        }
        ++count;
        CompleteRoot(index);
    }
    return count;
}

// --- Queries ---

std::vector<Tween> TweenManager::PlayingById(std::string_view id) const
{
    std::vector<Tween> out;
    for (std::uint32_t index : m_Roots)
    {
        const TweenSlot& s = SlotAt(index);
        // m_Roots is compacted lazily, so the queries must filter out dead and adopted entries
        // themselves. Nested tweens are not reported, only the roots that drive them. A tween
        // still in its delay counts as playing.
        if (s.State == TweenSlotState::Alive && s.Parent == NO_TWEEN_SLOT && s.Playing && !s.Complete &&
            s.Id == id)
        {
            out.push_back(Tween(index, s.Generation));
        }
    }
    return out;
}

int TweenManager::CountPlayingById(std::string_view id) const
{
    int count = 0;
    for (std::uint32_t index : m_Roots)
    {
        const TweenSlot& s = SlotAt(index);
        if (s.State == TweenSlotState::Alive && s.Parent == NO_TWEEN_SLOT && s.Playing && !s.Complete &&
            s.Id == id)
        {
            ++count;
        }
    }
    return count;
}

bool TweenManager::IsTweening(const Object& target, bool alsoPlaying) const
{
    for (std::uint32_t index : m_Roots)
    {
        const TweenSlot& s = SlotAt(index);
        // Without alsoPlaying, a paused tween still counts, but a completed one does not.
        if (s.State == TweenSlotState::Alive && s.Parent == NO_TWEEN_SLOT && s.Target == &target &&
            !s.Complete && (!alsoPlaying || s.Playing))
        {
            return true;
        }
    }
    return false;
}

int TweenManager::TotalPlaying() const
{
    int count = 0;
    for (std::uint32_t index : m_Roots)
    {
        const TweenSlot& s = SlotAt(index);
        if (s.State == TweenSlotState::Alive && s.Parent == NO_TWEEN_SLOT && s.Playing && !s.Complete)
        {
            ++count;
        }
    }
    return count;
}

int TweenManager::TotalActive() const
{
    int count = 0;
    for (std::uint32_t index : m_Roots)
    {
        const TweenSlot& s = SlotAt(index);
        // Includes paused tweens and completed ones that have not been killed.
        if (s.State == TweenSlotState::Alive && s.Parent == NO_TWEEN_SLOT)
        {
            ++count;
        }
    }
    return count;
}

// --- Handle operations ---

void TweenManager::KillHandle(const Tween& handle, bool complete)
{
    CallScope scope(*this, false);
    TweenSlot* slot = Resolve(handle);
    if (slot == nullptr)
    {
        return;
    }
    // The sequence owns the child's timing, so the handle operations refuse to act on nested
    // tweens and leave the timeline consistent.
    if (slot->Parent != NO_TWEEN_SLOT)
    {
        Log::Warning("Tween: a tween inside a sequence dies with its sequence; Kill ignored");
        return;
    }
    if (complete)
    {
        CompleteRoot(handle.m_Index);
    }
    KillSlot(handle.m_Index, true);
}

void TweenManager::CompleteHandle(const Tween& handle)
{
    CallScope scope(*this, false);
    TweenSlot* slot = Resolve(handle);
    if (slot == nullptr)
    {
        return;
    }
    if (slot->Parent != NO_TWEEN_SLOT)
    {
        Log::Warning("Tween: a tween inside a sequence completes with its sequence; Complete ignored");
        return;
    }
    CompleteRoot(handle.m_Index);
}

void TweenManager::PlayHandle(const Tween& handle, bool play)
{
    TweenSlot* slot = Resolve(handle);
    if (slot == nullptr)
    {
        return;
    }
    if (slot->Parent != NO_TWEEN_SLOT)
    {
        Log::Warning("Tween: a tween inside a sequence plays and pauses with its sequence");
        return;
    }
    // Resuming a completed tween has no visible effect, because StepRoot skips it until a restart
    // clears Complete.
    slot->Playing = play;
}

void TweenManager::RestartHandle(const Tween& handle)
{
    CallScope scope(*this, false);
    TweenSlot* slot = Resolve(handle);
    if (slot == nullptr)
    {
        return;
    }
    if (slot->Parent != NO_TWEEN_SLOT)
    {
        Log::Warning("Tween: a tween inside a sequence restarts with its sequence; Restart ignored");
        return;
    }
    if (slot->Stepping)
    {
        slot->RestartRequested = true;
        return;
    }
    const std::uint32_t index = handle.m_Index;
    // Only a tween that has actually played needs rewinding; one still in its delay has written
    // nothing.
    if (slot->Stepped && slot->Position >= 0.0)
    {
        if (slot->Kind == TweenKind::Sequence)
        {
            JumpChildren(index, 0.0);
            if (slot->State != TweenSlotState::Alive)
            {
                return;
            }
            // The reset must follow the jump, since JumpChildren uses the recorded positions to
            // find the children that need rewinding.
            ResetChildrenEntry(index);
        }
        else if (slot->Kind == TweenKind::Value && slot->ValuesCaptured)
        {
            // Shows the start value straight away, without OnUpdate.
            GoToValue(index, 0.0, false);
            if (slot->State != TweenSlotState::Alive)
            {
                return;
            }
        }
    }
    // The next step starts from max(0, -1) = 0 and treats a sequence as newly entered. The delay
    // counts as served, so it is not waited for again, and a paused tween starts playing.
    slot->Position = -1.0;
    slot->DelayElapsed = slot->Delay;
    slot->Complete = false;
    slot->Playing = true;
}

void TweenManager::FromHandle(const Tween& handle, bool relative)
{
    TweenSlot* slot = Resolve(handle);
    if (slot == nullptr)
    {
        return;
    }
    if (slot->Kind != TweenKind::Value || slot->Stepped)
    {
        Log::Warning("Tween: From only applies to a value tween that has not started");
        return;
    }
    float current[MAX_TWEEN_CHANNELS] = {};
    if (!TargetAlive(*slot) || !ReadValue(*slot, current))
    {
        Log::Warning("Tween: From needs a tween that can read its target's value");
        return;
    }
    for (int c = 0; c < slot->Channels; ++c)
    {
        slot->End[c] = current[c];
        // Reverses the direction: with a current value of 10 and a given value of 4, the tween
        // runs from 4 to 10, or from 14 to 10 if relative.
        slot->Start[c] = relative ? current[c] + slot->Given[c] : slot->Given[c];
    }
    slot->ValuesCaptured = true;
    // Written now and not on the first step, so the target shows its start value during a delay or
    // until the next frame.
    WriteValue(*slot, slot->Start);
}

} // namespace orbis
