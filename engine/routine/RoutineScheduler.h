// Keeps the routines that wait for a frame, for time, for a condition or for the end of the frame.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace orbis
{

// One scheduler per engine. Waiting routines are resumed in the frame phase the engine calls.
class RoutineScheduler final
{
public:
    // The scheduler of the running engine.
    static RoutineScheduler& Instance();

    void WaitNextFrame(Routine::Handle h);
    void WaitGameTime(Routine::Handle h, double untilGameTime);
    void WaitRealTime(Routine::Handle h, double untilRealTime);
    void WaitUntil(Routine::Handle h, std::function<bool()> predicate);
    void WaitEndOfFrame(Routine::Handle h);

    // Resumes routines waiting for a frame, for time or for a condition (once per frame).
    void RunFrameWaits();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrameWaits();

    // Takes a stopped routine whose chain is running right now; destroyed once it returns.
    void Bury(Routine routine);
    // Number of routines waiting (all kinds).
    std::size_t WaitingCount() const;
    // Drops every waiting entry (engine shutdown, tests).
    void Clear();

    // Resumes one suspended coroutine with the bookkeeping of running chains.
    static void Resume(Routine::Handle h);

private:
    enum class WaitKind
    {
        Frame,
        GameTime,
        RealTime,
        Condition,
        EndOfFrame,
    };
    struct Entry
    {
        WaitKind Kind;
        Routine::Handle Handle;
        std::shared_ptr<bool> Alive;
        double Until = 0.0;
        std::function<bool()> Predicate;
    };
    void Add(Entry entry);
    void ResumeEntry(Entry& entry);
    void CollectGraves();

    std::vector<Entry> m_FrameWaits;
    std::vector<Entry> m_EndWaits;
    std::vector<Routine> m_Graves;
};

} // namespace orbis
