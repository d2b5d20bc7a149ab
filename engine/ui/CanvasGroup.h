// Fades, disables or makes click-through a whole UI subtree at once.
#pragma once

#include "engine/core/Component.h"

namespace orbis
{

class SceneObject;

// Alpha multiplies into every graphic below (and into the groups below, unless they ignore their
// parents). Interactable false makes the buttons and input fields below ignore the pointer;
// BlocksRaycasts false lets pointers pass through the graphics below as if they were not there.
// File fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
class CanvasGroup final : public Component
{
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    // This group starts afresh: the groups above do not apply below it.
    bool IgnoreParentGroups = false;

    // The effective state of an object from the enabled groups on it and above it.
    struct State
    {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    static State StateOf(const SceneObject& object);
    // Applies one object's own groups to the state inherited from its parent.
    static State Apply(const SceneObject& object, State inherited);

    void ReadFields(FieldReader& fields) override;
};

} // namespace orbis
