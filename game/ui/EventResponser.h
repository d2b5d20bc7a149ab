// Press feedback and click callbacks for any UI object that is not a button (the ornament choice items).
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"

namespace orbis
{
class SceneObject;
}

namespace vorta
{

// Every pointer and selection event calls only the responder's own callback for it, with the scene
// object the responder sits on; the event trigger's configured entries are not used. SetClick with a
// scale node shrinks it to 0.95 while pressed; no sound is played.
class EventResponser final : public orbis::EventTrigger
{
public:
    static constexpr float PRESSED_SCALE = 0.95f;

    using ObjectCallback = std::function<void(orbis::SceneObject&)>;
    using VoidNoParameter = std::function<void()>;

    ObjectCallback onClick;
    ObjectCallback onDown;
    ObjectCallback onEnter;
    ObjectCallback onExit;
    ObjectCallback onUp;
    ObjectCallback onSelect;
    ObjectCallback onUpdateSelect;
    // Stored for the callers; the responder plays no sound itself.
    bool IsWithEffectAudio = true;

    // The responder on the object, added when missing.
    static EventResponser& Get(orbis::SceneObject& target);
    static EventResponser& Get(orbis::Transform& node);

    // A click action with press feedback on scaleTrans (none: the click only).
    static void SetClick(orbis::Component& component, orbis::Ref<orbis::Transform> scaleTrans, VoidNoParameter onClick);
    static void SetClick(orbis::SceneObject& target, orbis::Ref<orbis::Transform> scaleTrans, VoidNoParameter onClick);
    static void SetClick(bool isWithEffectAudio, orbis::Component& component, orbis::Ref<orbis::Transform> scaleTrans,
                         VoidNoParameter onClick);
    // The same with extra press callbacks, installed only with a scale node.
    static void SetClick(orbis::SceneObject& target, orbis::Ref<orbis::Transform> scaleTrans, VoidNoParameter onClick,
                         VoidNoParameter onDownAction, VoidNoParameter onUpAction, VoidNoParameter onExitAction);
    // Press and release callbacks only; the caller measures the hold.
    static void SetLongPress(orbis::Component& component, VoidNoParameter onDownAction, VoidNoParameter onUpAction);
    static void SetLongPress(orbis::SceneObject& target, VoidNoParameter onDownAction, VoidNoParameter onUpAction);

    void OnPointerDown(const orbis::PointerEventData& eventData) override;
    void OnPointerUp(const orbis::PointerEventData& eventData) override;
    void OnPointerEnter(const orbis::PointerEventData& eventData) override;
    void OnPointerExit(const orbis::PointerEventData& eventData) override;
    void OnPointerClick(const orbis::PointerEventData& eventData) override;
    // Selection events (keyboard or pad focus), for the UI that sends them.
    void OnSelect();
    void OnUpdateSelected();

private:
    void Call(const ObjectCallback& callback);
};

} // namespace vorta
