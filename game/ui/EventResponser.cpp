/*
 * Gives a scene object its own callbacks for pointer and selection events. The static setters find
 * or add the responder on the target and store callbacks in it; the event handlers later pass the
 * matching one to Call, which skips empty ones. Setting a callback replaces the earlier one, so an
 * object has at most one action per event.
 */
#include "game/ui/EventResponser.h"

#include "engine/core/SceneObject.h"

namespace vorta
{

namespace
{
// An empty callback must stay empty: wrapped in a lambda it would look set to Call, and invoking
// it would throw std::bad_function_call.
EventResponser::ObjectCallback Wrap(EventResponser::VoidNoParameter callback)
{
    if (!callback)
    {
        return {};
    }
    return [callback = std::move(callback)](orbis::SceneObject&) { callback(); };
}

// Writes the same scale to all three axes. Release and exit write 1 and not a remembered value, so
// the node is expected to rest at scale 1.
void SetScale(const orbis::Ref<orbis::Transform>& node, float scale)
{
    if (auto* transform = node.Get())
    {
        transform->SetLocalScale(orbis::Vec3{scale, scale, scale});
    }
}
} // namespace

EventResponser& EventResponser::Get(orbis::SceneObject& target)
{
    // Reusing the existing responder lets SetClick and SetLongPress on one object work on the same
    // set of callbacks.
    if (auto* responser = target.GetComponent<EventResponser>())
    {
        return *responser;
    }
    return target.AddComponent<EventResponser>();
}

EventResponser& EventResponser::Get(orbis::Transform& node) { return Get(node.GetSceneObject()); }

void EventResponser::SetClick(orbis::Component& component, orbis::Ref<orbis::Transform> scaleTrans, VoidNoParameter onClick)
{
    SetClick(component.GetSceneObject(), std::move(scaleTrans), std::move(onClick));
}

void EventResponser::SetClick(orbis::SceneObject& target, orbis::Ref<orbis::Transform> scaleTrans, VoidNoParameter onClick)
{
    SetClick(target, std::move(scaleTrans), std::move(onClick), {}, {}, {});
}

void EventResponser::SetClick(bool isWithEffectAudio, orbis::Component& component, orbis::Ref<orbis::Transform> scaleTrans,
                              VoidNoParameter onClick)
{
    SetClick(component.GetSceneObject(), std::move(scaleTrans), std::move(onClick));
    // Set after the click is installed, on the same responder. The other overloads leave this flag
    // as it was.
    Get(component.GetSceneObject()).IsWithEffectAudio = isWithEffectAudio;
}

void EventResponser::SetClick(orbis::SceneObject& target, orbis::Ref<orbis::Transform> scaleTrans, VoidNoParameter onClick,
                              VoidNoParameter onDownAction, VoidNoParameter onUpAction, VoidNoParameter onExitAction)
{
    EventResponser& responser = Get(target);
    // Clears what an earlier SetClick or SetLongPress left for these four events. The enter and
    // selection callbacks are kept.
    responser.onClick = nullptr;
    responser.onDown = nullptr;
    responser.onUp = nullptr;
    responser.onExit = nullptr;
    responser.onClick = Wrap(std::move(onClick));
    // Without a scale node the press, release and exit callbacks stay cleared, and the extra
    // actions passed in are dropped.
    if (!scaleTrans)
    {
        return;
    }
    responser.onDown = [scaleTrans, onDownAction](orbis::SceneObject&) {
        SetScale(scaleTrans, PRESSED_SCALE);
        if (onDownAction)
        {
            onDownAction();
        }
    };
    responser.onUp = [scaleTrans, onUpAction](orbis::SceneObject&) {
        SetScale(scaleTrans, 1.0f);
        if (onUpAction)
        {
            onUpAction();
        }
    };
    // Restores the size when the pointer slides off while still pressed, so the node does not
    // depend on a release to grow back.
    responser.onExit = [scaleTrans, onExitAction](orbis::SceneObject&) {
        SetScale(scaleTrans, 1.0f);
        if (onExitAction)
        {
            onExitAction();
        }
    };
}

void EventResponser::SetLongPress(orbis::Component& component, VoidNoParameter onDownAction, VoidNoParameter onUpAction)
{
    SetLongPress(component.GetSceneObject(), std::move(onDownAction), std::move(onUpAction));
}

void EventResponser::SetLongPress(orbis::SceneObject& target, VoidNoParameter onDownAction, VoidNoParameter onUpAction)
{
    // Replaces only press and release, so a click set earlier remains but its shrinking on press
    // is gone. Calling SetClick afterwards clears both callbacks again. An empty argument removes
    // the callback for that event.
    EventResponser& responser = Get(target);
    responser.onDown = Wrap(std::move(onDownAction));
    responser.onUp = Wrap(std::move(onUpAction));
}

void EventResponser::Call(const ObjectCallback& callback)
{
    if (callback)
    {
        // A copy: the callback may replace itself.
        ObjectCallback call = callback;
        call(GetSceneObject());
    }
}

// The event data is not passed on; callbacks receive just the scene object.
void EventResponser::OnPointerDown(const orbis::PointerEventData& /*eventData*/) { Call(onDown); }
void EventResponser::OnPointerUp(const orbis::PointerEventData& /*eventData*/) { Call(onUp); }
void EventResponser::OnPointerEnter(const orbis::PointerEventData& /*eventData*/) { Call(onEnter); }
void EventResponser::OnPointerExit(const orbis::PointerEventData& /*eventData*/) { Call(onExit); }
void EventResponser::OnPointerClick(const orbis::PointerEventData& /*eventData*/) { Call(onClick); }
void EventResponser::OnSelect() { Call(onSelect); }
void EventResponser::OnUpdateSelected() { Call(onUpdateSelect); }

} // namespace vorta
