/*
 * Holds suspended coroutines in two lists, one for the frame phase and one for the end of the
 * frame, and resumes them when the engine runs that phase. Entries hold bare handles and own
 * nothing, so the shared Alive flag tells whether a frame still exists and the chain state tells
 * whether it was stopped. Routines stopped in mid-run wait in m_Graves until their chain has
 * returned.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/time/Time.h"

namespace orbis
{

namespace
{
// Time waits resume when the clock reaches the target within this margin (float frame steps).
constexpr double TIME_EPSILON = 1e-6;
} // namespace

RoutineScheduler& RoutineScheduler::Instance()
{
    static RoutineScheduler scheduler;
    return scheduler;
}

void RoutineScheduler::Add(Entry entry)
{
    // Shares the flag that the promise destructor clears, which lets an entry outlive its
    // coroutine frame.
    entry.Alive = entry.Handle.promise().Alive;
    if (entry.Kind == WaitKind::EndOfFrame)
    {
        m_EndWaits.push_back(std::move(entry));
    }
    else
    {
        m_FrameWaits.push_back(std::move(entry));
    }
}

void RoutineScheduler::WaitNextFrame(Routine::Handle h) { Add({WaitKind::Frame, h, nullptr, 0.0, nullptr}); }

void RoutineScheduler::WaitGameTime(Routine::Handle h, double untilGameTime)
{
    Add({WaitKind::GameTime, h, nullptr, untilGameTime, nullptr});
}

void RoutineScheduler::WaitRealTime(Routine::Handle h, double untilRealTime)
{
    Add({WaitKind::RealTime, h, nullptr, untilRealTime, nullptr});
}

void RoutineScheduler::WaitUntil(Routine::Handle h, std::function<bool()> predicate)
{
    Add({WaitKind::Condition, h, nullptr, 0.0, std::move(predicate)});
}

void RoutineScheduler::WaitEndOfFrame(Routine::Handle h) { Add({WaitKind::EndOfFrame, h, nullptr, 0.0, nullptr}); }

void RoutineScheduler::Resume(Routine::Handle h)
{
    // A local shared_ptr keeps the counter valid even if the frame is gone when resume returns.
    auto chain = h.promise().Chain;
    ++chain->Running;
    h.resume();
    --chain->Running;
}

void RoutineScheduler::ResumeEntry(Entry& entry)
{
    if (!entry.Alive || !*entry.Alive)
    {
        return;
    }
    auto chain = entry.Handle.promise().Chain;
    // Checked again here because a predicate can stop the chain without destroying the frame.
    if (chain->Stopped)
    {
        return;
    }
    Resume(entry.Handle);
}

void RoutineScheduler::RunFrameWaits()
{
    // Entries added while resuming wait for the next frame.
    std::vector<Entry> current;
    // With the list emptied first, a routine that awaits NextFrame again cannot run twice in one
    // pass.
    current.swap(m_FrameWaits);
    const double gameTime = Time::GameTime();
    const double realTime = Time::RealtimeSinceStartup();
    for (std::size_t i = 0; i < current.size(); ++i)
    {
        Entry& e = current[i];
        // Alive must be tested before the promise is touched, since the handle dangles once the
        // frame is destroyed.
        if (!e.Alive || !*e.Alive || e.Handle.promise().Chain->Stopped)
        {
            continue;
        }
        bool ready = false;
        switch (e.Kind)
        {
        case WaitKind::Frame: ready = true; break;
        // A target of 2.0 is reached at 1.9999995, so rounding in the summed steps does not cost
        // an extra frame.
        case WaitKind::GameTime: ready = gameTime + TIME_EPSILON >= e.Until; break;
        case WaitKind::RealTime: ready = realTime + TIME_EPSILON >= e.Until; break;
        case WaitKind::Condition: ready = !e.Predicate || e.Predicate(); break;
        case WaitKind::EndOfFrame: break;
        }
        // The predicate may have stopped the routine.
        if (!*e.Alive)
        {
            continue;
        }
        if (ready)
        {
            ResumeEntry(e);
        }
        else
        {
            m_FrameWaits.push_back(std::move(e));
        }
    }
    CollectGraves();
}

void RoutineScheduler::RunEndOfFrameWaits()
{
    std::vector<Entry> current;
    current.swap(m_EndWaits);
    for (auto& e : current)
    {
        ResumeEntry(e);
    }
    CollectGraves();
}

void RoutineScheduler::Bury(Routine routine)
{
    if (routine.IsValid())
    {
        m_Graves.push_back(std::move(routine));
    }
}

void RoutineScheduler::CollectGraves()
{
    for (std::size_t i = 0; i < m_Graves.size();)
    {
        auto chain = m_Graves[i].Chain();
        if (!chain || chain->Running == 0)
        {
            // The next element moves into slot i, so the index advances only when nothing was
            // erased.
            m_Graves.erase(m_Graves.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
}

std::size_t RoutineScheduler::WaitingCount() const { return m_FrameWaits.size() + m_EndWaits.size(); }

void RoutineScheduler::Clear()
{
    // Dropping a waiting entry destroys no frame; clearing m_Graves does, because those Routine
    // objects own theirs.
    m_FrameWaits.clear();
    m_EndWaits.clear();
    m_Graves.clear();
}

} // namespace orbis
