// The scene state machine: moves between whole screens through the transition mask.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/SceneFSM_Base.h"
#include "game/app/SingletonObject.h"

namespace vorta
{

// Performs a scene change as one frame routine: blocks input, shows the mask, lets the old state
// save, loads the new state's scene and waits until the scene's controller reports its screen ready.
// The states are components under the manager in the start scene, found by their object names.
class SceneFSMManager final : public SingletonObject<SceneFSMManager>
{
public:

    // Changes run as a frame routine. With false a request only records its fields.
    bool IsAnsync = true;

    // Requests a change to the named state; needReactive re-enters the current state.
    void ChangeFSM(const std::string& fsmName, bool needReactive = false);
    // The first state whose object is named so, or none.
    SceneFSM_Base* GetFSMByName(std::string_view name) const;
    SceneFSM_Base* GetCurrentFSM() const { return m_CurrentFSM.Get(); }
    SceneFSM_Base* GetPreviousFSM() const { return m_FromFSM.Get(); }
    SceneFSM_Base* GetNextFSM() const { return m_ToFSM.Get(); }
    // Object name of the current state, or empty.
    std::string GetCurrentFSMName() const;
    bool IsChangingFSM() const { return m_IsChanging; }
    bool GetTransitionStage() const { return m_IsTransitionFinish; }
    bool GetNeedReactive() const { return m_NeedReactive; }

    // The states, as the start scene lists them.
    const std::vector<orbis::Ref<SceneFSM_Base>>& GetFSMGroup() const { return m_FSMGroup; }
    void ReadFields(orbis::FieldReader& fields) override;

private:
    orbis::Routine ChangeFSM_Co(orbis::Ref<SceneFSM_Base> target);

    std::vector<orbis::Ref<SceneFSM_Base>> m_FSMGroup;
    orbis::Ref<SceneFSM_Base> m_CurrentFSM;
    orbis::Ref<SceneFSM_Base> m_FromFSM;
    orbis::Ref<SceneFSM_Base> m_ToFSM;
    bool m_IsChanging = false;
    bool m_NeedReactive = false;
    bool m_IsTransitionFinish = false;
};

} // namespace vorta
