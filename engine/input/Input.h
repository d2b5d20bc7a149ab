// What the game reads about keys, touches and the mouse this frame, and how tests inject input.
#pragma once

#include <string>

#include <SDL.h>

#include "engine/core/Vector.h"

namespace orbis
{

// Static view of the input state, updated by the input module at each DispatchInput. Positions are
// screen pixels (origin lower-left, y up; see Screen). Injected events are queued and processed,
// in order, by the next DispatchInput, exactly like events from SDL. Main thread only.
class Input final
{
public:
    // The mouse's pointer id (touches are 0, 1, ...).
    static constexpr int MOUSE_POINTER_ID = -1;

    // The key went down / up during this frame, or is held now.
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    static bool GetKey(SDL_Keycode key);
    // Text typed during this frame (UTF-8), for text fields.
    static const std::string& InputString();

    // Fingers on the screen now (the mouse does not count).
    static int TouchCount();
    // The last position of the mouse or of the last pointer that moved.
    static Vec2 MousePosition();
    // The left mouse button (or any pointer) is held / went down / went up this frame.
    static bool GetMouseButton();
    static bool GetMouseButtonDown();
    static bool GetMouseButtonUp();

    // Queues a pointer event for the next DispatchInput (the test harness). Ids: MOUSE_POINTER_ID or a
    // touch number.
    static void InjectPointerDown(Vec2 screenPosition, int pointerId = MOUSE_POINTER_ID);
    static void InjectPointerMove(Vec2 screenPosition, int pointerId = MOUSE_POINTER_ID);
    static void InjectPointerUp(Vec2 screenPosition, int pointerId = MOUSE_POINTER_ID);
    // Down and up at the same place, handled in the same dispatch.
    static void InjectTap(Vec2 screenPosition, int pointerId = MOUSE_POINTER_ID);
    static void InjectScroll(Vec2 screenPosition, Vec2 delta);
    static void InjectKeyDown(SDL_Keycode key);
    static void InjectKeyUp(SDL_Keycode key);
    static void InjectText(std::string text);

    // Window coordinates (points, origin top-left, as SDL's mouse events give them) to screen pixels,
    // through the drawable's pixels per point on a high-DPI display.
    static Vec2 WindowToScreen(float x, float y);
    // Normalised touch coordinates (0..1, origin top-left) to screen pixels.
    static Vec2 TouchToScreen(float x, float y);

    // Forgets every queued event and held key or pointer (a new engine in the same process).
    static void Reset();
};

} // namespace orbis
