/*
 * Owns coroutine frames and links them to the scheduler. Each wait type hands its suspended handle
 * to RoutineScheduler, turning a duration into an absolute clock time, while awaiting a Routine
 * stores the parent as the continuation that runs when the child ends.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace orbis
{

void Routine::promise_type::unhandled_exception()
{
    try
    {
        // Rethrows the active exception to learn its type. It stops here: the coroutine goes on to
        // its final suspend, so an awaiting parent resumes as after a normal end.
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Exception(std::string("Routine failed: ") + e.what());
    }
    catch (...)
    {
        Log::Exception("Routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        if (m_Handle)
        {
            m_Handle.destroy();
        }
        m_Handle = other.m_Handle;
        other.m_Handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (m_Handle)
    {
        m_Handle.destroy();
    }
}

void Routine::await_suspend(Handle parent) noexcept
{
    auto& child = m_Handle.promise();
    // The scheduler reads Chain from the promise when it resumes, so the change below also covers
    // a wait the child has already registered.
    child.Continuation = parent;
    // The child now belongs to the parent's chain: stopping the parent stops it too.
    child.Chain = parent.promise().Chain;
}

void NextFrame::await_suspend(Routine::Handle h) const { RoutineScheduler::Instance().WaitNextFrame(h); }

void Seconds::await_suspend(Routine::Handle h) const
{
    RoutineScheduler::Instance().WaitGameTime(h, Time::GameTime() + Duration);
}

void RealSeconds::await_suspend(Routine::Handle h) const
{
    RoutineScheduler::Instance().WaitRealTime(h, Time::RealtimeSinceStartup() + Duration);
}

void Until::await_suspend(Routine::Handle h) const { RoutineScheduler::Instance().WaitUntil(h, Predicate); }

void EndOfFrame::await_suspend(Routine::Handle h) const { RoutineScheduler::Instance().WaitEndOfFrame(h); }

} // namespace orbis
