// The queue and per-frame state shared by Input (what the game reads) and InputModule (what fills it).
#pragma once

#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Vector.h"

namespace orbis
{

// One queued input event.
struct InputEvent
{
    enum class Kind
    {
        PointerDown,
        PointerMove,
        PointerUp,
        Scroll,
        KeyDown,
        KeyUp,
        Text,
    };
    Kind Type = Kind::PointerMove;
    int PointerId = -1;
    Vec2 Position;
    Vec2 Delta;
    SDL_Keycode Key = SDLK_UNKNOWN;
    std::string Text;
};

// Process-wide input state. Main thread only.
struct InputState
{
    static InputState& Instance();

    // Adds an event; consecutive moves of one pointer are merged into the last.
    void Push(InputEvent event);
    void Clear();

    std::vector<InputEvent> Queue;
    std::set<SDL_Keycode> Held;
    std::set<SDL_Keycode> Down;
    std::set<SDL_Keycode> Up;
    std::string Text;
    // Pointer ids (touches and mouse) held now.
    std::set<int> PressedPointers;
    Vec2 MousePosition;
    bool ButtonDown = false;
    bool ButtonUp = false;
};

} // namespace orbis
