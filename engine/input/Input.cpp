/*
 * Gives static access to the input state held by the InputState singleton. The getters read it
 * directly, the Inject functions build an InputEvent and push it to the same singleton, and Reset
 * clears it. Two converters map window points and touch fractions to the view's pixels.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/render/Screen.h"

namespace orbis
{

bool Input::GetKeyDown(SDL_Keycode key) { return InputState::Instance().Down.contains(key); }
bool Input::GetKeyUp(SDL_Keycode key) { return InputState::Instance().Up.contains(key); }
bool Input::GetKey(SDL_Keycode key) { return InputState::Instance().Held.contains(key); }
const std::string& Input::InputString() { return InputState::Instance().Text; }

int Input::TouchCount()
{
    int count = 0;
    for (int id : InputState::Instance().PressedPointers)
    {
        // Only ids from zero up count as touches; a pressed pointer with a negative id still makes
        // GetMouseButton true, as that accepts any id.
        if (id >= 0)
        {
            ++count;
        }
    }
    return count;
}

Vec2 Input::MousePosition() { return InputState::Instance().MousePosition; }
bool Input::GetMouseButton() { return !InputState::Instance().PressedPointers.empty(); }
bool Input::GetMouseButtonDown() { return InputState::Instance().ButtonDown; }
bool Input::GetMouseButtonUp() { return InputState::Instance().ButtonUp; }

namespace
{
void PushPointer(InputEvent::Kind kind, Vec2 position, int id)
{
    InputEvent event;
    event.Type = kind;
    event.Position = position;
    event.PointerId = id;
    InputState::Instance().Push(std::move(event));
}

void PushKey(InputEvent::Kind kind, SDL_Keycode key)
{
    InputEvent event;
    event.Type = kind;
    event.Key = key;
    InputState::Instance().Push(std::move(event));
}
} // namespace

void Input::InjectPointerDown(Vec2 screenPosition, int pointerId)
{
    PushPointer(InputEvent::Kind::PointerDown, screenPosition, pointerId);
}

void Input::InjectPointerMove(Vec2 screenPosition, int pointerId)
{
    PushPointer(InputEvent::Kind::PointerMove, screenPosition, pointerId);
}

void Input::InjectPointerUp(Vec2 screenPosition, int pointerId)
{
    PushPointer(InputEvent::Kind::PointerUp, screenPosition, pointerId);
}

void Input::InjectTap(Vec2 screenPosition, int pointerId)
{
    // The down event goes first and both share one position and id, so the pair describes a single
    // press and release.
    InjectPointerDown(screenPosition, pointerId);
    InjectPointerUp(screenPosition, pointerId);
}

void Input::InjectScroll(Vec2 screenPosition, Vec2 delta)
{
    InputEvent event;
    event.Type = InputEvent::Kind::Scroll;
    event.Position = screenPosition;
    event.Delta = delta;
    // The caller passes no id; scrolling is attributed to the mouse pointer.
    event.PointerId = MOUSE_POINTER_ID;
    InputState::Instance().Push(std::move(event));
}

void Input::InjectKeyDown(SDL_Keycode key) { PushKey(InputEvent::Kind::KeyDown, key); }
void Input::InjectKeyUp(SDL_Keycode key) { PushKey(InputEvent::Kind::KeyUp, key); }

void Input::InjectText(std::string text)
{
    InputEvent event;
    event.Type = InputEvent::Kind::Text;
    event.Text = std::move(text);
    InputState::Instance().Push(std::move(event));
}

Vec2 Input::WindowToScreen(float x, float y)
{
    // Window points from the top left, into the view's pixels from the lower left.
    const float k = Screen::PixelsPerPoint();
    const Rect view = Screen::ViewInWindow();
    // Points are scaled to pixels before y is flipped and the view's corner subtracted. With 2
    // pixels per point, a window 1200 pixels high and the view at (100, 50), the point (300, 200)
    // becomes (500, 750).
    return {x * k - view.x, static_cast<float>(Screen::WindowHeight()) - y * k - view.y};
}

Vec2 Input::TouchToScreen(float x, float y)
{
    const Rect view = Screen::ViewInWindow();
    // Touches arrive as fractions of the window, so no point scale applies. In a 1000 by 800
    // window with the view at (100, 50), (0.5, 0.25) becomes (400, 550). A touch left of or below
    // the view gives a negative coordinate.
    return {x * static_cast<float>(Screen::WindowWidth()) - view.x,
            (1.0f - y) * static_cast<float>(Screen::WindowHeight()) - view.y};
}

void Input::Reset() { InputState::Instance().Clear(); }

} // namespace orbis
