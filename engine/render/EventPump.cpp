/*
 * Drains SDL's queue and passes each event to listeners held in one static state, built on first
 * use. Ids count up from 1 and are not reused, so a stale id removes nothing.
 */
#include "engine/render/EventPump.h"

#include <SDL.h>

#include <vector>

namespace orbis
{

namespace
{
struct Entry
{
    int Id;
    EventPump::Listener Fn;
};

struct PumpState
{
    std::vector<Entry> Listeners;
    int NextId = 1;
};

PumpState& State()
{
    static PumpState state;
    return state;
}
} // namespace

int EventPump::AddListener(Listener listener)
{
    PumpState& state = State();
    const int id = state.NextId++;
    state.Listeners.push_back({id, std::move(listener)});
    return id;
}

void EventPump::RemoveListener(int id)
{
    std::erase_if(State().Listeners, [id](const Entry& e) { return e.Id == id; });
}

bool EventPump::Pump()
{
    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT)
        {
            // Draining goes on after a quit, so listeners get that event and those behind it.
            keepRunning = false;
        }
        // A copy: listeners may add or remove listeners.
        std::vector<Entry> listeners = State().Listeners;
        // A listener removed during this event can still be called from the copy, so what it
        // captures must last until the loop ends.
        for (const Entry& e : listeners)
        {
            e.Fn(event);
        }
    }
    return keepRunning;
}

} // namespace orbis
