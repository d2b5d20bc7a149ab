/*
 * Folds the enabled groups on an object and its ancestors into one state: StateOf walks the whole
 * parent chain, while a top-down walk can call Apply once per object and hand the result to the
 * children.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

CanvasGroup::State CanvasGroup::Apply(const SceneObject& object, State inherited)
{
    State state = inherited;
    for (const auto& component : object.GetAllComponents())
    {
        auto* group = UiCast<CanvasGroup>(component.get());
        if (group == nullptr || !group->IsEnabled())
        {
            continue;
        }
        // The reset comes before this group's own values, so those still count: with 0.5 inherited
        // and 0.8 here the alpha is 0.8, not 0.4.
        if (group->IgnoreParentGroups)
        {
            state = State{};
        }
        state.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        state.Interactable = state.Interactable && group->Interactable;
        state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
    }
    return state;
}

CanvasGroup::State CanvasGroup::StateOf(const SceneObject& object)
{
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o != nullptr; o = o->GetParent())
    {
        chain.push_back(o);
    }
    State state;
    // Root first, because a group that ignores its parents discards what was gathered before it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        state = Apply(**it, state);
    }
    return state;
}

void CanvasGroup::ReadFields(FieldReader& fields)
{
    fields.Read("alpha", Alpha);
    fields.Read("interactable", Interactable);
    fields.Read("blocksRaycasts", BlocksRaycasts);
    fields.Read("ignoreParentGroups", IgnoreParentGroups);
}

} // namespace orbis
