/*
 * Steps root tweens and sequences by frame time, and carries out what handles, ids and targets ask
 * of them: completing, killing, pausing, restarting. State lives in slots of m_Pool, addressed by
 * index plus generation; m_Builder lays out sequence timelines and m_Playback moves values and
 * nested elements. An update walks the root list, and StepRoot takes a slot from the target check
 * through the delay to playback, then to FinishRoot. User callbacks may call back in on the way,
 * so a kill only marks and buries a slot for an outermost CallScope to clear, and a Restart or
 * Complete requested in mid-step waits until that step is over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenValues.h"

namespace orbis
{

namespace
{
constexpr double EPS = TWEEN_TIME_EPSILON;
// Endless loops keep their played time below this many pairs of loops, so precision stays.
constexpr double ENDLESS_WRAP_PAIRS = 1024.0;

// Negative lengths become 0, and so does NaN, because the comparison is false for it.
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
    CallScope(TweenManager& manager, bool bulk) : m_Manager(manager), m_Bulk(bulk)
    {
        ++m_Manager.m_CallDepth;
    }
    ~CallScope()
    {
        // At a greater depth some caller is still walking the roots by position or holding a slot
        // reference, so nothing may be removed yet.
        if (--m_Manager.m_CallDepth == 0 && (m_Bulk || m_Manager.m_Pool.GraveCount() >= FLUSH_AFTER_KILLS))
        {
            // Roots are compacted while the dead slots can still be recognised by their state;
            // only then are the slots cleared.
            m_Manager.m_Pool.CompactRoots();
            m_Manager.FlushGraves();
        }
    }
    // A copy would lower the depth on destruction without having raised it.
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    static constexpr std::size_t FLUSH_AFTER_KILLS = 256;
    TweenManager& m_Manager;
    bool m_Bulk;
};

TweenManager& TweenManager::Instance()
{
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() = default;

// --- Pool ---

void TweenManager::SetCapacity(int tweens, int sequences)
{
    // A negative count adds nothing: SetCapacity(-5, 50) reserves 50 slots. Tweens and sequences
    // share one pool, so only the sum matters.
    m_Pool.Reserve(static_cast<std::size_t>(std::max(tweens, 0)) +
                   static_cast<std::size_t>(std::max(sequences, 0)));
}

int TweenManager::Capacity() const
{
    return m_Pool.Capacity();
}

void TweenManager::FlushGraves()
{
    // Destroying a record's callbacks may run code that calls back in; that code sees a consistent
    // pool and its kills are cleared by this same loop.
    ++m_CallDepth;
    // With the depth raised, a CallScope opened by such code does not get back to zero, so it
    // cannot start a second clearing inside this one.
    m_Pool.ClearGraves();
    --m_CallDepth;
}

// --- Factories ---

Tween TweenManager::CreateTransformTween(TweenProperty property, Transform& transform, int channels,
                                         const float* to, float seconds)
{
    const std::uint32_t index = m_Pool.Allocate();
    TweenSlot& slot = SlotAt(index);
    slot.Kind = TweenKind::Value;
    slot.Property = property;
    slot.Channels = static_cast<std::uint8_t>(channels);
    slot.Duration = SafeSeconds(seconds);
    // The end value is kept as given, with ValuesCaptured not set, because the start is not known
    // yet and SetRelative or From may still change what the number means.
    std::copy(to, to + channels, slot.Given);
    slot.TransformTarget = &transform;
    slot.Target = &transform;
    // The life token is stored beside the pointer so that later steps can tell whether the object
    // still exists.
    slot.TargetLife = transform.GetLife();
    slot.HasTarget = true;
    m_Pool.AddRoot(index);
    return Tween(index, slot.Generation);
}

Tween TweenManager::CreateAccessorTween(const Object* target, std::unique_ptr<TweenAccessor> accessor,
                                        int channels, const float* from, const float* to, float seconds)
{
    const std::uint32_t index = m_Pool.Allocate();
    TweenSlot& slot = SlotAt(index);
    slot.Kind = TweenKind::Value;
    slot.Property = TweenProperty::Accessor;
    slot.Channels = static_cast<std::uint8_t>(channels);
    slot.Duration = SafeSeconds(seconds);
    slot.Accessor = std::move(accessor);
    // With a start value both ends are known at once, so nothing has to be read later; this is
    // what lets a value tween work with a setter alone.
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
    if (target != nullptr)
    {
        slot.Target = target;
        slot.TargetLife = target->GetLife();
        slot.HasTarget = true;
    }
    m_Pool.AddRoot(index);
    return Tween(index, slot.Generation);
}

Tween TweenManager::CreateEmpty(float seconds)
{
    const std::uint32_t index = m_Pool.Allocate();
    TweenSlot& slot = SlotAt(index);
    slot.Kind = TweenKind::Empty;
    slot.Duration = SafeSeconds(seconds);
    m_Pool.AddRoot(index);
    return Tween(index, slot.Generation);
}

Sequence TweenManager::CreateSequence()
{
    const std::uint32_t index = m_Pool.Allocate();
    TweenSlot& slot = SlotAt(index);
    slot.Kind = TweenKind::Sequence;
    // Replaces the default ease that other tweens get, so a sequence's own time runs evenly unless
    // SetEase says otherwise.
    slot.EaseType = Ease::Linear;
    m_Pool.AddRoot(index);
    return Sequence(index, slot.Generation);
}

// --- Sequence building ---

void TweenManager::AddToSequence(const Sequence& sequence, const Tween& tween, double at, bool prepend,
                                 bool join)
{
    m_Builder.AddTween(sequence.m_Index, sequence.m_Generation, tween.m_Index, tween.m_Generation, at,
                       prepend, join);
}

void TweenManager::AddCallbackToSequence(const Sequence& sequence, Tween::Callback callback, double at,
                                         bool append)
{
    m_Builder.AddCallback(sequence.m_Index, sequence.m_Generation, std::move(callback), at, append);
}

void TweenManager::AddIntervalToSequence(const Sequence& sequence, double seconds, bool prepend)
{
    m_Builder.AddInterval(sequence.m_Index, sequence.m_Generation, seconds, prepend);
}

// --- Callbacks ---

void TweenManager::FireCallback(const std::function<void()>& callback)
{
    // Exceptions stop here. One that escaped through Update would leave m_Updating set, and every
    // later update would be ignored; it would also leave the slot marked as Stepping.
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
    // This reference is used again after the callback, which may create tweens, so slots must keep
    // their address when the pool grows.
    TweenSlot& slot = SlotAt(index);
    if (!(slot.*callback))
    {
        return;
    }
    // Held outside the record while it runs, so the callback may replace it safely.
    std::function<void()> running = std::move(slot.*callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. While the
    // callback runs the member is empty, so a nested Fire of the same one does nothing.
    slot.*callback = nullptr;
    FireCallback(running);
    // Still empty means the callback set no replacement, so the old one goes back and can fire
    // again, for instance after a Restart.
    if (!(slot.*callback))
    {
        slot.*callback = std::move(running);
    }
}

// --- Stepping roots ---

void TweenManager::Update(float dt)
{
    Update(dt, Time::UnscaledDeltaTime());
}

void TweenManager::Update(float dt, float unscaledDt)
{
    if (m_Updating)
    {
        Log::Warning("TweenManager: Update was called from inside a tween callback; ignored");
        return;
    }
    CallScope scope(*this, true);
    m_Updating = true;
    // Negative and NaN steps count as 0. The walk still takes place, so dead targets are noticed
    // and new tweens are started even in a frame without time.
    const double scaled = dt > 0.0f ? dt : 0.0;
    const double unscaled = unscaledDt > 0.0f ? unscaledDt : 0.0;
    // Tweens made by callbacks during this walk are appended and take their first step next frame.
    const std::size_t count = m_Pool.Roots().size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Read by position on every pass, since a callback may append roots and make the list
        // reallocate. Positions stay valid because the open CallScope holds back compaction.
        const std::uint32_t index = m_Pool.Roots()[i];
        const TweenSlot& slot = SlotAt(index);
        // Killed slots and tweens since nested in a sequence can still be in the list; the nested
        // ones are moved by their sequence.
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
    // Checked before the pause test, so a paused tween whose target is gone is removed too,
    // without callbacks.
    if (!TweenTargetAlive(slot))
    {
        KillSlot(index, false);
        return;
    }
    if (!slot.Playing || slot.Complete)
    {
        return;
    }
    // Happens before the delay is waited, so a sequence is closed to new elements from its first
    // step, even if its timeline begins much later.
    if (!slot.Stepped)
    {
        slot.Stepped = true;
        if (slot.Kind == TweenKind::Sequence)
        {
            m_Builder.Prepare(index, true);
        }
    }
    if (slot.DelayElapsed < slot.Delay)
    {
        slot.DelayElapsed += dt;
        if (slot.DelayElapsed + EPS < slot.Delay)
        {
            return;
        }
        // Time beyond the delay goes into the first loop: with a delay of 0.5, 0.45 already waited
        // and a step of 0.1, 0.05 is left to play. The max covers a wait that ended a hair short,
        // within EPS.
        dt = std::max(0.0, slot.DelayElapsed - slot.Delay);
        slot.DelayElapsed = slot.Delay;
    }
    const double full = FullDuration(slot);
    // A negative position, as RestartHandle leaves it, counts as the start.
    double time = std::max(0.0, slot.Position) + dt;
    const bool reachesEnd = time + EPS >= full;
    if (reachesEnd)
    {
        // Snapped to the exact end, so rounding in the summed steps cannot leave the last value
        // slightly off or cost an extra frame.
        time = full;
    }
    // While this is set, Restart and Complete called on this tween from a callback are only noted
    // on the slot, so playback is not entered twice.
    slot.Stepping = true;
    m_Playback.GoTo(index, time, false, true);
    slot.Stepping = false;
    if (slot.State != TweenSlotState::Alive)
    {
        return;
    }
    // Restart wins over Complete when both were requested, and it also skips FinishRoot: a tween
    // restarted in its last step does not fire OnComplete.
    if (slot.RestartRequested)
    {
        slot.RestartRequested = false;
        slot.CompleteRequested = false;
        RestartHandle(Tween(index, slot.Generation));
        return;
    }
    // CompleteRoot does the finishing itself; falling through to FinishRoot would fire OnComplete
    // twice.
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
            // Whole pairs of loops are removed so that Yoyo keeps its direction. With loops of 1
            // second the limit is 2048: position 2049.5 becomes 1.5, still halfway through a
            // backward loop.
            slot.Position = std::fmod(slot.Position, pair);
        }
    }
}

void TweenManager::FinishRoot(std::uint32_t index)
{
    TweenSlot& slot = SlotAt(index);
    // Set before the callback, so IsComplete holds inside OnComplete. A Restart made there takes
    // effect at once and clears the flag, and the check below then spares the tween from
    // auto-kill.
    slot.Complete = true;
    Fire(index, &TweenSlot::OnComplete);
    if (slot.State == TweenSlotState::Alive && slot.Complete && slot.AutoKill)
    {
        KillSlot(index, true);
    }
}

void TweenManager::CompleteRoot(std::uint32_t index)
{
    TweenSlot& slot = SlotAt(index);
    // An endless tween has no end to jump to. Callers that also want it gone call KillSlot
    // afterwards.
    if (slot.State != TweenSlotState::Alive || slot.Complete || slot.Loops < 0)
    {
        return;
    }
    if (slot.Stepping)
    {
        slot.CompleteRequested = true;
        return;
    }
    if (!TweenTargetAlive(slot))
    {
        KillSlot(index, false);
        return;
    }
    if (!slot.Stepped)
    {
        // A tween completed before its first step still has to be started, because the full length
        // read below depends on a sequence's prepared timeline.
        slot.Stepped = true;
        if (slot.Kind == TweenKind::Sequence)
        {
            m_Builder.Prepare(index, true);
        }
    }
    slot.DelayElapsed = slot.Delay;
    slot.Stepping = true;
    m_Playback.GoTo(index, FullDuration(slot), false, true);
    slot.Stepping = false;
    // Requests made by callbacks during the jump are dropped, since the tween is finishing anyway.
    // A Restart from OnComplete still works, as that callback runs later.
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
    // Killing twice is harmless and fires OnKill once. Callers rely on this when they kill after
    // CompleteRoot, which may already have done so through auto-kill.
    if (slot.State != TweenSlotState::Alive)
    {
        return;
    }
    // Marked dead before any callback runs, so a Kill from inside OnKill returns early. The slot's
    // contents stay readable until the graves are cleared, which the rest of this method needs.
    slot.State = TweenSlotState::Dead;
    slot.Playing = false;
    m_Pool.Bury(index);
    for (auto& e : slot.Elements)
    {
        // The generation check skips children that no longer exist. Nested tweens die first, so
        // their OnKill runs before that of the sequence.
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

// Kills the live roots that match and returns how many there were. Callers must hold a CallScope,
// or a kill made by a callback could compact the list during the walk. The root count is taken up
// front, so tweens created by callbacks survive, even in KillAll.
template <class Match> int TweenManager::KillMatching(Match match, bool complete)
{
    int count = 0;
    const std::size_t roots = m_Pool.Roots().size();
    for (std::size_t i = 0; i < roots; ++i)
    {
        const std::uint32_t index = m_Pool.Roots()[i];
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
        // Needed after completing as well: endless tweens and those with auto-kill off are still
        // alive at this point.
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
    return KillMatching([t](const TweenSlot& s) { return s.Target == t; }, complete);
}

int TweenManager::Complete(std::string_view id)
{
    CallScope scope(*this, true);
    int count = 0;
    const std::size_t roots = m_Pool.Roots().size();
    for (std::size_t i = 0; i < roots; ++i)
    {
        const std::uint32_t index = m_Pool.Roots()[i];
        const TweenSlot& slot = SlotAt(index);
        // Endless and already complete tweens are skipped and not counted, unlike in the Kill
        // functions.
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
    // Returned as a separate list of handles, so the caller may kill or create tweens while going
    // through it. A tween still waiting for its delay counts as playing.
    std::vector<Tween> out;
    for (std::uint32_t index : m_Pool.Roots())
    {
        const TweenSlot& s = SlotAt(index);
        if (s.State == TweenSlotState::Alive && s.Parent == NO_TWEEN_SLOT && s.Playing && !s.Complete &&
            s.Id == id)
        {
            out.push_back(Tween(index, s.Generation));
        }
    }
    return out;
}

// Same test as PlayingById, without building the list.
int TweenManager::CountPlayingById(std::string_view id) const
{
    int count = 0;
    for (std::uint32_t index : m_Pool.Roots())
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

// With alsoPlaying false, paused tweens count too. Only roots are looked at, so a tween on the
// target that is nested in a sequence is not found unless the sequence itself has that target.
bool TweenManager::IsTweening(const Object& target, bool alsoPlaying) const
{
    for (std::uint32_t index : m_Pool.Roots())
    {
        const TweenSlot& s = SlotAt(index);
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
    for (std::uint32_t index : m_Pool.Roots())
    {
        const TweenSlot& s = SlotAt(index);
        if (s.State == TweenSlotState::Alive && s.Parent == NO_TWEEN_SLOT && s.Playing && !s.Complete)
        {
            ++count;
        }
    }
    return count;
}

// Includes paused tweens and completed ones kept alive with auto-kill off; a sequence counts as
// one.
int TweenManager::TotalActive() const
{
    int count = 0;
    for (std::uint32_t index : m_Pool.Roots())
    {
        const TweenSlot& s = SlotAt(index);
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
    // Not a bulk scope: the slot is normally left in the graves until the next update or until
    // enough kills have gathered.
    CallScope scope(*this, false);
    TweenSlot* slot = Resolve(handle);
    if (slot == nullptr)
    {
        return;
    }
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
    // Only the flag changes. A complete tween does not run again through Play, because StepRoot
    // also tests Complete; that takes a Restart.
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
    // Only a tween that has begun to play has changed anything that must be put back.
    if (slot->Stepped && slot->Position >= 0.0)
    {
        if (slot->Kind == TweenKind::Sequence)
        {
            m_Playback.JumpChildren(index, 0.0);
            // Putting values back runs setters, which may kill this very tween; a dead slot must
            // not be set playing again below.
            if (slot->State != TweenSlotState::Alive)
            {
                return;
            }
            m_Playback.ResetChildrenEntry(index);
        }
        else if (slot->Kind == TweenKind::Value && slot->ValuesCaptured)
        {
            // Writes the start value now instead of at the next step. The captured start and end
            // are kept, so the second run covers the same range.
            m_Playback.GoToValue(index, 0.0, false);
            if (slot->State != TweenSlotState::Alive)
            {
                return;
            }
        }
    }
    slot->Position = -1.0;
    // Counts the delay as already waited, so the next step goes straight into the first loop.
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
    // A tween made with its own start value and only a setter ends up here, as it has nothing to
    // read.
    if (!TweenTargetAlive(*slot) || !ReadTweenValue(*slot, current))
    {
        Log::Warning("Tween: From needs a tween that can read its target's value");
        return;
    }
    for (int c = 0; c < slot->Channels; ++c)
    {
        // The current value becomes the end. With a current value of 10 and a given 3, the tween
        // runs from 3 to 10, or from 13 to 10 when relative.
        slot->End[c] = current[c];
        slot->Start[c] = relative ? current[c] + slot->Given[c] : slot->Given[c];
    }
    // Without this the first step would read the value written below as the start and lose the
    // real end value.
    slot->ValuesCaptured = true;
    WriteTweenValue(*slot, slot->Start);
}

} // namespace orbis
