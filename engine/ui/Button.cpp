/*
 * Turns pointer events into listener calls and a state tint on a target graphic. The pointer
 * handlers record the pressed and hovered flags, and ApplyTransition derives the colour from those
 * flags and the interactable state. It is run again after each flag change made by a handler, and
 * in LateUpdate, so the tint also follows changes that arrive without a pointer event.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFieldHelpers.h"

namespace orbis
{

void Button::Awake()
{
    // A graphic that is already set is kept; the one on this object is only a fallback.
    if (!TargetGraphic)
    {
        TargetGraphic.Reset(GetComponent<Graphic>());
    }
}

void Button::OnEnable() { ApplyTransition(); }

void Button::OnDisable()
{
    // OnEnable tints from these flags, so a stale press or hover would show again when the button
    // is re-enabled.
    m_Pressed = false;
    m_Hovered = false;
    if (Graphic* graphic = TargetGraphic.Get(); graphic != nullptr && TransitionMode == Transition::ColorTint)
    {
        graphic->SetTintMultiplier(Color::White());
    }
}

// Interactable can change through a canvas group at any time; keep the tint in step.
void Button::LateUpdate() { ApplyTransition(); }

bool Button::IsInteractable() const
{
    return Interactable && CanvasGroup::StateOf(GetSceneObject()).Interactable;
}

void Button::ApplyTransition()
{
    Graphic* graphic = TargetGraphic.Get();
    if (graphic == nullptr || TransitionMode != Transition::ColorTint)
    {
        return;
    }
    Color tint = NormalColor;
    // The order sets the priority: disabled wins over pressed, and pressed over hovered.
    if (!IsInteractable())
        tint = DisabledColor;
    else if (m_Pressed)
        tint = PressedColor;
    else if (m_Hovered)
        tint = HighlightedColor;
    graphic->SetTintMultiplier(tint);
}

bool Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
    {
        return false;
    }
    OnClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData& eventData)
{
    if (!IsInteractable())
    {
        return;
    }
    m_Pressed = true;
    ApplyTransition();
    OnDown.Invoke(eventData);
}

void Button::OnPointerUp(const PointerEventData& eventData)
{
    // Read before it is cleared, so OnUp runs only for a press this button accepted while
    // interactable.
    const bool wasPressed = m_Pressed;
    m_Pressed = false;
    ApplyTransition();
    if (wasPressed && IsInteractable())
    {
        OnUp.Invoke(eventData);
    }
}

void Button::OnPointerEnter(const PointerEventData& eventData)
{
    // Recorded even when not interactable, so the highlight appears under a resting pointer once
    // the button is interactable again.
    m_Hovered = true;
    ApplyTransition();
    if (IsInteractable())
    {
        OnEnter.Invoke(eventData);
    }
}

void Button::OnPointerExit(const PointerEventData& eventData)
{
    m_Hovered = false;
    ApplyTransition();
    if (IsInteractable())
    {
        OnExit.Invoke(eventData);
    }
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
    {
        OnClick.Invoke();
    }
}

void Button::ReadFields(FieldReader& fields)
{
    fields.Read("interactable", Interactable);
    ReadEnumField(fields, "transition", TransitionMode, {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    fields.ReadRef("targetGraphic", TargetGraphic);
    fields.Read("normalColor", NormalColor);
    fields.Read("highlightedColor", HighlightedColor);
    fields.Read("pressedColor", PressedColor);
    fields.Read("disabledColor", DisabledColor);
}

} // namespace orbis
