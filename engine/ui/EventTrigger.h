// Calls listeners for the pointer events of any UI object that is not a button.
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace orbis
{

// A map from event kind to listeners; every kind with listeners is called when its event reaches the
// object. Drag and scroll events are not taken: an event trigger inside a scroll view leaves dragging
// to the scroll view. The handlers are virtual so a game component can replace them.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler
{
public:
    enum class EventKind
    {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
    };
    using Event = UIEvent<const PointerEventData&>;

    // The listeners of one kind (created empty on first use).
    Event& On(EventKind kind) { return m_Triggers[kind]; }
    // True when the kind has at least one listener.
    bool HasListeners(EventKind kind) const;
    // Drops every listener of every kind.
    void Clear() { m_Triggers.clear(); }

    void OnPointerDown(const PointerEventData& eventData) override { Fire(EventKind::PointerDown, eventData); }
    void OnPointerUp(const PointerEventData& eventData) override { Fire(EventKind::PointerUp, eventData); }
    void OnPointerEnter(const PointerEventData& eventData) override { Fire(EventKind::PointerEnter, eventData); }
    void OnPointerExit(const PointerEventData& eventData) override { Fire(EventKind::PointerExit, eventData); }
    void OnPointerClick(const PointerEventData& eventData) override { Fire(EventKind::PointerClick, eventData); }

protected:
    void Fire(EventKind kind, const PointerEventData& eventData) const;

private:
    std::map<EventKind, Event> m_Triggers;
};

} // namespace orbis
