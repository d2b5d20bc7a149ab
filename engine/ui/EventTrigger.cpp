#include "engine/ui/EventTrigger.h"

namespace orbis
{

bool EventTrigger::HasListeners(EventKind kind) const
{
    auto it = m_Triggers.find(kind);
    return it != m_Triggers.end() && it->second.ListenerCount() > 0;
}

void EventTrigger::Fire(EventKind kind, const PointerEventData& eventData) const
{
    auto it = m_Triggers.find(kind);
    if (it != m_Triggers.end())
    {
        // A copy: a listener may clear the triggers while it runs.
        const Event event = it->second;
        event.Invoke(eventData);
    }
}

} // namespace orbis
