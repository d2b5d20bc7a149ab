/*
 * Plays animations on numbered tracks, each with a current entry and a queue of entries to follow.
 * Update moves the tracks forward and collects completions in m_Pending, Apply poses a skeleton
 * from the current entries, and DispatchEvents then tells the listeners. Because Update only
 * collects, handlers run outside its loop over the tracks and may change them. Entries are shared
 * with callers, so a replaced or cleared one lives on and is marked by its flags.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace orbis
{

TrackEntry::TrackEntry(const AnimationClip& animation, int trackIndex, bool loop)
    : Loop(loop), m_Animation(&animation), m_TrackIndex(trackIndex)
{
}

// Negative track times are reserved for the delay that AddAnimation counts down on an empty track.
void TrackEntry::SetTrackTime(float seconds) { m_TrackTime = std::max(0.0f, seconds); }

// Turns track time into a time inside the clip. With a duration of 2 and a track time of 5, a
// looping entry gives 1 and a non-looping one stays at 2. A looping entry exactly at a cycle's end
// gives 0, the start of the next cycle.
float TrackEntry::GetAnimationTime() const
{
    const float duration = m_Animation->Duration;
    if (m_Held)
    {
        return duration;
    }
    if (m_TrackTime <= 0.0f)
    {
        return 0.0f;
    }
    if (Loop && duration > 0.0f)
    {
        return std::fmod(m_TrackTime, duration);
    }
    return std::min(m_TrackTime, duration);
}

// A looping entry counts as complete only when it is held.
bool TrackEntry::IsComplete() const
{
    return m_Held || (!Loop && m_TrackTime >= 0.0f && m_TrackTime >= m_Animation->Duration);
}

// Freezes the pose at the clip's end. The completion is marked as reported so that none is sent
// for the jump, and a held entry does not give way to its queue.
void TrackEntry::HoldAtLastFrame()
{
    m_Held = true;
    m_CompletionReported = true;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {}

AnimationState::Track& AnimationState::TrackAt(int trackIndex)
{
    // Negative indices share track 0. Asking for track 3 when only one exists creates the empty
    // tracks between as well.
    const auto index = static_cast<std::size_t>(std::max(0, trackIndex));
    if (index >= m_Tracks.size())
    {
        m_Tracks.resize(index + 1);
    }
    return m_Tracks[index];
}

const AnimationClip* AnimationState::FindOrLog(std::string_view animationName) const
{
    const AnimationClip* clip = m_Data->FindAnimation(animationName);
    if (clip == nullptr)
    {
        Log::Error("AnimationState: skeleton '" + m_Data->Name + "' has no animation '" + std::string(animationName) +
                   "'; nothing plays");
    }
    return clip;
}

void AnimationState::Retire(const std::shared_ptr<TrackEntry>& entry, bool cleared)
{
    if (entry)
    {
        entry->m_Active = false;
        // Cleared is never reset, and it silences completions still to be delivered. An entry that
        // merely gave way to another keeps its pending report.
        entry->m_Cleared = entry->m_Cleared || cleared;
    }
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop)
{
    const AnimationClip* clip = FindOrLog(animationName);
    if (clip == nullptr)
    {
        return nullptr;
    }
    Track& track = TrackAt(trackIndex);
    // The current entry was playing, so a completion it has already earned is still delivered;
    // queued entries never started and are cleared.
    Retire(track.Current, false);
    for (const auto& queued : track.Queue)
    {
        Retire(queued, true);
    }
    track.Queue.clear();
    track.Current = std::make_shared<TrackEntry>(*clip, std::max(0, trackIndex), loop);
    return track.Current;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                                         float delay)
{
    const AnimationClip* clip = FindOrLog(animationName);
    if (clip == nullptr)
    {
        return nullptr;
    }
    Track& track = TrackAt(trackIndex);
    auto entry = std::make_shared<TrackEntry>(*clip, std::max(0, trackIndex), loop);
    entry->Delay = std::max(0.0f, delay);
    if (!track.Current)
    {
        // Nothing to wait for but the delay: a negative track time counts it down.
        entry->m_TrackTime = -entry->Delay;
        track.Current = entry;
        return entry;
    }
    track.Queue.push_back(entry);
    // Only the front entry gets a start time, because it is measured on the current entry's clock.
    // Later ones are scheduled when they reach the front.
    if (track.Queue.size() == 1)
    {
        ScheduleNext(track);
    }
    return entry;
}

void AnimationState::ScheduleNext(Track& track)
{
    if (track.Queue.empty() || !track.Current)
    {
        return;
    }
    const TrackEntry& current = *track.Current;
    const float duration = current.GetAnimation().Duration;
    float endAt = duration;
    if (current.Loop)
    {
        // A looping entry ends with the cycle it is in.
        const float played = std::max(0.0f, current.m_TrackTime);
        endAt = duration > 0.0f ? (std::floor(played / duration) + 1.0f) * duration : played;
    }
    track.Queue.front()->m_StartAt = endAt + track.Queue.front()->Delay;
}

void AnimationState::ClearTrack(int trackIndex)
{
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= m_Tracks.size())
    {
        return;
    }
    Track& track = m_Tracks[static_cast<std::size_t>(trackIndex)];
    Retire(track.Current, true);
    for (const auto& queued : track.Queue)
    {
        Retire(queued, true);
    }
    track.Current.reset();
    track.Queue.clear();
    // Removes completions collected by Update but not yet dispatched for the entries cleared
    // above.
    std::erase_if(m_Pending, [](const std::shared_ptr<TrackEntry>& e) { return e->m_Cleared; });
}

void AnimationState::ClearTracks()
{
    for (int i = 0; i < static_cast<int>(m_Tracks.size()); ++i)
    {
        ClearTrack(i);
    }
    // Also drops reports of entries that were replaced earlier, which ClearTrack leaves because
    // they are not marked as cleared.
    m_Pending.clear();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const
{
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= m_Tracks.size())
    {
        return nullptr;
    }
    return m_Tracks[static_cast<std::size_t>(trackIndex)].Current;
}

// Queues the completions that the entry's track time has passed since the last call. The flag and
// the cycle counter on the entry keep one completion from being reported twice.
void AnimationState::NoteCompletions(TrackEntry& entry, const std::shared_ptr<TrackEntry>& shared)
{
    if (entry.m_Held || entry.m_TrackTime < 0.0f)
    {
        return;
    }
    const float duration = entry.GetAnimation().Duration;
    if (!entry.Loop)
    {
        if (!entry.m_CompletionReported && entry.m_TrackTime >= duration)
        {
            entry.m_CompletionReported = true;
            m_Pending.push_back(shared);
        }
        return;
    }
    if (duration <= 0.0f)
    {
        return;
    }
    const int cycles = static_cast<int>(std::floor(entry.m_TrackTime / duration));
    if (cycles > entry.m_CyclesReported)
    {
        if (entry.CompleteEveryLoop)
        {
            // One large step can pass several ends: with duration 1, going from 0.5 to 3.2 gives 3
            // cycles and three reports.
            for (int i = entry.m_CyclesReported; i < cycles; ++i)
            {
                m_Pending.push_back(shared);
            }
        }
        // Counted even while CompleteEveryLoop is off, so switching it on later does not report
        // past cycles.
        entry.m_CyclesReported = cycles;
    }
}

void AnimationState::AdvanceTrack(Track& track, float seconds)
{
    if (!track.Current)
    {
        return;
    }
    if (!track.Current->m_Held)
    {
        track.Current->m_TrackTime += seconds * track.Current->TimeScale;
    }
    // Must come before the queue moves on, or the outgoing entry would lose its completion.
    NoteCompletions(*track.Current, track.Current);
    // Move on through the queue; every pass consumes one queued entry, so this ends.
    while (!track.Queue.empty() && !track.Current->m_Held && track.Current->m_TrackTime >= track.Queue.front()->m_StartAt)
    {
        // Time beyond the switch carries over to the next entry: a start time of 1.0 reached at
        // 1.1 begins the next one at 0.1. A long step can therefore pass through several short
        // entries.
        const float overflow = track.Current->m_TrackTime - track.Queue.front()->m_StartAt;
        Retire(track.Current, false);
        track.Current = track.Queue.front();
        track.Queue.erase(track.Queue.begin());
        track.Current->m_TrackTime = overflow;
        NoteCompletions(*track.Current, track.Current);
        ScheduleNext(track);
    }
}

void AnimationState::Update(float seconds)
{
    // A negative step or time scale is treated as no time passing.
    const float scaled = std::max(0.0f, seconds * TimeScale);
    for (Track& track : m_Tracks)
    {
        AdvanceTrack(track, scaled);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const
{
    // Starting from the set-up pose keeps bones that the current clips do not key from holding an
    // old pose. Tracks then apply in index order, so a higher track overrides a lower one where
    // both key the same thing.
    skeleton.SetBonesToSetupPose();
    for (const Track& track : m_Tracks)
    {
        // A negative track time means the entry is still waiting out its delay and must not pose
        // anything yet.
        if (track.Current && track.Current->m_TrackTime >= 0.0f)
        {
            track.Current->GetAnimation().Apply(skeleton, track.Current->GetAnimationTime());
        }
    }
}

void AnimationState::DispatchEvents()
{
    if (m_Pending.empty())
    {
        return;
    }
    std::vector<std::shared_ptr<TrackEntry>> events;
    // Completions that handlers cause during this loop go into the emptied m_Pending and wait for
    // the next call.
    events.swap(m_Pending);
    for (const auto& entry : events)
    {
        // A listener may have cleared the track meanwhile: its entries report nothing more.
        if (entry->m_Cleared)
        {
            continue;
        }
        // Handlers may add or remove listeners, which would invalidate iterators, so ids are
        // copied and looked up again. A listener added during an entry's round first hears of the
        // next entry, and a removed one is skipped.
        std::vector<ListenerId> ids;
        ids.reserve(m_Listeners.size());
        for (const Listener& listener : m_Listeners)
        {
            ids.push_back(listener.Id);
        }
        for (ListenerId id : ids)
        {
            auto it = std::find_if(m_Listeners.begin(), m_Listeners.end(), [id](const Listener& l) { return l.Id == id; });
            if (it == m_Listeners.end() || entry->m_Cleared)
            {
                continue;
            }
            // Copied: the handler may remove itself (and so destroy the stored function).
            CompleteHandler handler = it->Handler;
            handler(*entry);
        }
    }
}

AnimationState::ListenerId AnimationState::AddCompleteListener(CompleteHandler handler)
{
    // Ids count upwards and are not taken back on removal, so an old id does not match a newer
    // listener.
    const ListenerId id = m_NextListener++;
    m_Listeners.push_back(Listener{id, std::move(handler)});
    return id;
}

void AnimationState::RemoveCompleteListener(ListenerId id)
{
    std::erase_if(m_Listeners, [id](const Listener& l) { return l.Id == id; });
}

} // namespace orbis
