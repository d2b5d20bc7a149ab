/*
 * Holds the shared input state and merges pointer moves as they are queued.
 */
#include "engine/input/InputState.h"

namespace orbis
{

InputState& InputState::Instance()
{
    static InputState state;
    return state;
}

void InputState::Push(InputEvent event)
{
    if (event.Type == InputEvent::Kind::PointerMove && !Queue.empty())
    {
        InputEvent& last = Queue.back();
        // Just the last event is compared, so move, down, move stays three events.
        if (last.Type == InputEvent::Kind::PointerMove && last.PointerId == event.PointerId)
        {
            last.Position = event.Position;
            return;
        }
    }
    Queue.push_back(std::move(event));
}

void InputState::Clear() { *this = InputState{}; }

} // namespace orbis
