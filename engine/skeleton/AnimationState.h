// Plays animations on a skeleton in tracks: set, queue, loop, time scale, hold, clear, completion events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/AnimationClip.h"
#include "engine/skeleton/SkeletonData.h"

namespace orbis
{

class Skeleton;

// One animation playing (or waiting) on a track. Handed out as shared pointers; an entry that was
// replaced or cleared stays readable but no longer plays.
class TrackEntry final
{
public:
    TrackEntry(const AnimationClip& animation, int trackIndex, bool loop);

    const AnimationClip& GetAnimation() const { return *m_Animation; }
    const std::string& GetAnimationName() const { return m_Animation->Name; }
    int GetTrackIndex() const { return m_TrackIndex; }

    // Plays again from the start each time it reaches its duration.
    bool Loop = false;
    // Speed of this entry (times the state's own time scale); 0 pauses it.
    float TimeScale = 1.0f;
    // Seconds the entry waits on its track before it starts (queued entries, counted from the moment
    // the entry before it ends).
    float Delay = 0.0f;
    // A looping entry reports a completion at the end of every cycle (normally it never does).
    bool CompleteEveryLoop = false;

    // Seconds played since the entry started (not wrapped for loops).
    float GetTrackTime() const { return m_TrackTime; }
    void SetTrackTime(float seconds);
    // The time the entry poses the skeleton at: wrapped into the duration when looping, clamped to it
    // otherwise.
    float GetAnimationTime() const;
    // True once a non-looping entry has reached its duration (or a held entry is at its last frame).
    bool IsComplete() const;
    // Freezes the entry on its last frame: it poses the skeleton at its duration from now on and reports
    // no further completion.
    void HoldAtLastFrame();
    bool IsHeldAtLastFrame() const { return m_Held; }
    // Still playing on its track (false once replaced or cleared).
    bool IsActive() const { return m_Active; }

private:
    friend class AnimationState;

    const AnimationClip* m_Animation;
    int m_TrackIndex;
    float m_TrackTime = 0.0f;
    bool m_Held = false;
    bool m_Active = true;
    bool m_Cleared = false;
    bool m_CompletionReported = false;
    int m_CyclesReported = 0;
    // For a queued entry: the track time of the entry before it at which it starts.
    float m_StartAt = 0.0f;
};

// Tracks are applied in index order over the set-up pose, so a higher track overrides what it keys.
// Update advances time and notes completions; the events wait until DispatchEvents (the components
// call it after the frame's update), so listeners may change the state freely. Main thread only.
class AnimationState final
{
public:
    // Called once per completion, with the entry that completed.
    using CompleteHandler = std::function<void(TrackEntry& entry)>;
    using ListenerId = std::int64_t;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Speed of every track; 0 pauses.
    float TimeScale = 1.0f;

    // Plays an animation on a track at once, replacing what plays there and what was queued. nullptr,
    // logged, when the data has no such animation (the track is left alone).
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Queues an animation after the last entry of a track: it starts when that entry completes (a
    // looping entry: at the end of its current cycle) plus delay; on an empty track it starts now (after
    // delay). nullptr, logged, when the name is unknown.
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                             float delay = 0.0f);
    // Stops a track (or every track) and drops its queue and its undelivered events. The skeleton keeps
    // its last pose until it is set to its set-up pose.
    void ClearTrack(int trackIndex);
    void ClearTracks();
    // The entry playing on a track, or nullptr.
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    // Number of tracks (empty ones included up to the highest used).
    int GetTrackCount() const { return static_cast<int>(m_Tracks.size()); }

    // Advances every track by seconds (times the time scales), moving on to queued entries.
    void Update(float seconds);
    // Poses the skeleton: bones to their set-up pose, then every track's entry at its time.
    void Apply(Skeleton& skeleton) const;
    // Delivers the completions noted since the last call, in the order they happened.
    void DispatchEvents();
    bool HasPendingEvents() const { return !m_Pending.empty(); }

    // Listeners of completions; removing one from inside its own call is fine.
    ListenerId AddCompleteListener(CompleteHandler handler);
    void RemoveCompleteListener(ListenerId id);

    const SkeletonData& GetData() const { return *m_Data; }

private:
    struct Track
    {
        std::shared_ptr<TrackEntry> Current;
        std::vector<std::shared_ptr<TrackEntry>> Queue;
    };
    struct Listener
    {
        ListenerId Id;
        CompleteHandler Handler;
    };

    Track& TrackAt(int trackIndex);
    const AnimationClip* FindOrLog(std::string_view animationName) const;
    void AdvanceTrack(Track& track, float seconds);
    // Notes the completions the current entry reached.
    void NoteCompletions(TrackEntry& entry, const std::shared_ptr<TrackEntry>& shared);
    // Where the head of the queue starts, in the current entry's track time.
    static void ScheduleNext(Track& track);
    static void Retire(const std::shared_ptr<TrackEntry>& entry, bool cleared);

    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Track> m_Tracks;
    std::vector<std::shared_ptr<TrackEntry>> m_Pending;
    std::vector<Listener> m_Listeners;
    ListenerId m_NextListener = 1;
};

} // namespace orbis
