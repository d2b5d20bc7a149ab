// Reads SDL's event queue once per frame and hands every event to the modules that listen.
#pragma once

#include <functional>

union SDL_Event;

namespace orbis
{

// The one place that drains SDL's event queue (the render module calls Pump in its PollEvents).
// Input, the platform's application events and anything else that needs raw SDL events add a
// listener instead of polling themselves, so no module steals another's events. Main thread only.
class EventPump final
{
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Adds a listener; the id removes it again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Hands every pending event to the listeners in the order they were added. False once a quit
    // event (window closed, SIGINT) has been seen.
    static bool Pump();
};

} // namespace orbis
