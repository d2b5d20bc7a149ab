/*
 * Moves the game from one scene state to another. ChangeFSM blocks input and records the request,
 * then a routine quiets the old screen, shows the transition, deactivates the old state, activates
 * the new one and waits each frame until its controller reports loading complete. A full change
 * ends with the flags set but leaves input blocked and the transition unhidden; only the shortcut
 * for an unchanged state undoes both itself.
 */
#include "game/app/SceneFSMManager.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/UIManager.h"

namespace vorta
{

void SceneFSMManager::ReadFields(orbis::FieldReader& fields) { fields.ReadRefs("FSMGroup", m_FSMGroup); }

// The first state with the name wins; empty references are skipped.
SceneFSM_Base* SceneFSMManager::GetFSMByName(std::string_view name) const
{
    for (const auto& state : m_FSMGroup)
    {
        if (SceneFSM_Base* s = state.Get(); s != nullptr && s->GetName() == name)
        {
            return s;
        }
    }
    return nullptr;
}

std::string SceneFSMManager::GetCurrentFSMName() const
{
    SceneFSM_Base* current = m_CurrentFSM.Get();
    return current != nullptr ? current->GetName() : std::string();
}

void SceneFSMManager::ChangeFSM(const std::string& fsmName, bool needReactive)
{
    UIManager::IsUIClickable = false;
    orbis::Ref<SceneFSM_Base> target(GetFSMByName(fsmName));
    m_NeedReactive = needReactive;
    m_IsChanging = true;
    m_FromFSM = m_CurrentFSM;
    m_ToFSM = target;
    m_IsTransitionFinish = false;
    // Without the routine, only the request fields are set and the current state stays as it is.
    if (!IsAnsync)
    {
        return;
    }
    StartRoutine(ChangeFSM_Co(target));
}

orbis::Routine SceneFSMManager::ChangeFSM_Co(orbis::Ref<SceneFSM_Base> target)
{
    UIManager* ui = UIManager::Instance();
    // Already in the wanted state and no reactivation asked for: nothing is reloaded.
    if (target.Get() != nullptr && target.Get() == m_CurrentFSM.Get() && !m_NeedReactive)
    {
        m_IsChanging = false;
        if (ui != nullptr)
        {
            co_await ui->HideTransitionUI_Co();
        }
        UIManager::IsUIClickable = true;
        m_IsTransitionFinish = true;
        co_return;
    }

    if (ui != nullptr)
    {
        ui->UnregisterListeners();
    }
    if (SceneFSM_Base* current = m_CurrentFSM.Get())
    {
        if (ControllScene* controller = current->m_CurrentScene.Get())
        {
            // Nothing of the old screen may finish animating once it is being left.
            orbis::TweenManager::Instance().KillAll(false);
            controller->StopAllRoutines();
            // Reset before the wait below, which could otherwise end at once on the old value when
            // the same state is activated again.
            controller->LoadingCompleted = false;
        }
    }
    if (ui != nullptr)
    {
        co_await ui->ShowTransitionUI_Co();
    }
    // Fetched again because frames may have passed during the transition and the state may be
    // gone.
    if (SceneFSM_Base* current = m_CurrentFSM.Get())
    {
        co_await current->DeActiveState_Co();
    }

    // Cleared before the target is checked, so an unknown name leaves no current state.
    m_CurrentFSM.Reset();
    SceneFSM_Base* next = target.Get();
    if (next == nullptr)
    {
        // An unknown state: nothing is loaded and input stays blocked.
        m_IsChanging = false;
        co_return;
    }
    m_CurrentFSM = target;
    co_await next->ActiveState_Co();

    ControllScene* controller = next->m_CurrentScene.Get();
    if (controller == nullptr)
    {
        // With no controller there is nothing to wait for, and m_IsTransitionFinish stays false.
        m_IsChanging = false;
        co_return;
    }
    // The reference is resolved anew each frame, so a controller destroyed while loading ends the
    // wait.
    orbis::Ref<ControllScene> controllerRef(controller);
    while (true)
    {
        ControllScene* c = controllerRef.Get();
        if (c == nullptr)
        {
            m_IsChanging = false;
            co_return;
        }
        if (c->LoadingCompleted)
        {
            m_IsTransitionFinish = true;
            m_IsChanging = false;
            co_return;
        }
        co_await orbis::NextFrame();
    }
}

} // namespace vorta
