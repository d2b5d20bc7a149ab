// A UI button: click listeners, pointer down/up/enter/exit events and an optional colour feedback.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace orbis
{

class Graphic;

// A click is a release over the same button that took the press (the input module decides this; a
// press that turned into a drag of a scroll view does not click). The button reacts only while it is
// interactable: its own flag and every canvas group above allow it. The pointer handlers are virtual
// so a game button can replace them. With the ColorTint transition the target graphic is tinted by
// the state colour (normal, highlighted while hovered, pressed, disabled), on top of its own colour.
// The button needs a raycast target (usually the image on the same object) to be hit.
// File fields: "interactable", "transition" ("None", "ColorTint"), "targetGraphic" (path of a
// Graphic), "normalColor", "highlightedColor", "pressedColor", "disabledColor".
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint,
    };

    bool Interactable = true;
    Transition TransitionMode = Transition::ColorTint;
    Ref<Graphic> TargetGraphic;
    Color NormalColor = Color::White();
    Color HighlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color PressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color DisabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // Called on every click while interactable.
    UIEvent<> OnClick;
    // Called for the pointer events while interactable.
    UIEvent<const PointerEventData&> OnDown;
    UIEvent<const PointerEventData&> OnUp;
    UIEvent<const PointerEventData&> OnEnter;
    UIEvent<const PointerEventData&> OnExit;

    // The own flag and the canvas groups above.
    bool IsInteractable() const;
    bool IsPressed() const { return m_Pressed; }
    bool IsHovered() const { return m_Hovered; }
    // Runs the click listeners as a click would (tests, keyboard shortcuts); false when not interactable.
    bool Press();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Applies the state colour to the target graphic.
    void ApplyTransition();

private:
    bool m_Pressed = false;
    bool m_Hovered = false;
};

} // namespace orbis
