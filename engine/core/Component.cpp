/*
 * Drives a component's lifecycle from its own flags and its owner's activity, and hosts its
 * routines. RefreshActivity compares the state that should hold with the calls already made and
 * issues the missing ones, so repeating it is harmless. RunStart and RunDestroy each take effect
 * once. Routines end through StopRoutine, which hands one that is still executing to the scheduler
 * instead of destroying it under itself.
 */
#include "engine/core/Component.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"

namespace orbis
{

namespace
{
// Shared by all components, so an id is not reused between them. Starts at 1 because RoutineId
// treats 0 as no routine.
std::int64_t g_NextRoutineId = 1;
}

Component::~Component() = default;

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }

const std::string& Component::GetName() const { return m_Owner->GetName(); }

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
    {
        return;
    }
    m_Enabled = enabled;
    SceneObject::NoteStructureChange();
    RefreshActivity();
}

bool Component::IsActiveAndEnabled() const
{
    return m_Enabled && !m_Destroyed && m_Owner != nullptr && m_Owner->IsActiveInHierarchy();
}

void Component::RefreshActivity()
{
    if (m_Destroyed || m_Owner == nullptr)
    {
        return;
    }
    // Nothing is called while a scene is being constructed; the component wakes at a later
    // refresh.
    if (SceneManager::Instance().IsConstructing())
    {
        return;
    }
    const bool active = m_Owner->IsActiveInHierarchy();
    if (active && !m_Awoken)
    {
        // Set before the call, so a refresh triggered from inside Awake, for example by
        // SetEnabled, does not run Awake again. m_EnableCalled below works the same way and keeps
        // OnEnable and OnDisable in pairs.
        m_Awoken = true;
        Awake();
    }
    // Awake may have destroyed or disabled us.
    const bool shouldBeEnabled = active && m_Enabled && !m_Destroyed;
    if (shouldBeEnabled && !m_EnableCalled)
    {
        m_EnableCalled = true;
        OnEnable();
    }
    else if (!shouldBeEnabled && m_EnableCalled)
    {
        m_EnableCalled = false;
        OnDisable();
    }
    if (!active)
    {
        // A deactivated object's routines stop (disabling only the component does not stop them).
        StopAllRoutines();
    }
}

void Component::RunStart()
{
    if (!m_Started)
    {
        m_Started = true;
        Start();
    }
}

void Component::RunDestroy()
{
    if (m_Destroyed)
    {
        return;
    }
    if (m_EnableCalled)
    {
        m_EnableCalled = false;
        OnDisable();
    }
    StopAllRoutines();
    // A component that never woke gets no OnDestroy.
    if (m_Awoken)
    {
        OnDestroy();
    }
    m_Destroyed = true;
    // Clears routines that OnDestroy itself started. From here on m_Destroyed makes StartRoutine
    // refuse new ones.
    StopAllRoutines();
    MarkDead();
}

RoutineId Component::StartRoutine(Routine routine)
{
    // Finished routines are dropped here rather than polled every frame.
    std::erase_if(m_Routines, [](const HostedRoutine& r) { return r.Body.IsDone(); });
    if (routine.IsDone() || m_Destroyed)
    {
        return RoutineId{};
    }
    RoutineId id{g_NextRoutineId++};
    m_Routines.push_back({id, std::move(routine)});
    if (m_Owner != nullptr && !m_Owner->IsActiveInHierarchy() && !SceneManager::Instance().IsConstructing())
    {
        // Like a routine started on an inactive object: it does not run.
        StopRoutine(id);
        return RoutineId{};
    }
    return id;
}

void Component::StopRoutine(RoutineId id)
{
    for (auto it = m_Routines.begin(); it != m_Routines.end(); ++it)
    {
        if (it->Id == id)
        {
            // Taken out of the list before it is destroyed, so code run by its destruction finds
            // the list consistent.
            Routine body = std::move(it->Body);
            m_Routines.erase(it);
            if (auto chain = body.Chain())
            {
                chain->Stopped = true;
                if (chain->Running > 0)
                {
                    // Stopped from inside itself: destroy it once it has returned.
                    RoutineScheduler::Instance().Bury(std::move(body));
                }
            }
            return;
        }
    }
}

void Component::StopAllRoutines()
{
    // Looks at the list afresh each turn instead of iterating, since StopRoutine erases from it.
    while (!m_Routines.empty())
    {
        StopRoutine(m_Routines.back().Id);
    }
}

int Component::RunningRoutineCount() const
{
    int count = 0;
    for (const auto& r : m_Routines)
    {
        // Finished routines stay listed until the next StartRoutine, so they are skipped here.
        if (!r.Body.IsDone())
        {
            ++count;
        }
    }
    return count;
}

void Component::ReadFields(FieldReader& /*fields*/) {}

} // namespace orbis
