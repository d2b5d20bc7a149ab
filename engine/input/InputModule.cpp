/*
 * Turns SDL and injected events into handler calls on components and into per-frame key, text and
 * button state. The EventPump listener just translates an SDL event and pushes it on InputState's
 * queue; DispatchInput later empties that queue, so handlers run during dispatch and not while
 * events arrive. State keeps a record per pointer, raycasts at the event's position, updates hover
 * through SetHit, then calls the handlers found on the hit object or its parents. A press fixes
 * its click and drag targets, which later moves and the release rely on.
 */
#include "engine/input/InputModule.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ColliderRaycaster.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/EventPump.h"
#include "engine/time/Time.h"

namespace orbis
{

namespace
{
struct RegisteredRaycaster
{
    PointerRaycaster* Raycaster;
    int Priority;
};

// Built on first use and shared by the whole process, so raycasters can register before a module
// exists and stay registered after Shutdown. The pointers are not owned.
std::vector<RegisteredRaycaster>& Raycasters()
{
    static std::vector<RegisteredRaycaster> raycasters;
    return raycasters;
}

// Components of an object that implement handler H and may receive events now.
template <class H>
std::vector<H*> HandlersOn(SceneObject& object)
{
    // The result is a separate list, so a handler that adds components while being called does not
    // disturb the walk over the object's own list.
    std::vector<H*> out;
    if (!object.IsActiveInHierarchy())
    {
        return out;
    }
    for (const auto& c : object.GetAllComponents())
    {
        if (auto* h = dynamic_cast<H*>(c.get()); h != nullptr && c->IsActiveAndEnabled() && !c->IsDestroyRequested())
        {
            out.push_back(h);
        }
    }
    return out;
}

// The object itself or its nearest parent that has a handler H.
template <class H>
SceneObject* HandlerObject(SceneObject* object)
{
    // An object whose handlers are all disabled or about to be destroyed counts as having none, so
    // the event passes on to its parents.
    for (SceneObject* o = object; o != nullptr; o = o->GetParent())
    {
        if (!HandlersOn<H>(*o).empty())
        {
            return o;
        }
    }
    return nullptr;
}

// Calls every handler H of one object.
template <class H, class Fn>
bool Execute(SceneObject* object, Fn&& call)
{
    if (object == nullptr)
    {
        return false;
    }
    std::vector<H*> handlers = HandlersOn<H>(*object);
    for (H* h : handlers)
    {
        // A handler called before may have disabled the others.
        if (auto* c = dynamic_cast<Component*>(h); c != nullptr && !c->IsActiveAndEnabled())
        {
            continue;
        }
        call(*h);
    }
    return !handlers.empty();
}

// Sends H to the object or its nearest parent with a handler; returns the object that took it.
template <class H, class Fn>
SceneObject* ExecuteHierarchy(SceneObject* object, Fn&& call)
{
    // The target is chosen before any handler runs and is returned even if a handler then disables
    // itself; with no target, Execute does nothing and the result is null.
    SceneObject* target = HandlerObject<H>(object);
    Execute<H>(target, call);
    return target;
}

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* object)
{
    for (const SceneObject* o = object; o != nullptr; o = o->GetParent())
    {
        if (o == ancestor)
        {
            return true;
        }
    }
    return false;
}
} // namespace

struct InputModule::State
{
    struct Pointer
    {
        PointerEventData Data;
        bool Pressed = false;
        Ref<SceneObject> Hover;
        // The click handler object of what the press hit.
        Ref<SceneObject> PressClickHandler;
    };

    // A std::map keeps references to its entries valid when others are added; just erasing an
    // entry, as Up does for a lifted finger, ends them.
    std::map<int, Pointer> Pointers;
    // SDL finger (touch device, finger) to our touch numbers.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> Fingers;
    ColliderRaycaster Colliders;

    std::optional<RaycastHit> Raycast(Vec2 position)
    {
        // Works on a copy, so a raycaster that registers or removes one during its call does not
        // upset the loop.
        std::vector<RegisteredRaycaster> raycasters = Raycasters();
        for (const auto& r : raycasters)
        {
            // A hit without an object does not end the search; the next raycaster is asked, and
            // the colliders last.
            if (auto hit = r.Raycaster->Raycast(position); hit && hit->Object != nullptr)
            {
                return hit;
            }
        }
        return Colliders.Raycast(position);
    }

    void SetHit(Pointer& p, const std::optional<RaycastHit>& hit)
    {
        // Refreshed even when the hovered object stays the same, so that later handlers get the
        // current hit point and camera. Without a hit, the screen position with z 0 stands in.
        p.Data.WorldPosition = hit ? hit->WorldPosition : Vec3{p.Data.Position.x, p.Data.Position.y, 0.0f};
        p.Data.EventCamera = hit ? hit->EventCamera : nullptr;
        SceneObject* now = hit ? hit->Object : nullptr;
        SceneObject* before = p.Hover.Get();
        p.Data.PointerEnter = now;
        if (now == before)
        {
            return;
        }
        // Exit from the old object up to the first parent the new one shares, enter down the new chain.
        SceneObject* common = nullptr;
        // Finds the nearest object that holds both the old and the new hit. With buttons A and B
        // in one panel, going from A to B gives the panel as common: A gets exit, B gets enter,
        // the panel gets neither. Going from A to the bare panel sends just A's exit.
        for (SceneObject* o = before; o != nullptr; o = o->GetParent())
        {
            if (now != nullptr && IsAncestorOrSelf(o, now))
            {
                common = o;
                break;
            }
        }
        const PointerEventData& data = p.Data;
        for (SceneObject* o = before; o != nullptr && o != common; o = o->GetParent())
        {
            Execute<IPointerExitHandler>(o, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
        }
        // Runs from the hit object upwards, so a child gets its enter before its parents. With no
        // common object the whole chain up to the root is entered.
        for (SceneObject* o = now; o != nullptr && o != common; o = o->GetParent())
        {
            Execute<IPointerEnterHandler>(o, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
        p.Hover = now;
    }

    Pointer& PointerFor(int id)
    {
        auto it = Pointers.find(id);
        if (it == Pointers.end())
        {
            it = Pointers.emplace(id, Pointer{}).first;
            it->second.Data.PointerId = id;
        }
        return it->second;
    }

    void Down(int id, Vec2 position)
    {
        Pointer& p = PointerFor(id);
        if (p.Pressed)
        {
            // A second down without an up: end the first press where the pointer is.
            Up(id, p.Data.Position);
        }
        // Ending the earlier press erases a finger's entry, which leaves p dangling; this lookup
        // finds or recreates it.
        Pointer& q = PointerFor(id);
        q.Data.Delta = position - q.Data.Position;
        q.Data.Position = position;
        q.Data.PressPosition = position;
        q.Data.Dragging = false;
        q.Data.EligibleForClick = true;
        const std::optional<RaycastHit> hit = Raycast(position);
        SetHit(q, hit);
        SceneObject* target = hit ? hit->Object : nullptr;
        q.Data.RawPointerPress = target;
        // Remembered apart from PointerPress, because a child may take the down event while the
        // click belongs to a parent. Up compares against this object.
        q.PressClickHandler = HandlerObject<IPointerClickHandler>(target);
        q.Pressed = true;
        // The shared state is updated before OnPointerDown is sent, so a handler reading it sees
        // this press.
        InputState::Instance().PressedPointers.insert(id);
        InputState::Instance().ButtonDown = true;
        InputState::Instance().MousePosition = position;
        const PointerEventData& data = q.Data;
        SceneObject* pressed =
            ExecuteHierarchy<IPointerDownHandler>(target, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // The handlers may have started other input: look the pointer up again.
        Pointer& r = PointerFor(id);
        // An object with a click handler but no down handler in its chain still becomes the
        // pressed object, so it can receive the up event.
        r.Data.PointerPress = pressed != nullptr ? pressed : r.PressClickHandler.Get();
        // Fixed at the press: the drag stays with this object even when the pointer leaves it.
        r.Data.PointerDrag = HandlerObject<IDragHandler>(target);
    }

    void Move(int id, Vec2 position)
    {
        if (id >= 0 && !Pointers.contains(id))
        {
            // A finger that is not down has nothing to move.
            return;
        }
        // The mouse gets an entry on its first move, which lets it hover with no button held.
        Pointer& p = PointerFor(id);
        p.Data.Delta = position - p.Data.Position;
        p.Data.Position = position;
        InputState::Instance().MousePosition = position;
        SetHit(p, Raycast(position));
        if (!p.Pressed)
        {
            return;
        }
        SceneObject* drag = p.Data.PointerDrag.Get();
        if (drag == nullptr)
        {
            return;
        }
        // Measured from the press point and not from the last move: three moves of 4 pixels in one
        // direction reach 4, 8 and 12, so the third starts the drag. Dragging then stays set until
        // release, even if the pointer returns. The move that starts the drag also sends the first
        // OnDrag below.
        if (!p.Data.Dragging && Vec2::Distance(position, p.Data.PressPosition) >= DRAG_THRESHOLD)
        {
            p.Data.Dragging = true;
            const PointerEventData& data = p.Data;
            Execute<IBeginDragHandler>(drag, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            SceneObject* pressed = p.Data.PointerPress.Get();
            // An object that took both the press and the drag keeps its press and can still be
            // clicked on release.
            if (pressed != nullptr && pressed != drag)
            {
                // Another object (a scroll view around a button) took the press over.
                Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
                p.Data.PointerPress = nullptr;
                p.Data.EligibleForClick = false;
            }
        }
        if (p.Data.Dragging)
        {
            const PointerEventData& data = p.Data;
            Execute<IDragHandler>(drag, [&data](IDragHandler& h) { h.OnDrag(data); });
        }
    }

    void Up(int id, Vec2 position)
    {
        auto it = Pointers.find(id);
        if (it == Pointers.end() || !it->second.Pressed)
        {
            // A mouse release without a known press still carries a position, so it is handled as
            // a move; for a finger it is dropped.
            if (id < 0)
            {
                Move(id, position);
            }
            return;
        }
        Pointer& p = it->second;
        p.Data.Delta = position - p.Data.Position;
        p.Data.Position = position;
        InputState::Instance().MousePosition = position;
        const std::optional<RaycastHit> hit = Raycast(position);
        SetHit(p, hit);
        p.Pressed = false;
        InputState::Instance().PressedPointers.erase(id);
        InputState::Instance().ButtonUp = true;

        SceneObject* pressed = p.Data.PointerPress.Get();
        SceneObject* releasedClick = HandlerObject<IPointerClickHandler>(hit ? hit->Object : nullptr);
        // Compares handler objects, not hit objects: pressing a button's label and releasing on
        // its icon clicks the button. The null check keeps a press and release that both found no
        // click handler from matching.
        const bool click = p.Data.EligibleForClick && releasedClick != nullptr && releasedClick == p.PressClickHandler.Get();
        if (click)
        {
            const double now = Time::RealtimeSinceStartup();
            // Mouse clicks at 1.0, 1.2 and 1.6 seconds count 1, 2, 1: the second comes 0.2 after
            // the first, within the 0.3 limit, while the third comes 0.4 after the second.
            p.Data.ClickCount = now - p.Data.ClickTime < MULTI_CLICK_SECONDS ? p.Data.ClickCount + 1 : 1;
            p.Data.ClickTime = now;
        }
        // Copies: a handler may start a new press of this pointer.
        const PointerEventData data = p.Data;
        const Ref<SceneObject> drag = p.Data.PointerDrag;
        const bool dragging = p.Data.Dragging;
        // Order is up, click, end drag. All three get the copy, in which PointerPress and Dragging
        // still have their values from before the release.
        Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (click)
        {
            Execute<IPointerClickHandler>(releasedClick, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (dragging && drag)
        {
            Execute<IEndDragHandler>(drag.Get(), [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
        auto again = Pointers.find(id);
        // A pointer pressed again by a handler keeps its new press; clearing the fields below
        // would wipe it.
        if (again == Pointers.end() || again->second.Pressed)
        {
            return;
        }
        Pointer& q = again->second;
        q.Data.PointerPress = nullptr;
        q.Data.RawPointerPress = nullptr;
        q.Data.PointerDrag = nullptr;
        q.Data.Dragging = false;
        q.Data.EligibleForClick = false;
        q.PressClickHandler = nullptr;
        if (id >= 0)
        {
            // A lifted finger leaves whatever it was over.
            SetHit(q, std::nullopt);
            // Erased after the exit calls, which need the entry. The mouse keeps its entry, and
            // with it its hover and click count.
            Pointers.erase(id);
        }
    }

    void Scroll(Vec2 position, Vec2 delta)
    {
        Pointer& p = PointerFor(Input::MOUSE_POINTER_ID);
        p.Data.Position = position;
        p.Data.ScrollDelta = delta;
        const std::optional<RaycastHit> hit = Raycast(position);
        SetHit(p, hit);
        const PointerEventData data = p.Data;
        ExecuteHierarchy<IScrollHandler>(hit ? hit->Object : nullptr, [&data](IScrollHandler& h) { h.OnScroll(data); });
        // Cleared so that later events of the mouse do not repeat this wheel movement.
        PointerFor(Input::MOUSE_POINTER_ID).Data.ScrollDelta = {};
    }

    int FingerNumber(SDL_TouchID touch, SDL_FingerID finger, bool create)
    {
        const auto key = std::make_pair(touch, finger);
        if (auto it = Fingers.find(key); it != Fingers.end())
        {
            return it->second;
        }
        if (!create)
        {
            // Below zero but different from the mouse's -1, so the caller can drop movement and
            // lifts of fingers it never saw go down.
            return -2;
        }
        int number = 0;
        // Finds the lowest free number. The scan restarts after each match because the map is
        // ordered by SDL's ids, not by number: with values 1, 0 it passes 1, matches 0, and must
        // look again to find 1 taken before it settles on 2.
        for (bool taken = true; taken; )
        {
            taken = false;
            for (const auto& [k, v] : Fingers)
            {
                if (v == number)
                {
                    taken = true;
                    ++number;
                    break;
                }
            }
        }
        Fingers.emplace(key, number);
        return number;
    }

    void OnSdlEvent(const SDL_Event& e)
    {
        InputState& state = InputState::Instance();
        InputEvent event;
        switch (e.type)
        {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes up from touches would repeat the touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            {
                return;
            }
            event.Type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
            event.PointerId = Input::MOUSE_POINTER_ID;
            event.Position = Input::WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
            {
                return;
            }
            event.Type = InputEvent::Kind::PointerMove;
            event.PointerId = Input::MOUSE_POINTER_ID;
            event.Position = Input::WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
        {
            if (e.wheel.which == SDL_TOUCH_MOUSEID)
            {
                return;
            }
            int x = 0, y = 0;
            // The wheel event is placed at the mouse's current position, read when the event
            // arrives and not at dispatch.
            SDL_GetMouseState(&x, &y);
            event.Type = InputEvent::Kind::Scroll;
            event.Position = Input::WindowToScreen(static_cast<float>(x), static_cast<float>(y));
            event.Delta = {e.wheel.preciseX, e.wheel.preciseY};
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            {
                return;
            }
            const bool down = e.type == SDL_FINGERDOWN;
            const int number = FingerNumber(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (number < 0)
            {
                return;
            }
            if (e.type == SDL_FINGERUP)
            {
                // The number is freed when the lift is queued. A new finger in the same frame may
                // reuse it, and queue order still puts the old up before the new down.
                Fingers.erase(std::make_pair(e.tfinger.touchId, e.tfinger.fingerId));
            }
            event.Type = down ? InputEvent::Kind::PointerDown
                              : (e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove);
            event.PointerId = number;
            event.Position = Input::TouchToScreen(e.tfinger.x, e.tfinger.y);
            break;
        }
        case SDL_KEYDOWN:
            // Key repeats are dropped, so a held key counts as going down once.
            if (e.key.repeat != 0)
            {
                return;
            }
            event.Type = InputEvent::Kind::KeyDown;
            event.Key = e.key.keysym.sym;
            break;
        case SDL_KEYUP:
            event.Type = InputEvent::Kind::KeyUp;
            event.Key = e.key.keysym.sym;
            break;
        case SDL_TEXTINPUT:
            event.Type = InputEvent::Kind::Text;
            event.Text = e.text.text;
            break;
        default:
            return;
        }
        state.Push(std::move(event));
    }
};

InputModule::InputModule() : m_State(std::make_unique<State>())
{
    State* state = m_State.get();
    // The listener holds a plain pointer to State, so it must be removed before State is
    // destroyed; Shutdown keeps that order.
    m_ListenerId = EventPump::AddListener([state](const SDL_Event& e) { state->OnSdlEvent(e); });
}

InputModule::~InputModule() { Shutdown(); }

void InputModule::AddRaycaster(PointerRaycaster* raycaster, int priority)
{
    if (raycaster == nullptr)
    {
        return;
    }
    auto& list = Raycasters();
    // Adding a raycaster again replaces its entry, which is how its priority changes.
    std::erase_if(list, [raycaster](const RegisteredRaycaster& r) { return r.Raycaster == raycaster; });
    list.push_back({raycaster, priority});
    // The stable sort keeps the order of adding among equals: A at 0, B at 10, C at 0 are asked as
    // B, A, C.
    std::stable_sort(list.begin(), list.end(),
                     [](const RegisteredRaycaster& a, const RegisteredRaycaster& b) { return a.Priority > b.Priority; });
}

void InputModule::RemoveRaycaster(PointerRaycaster* raycaster)
{
    std::erase_if(Raycasters(), [raycaster](const RegisteredRaycaster& r) { return r.Raycaster == raycaster; });
}

void InputModule::DispatchInput()
{
    if (!m_State)
    {
        return;
    }
    InputState& input = InputState::Instance();
    // Down, Up, Text and the button flags last one dispatch; Held and PressedPointers carry over.
    input.Down.clear();
    input.Up.clear();
    input.Text.clear();
    input.ButtonDown = false;
    input.ButtonUp = false;
    // Handlers may queue new input (a test tapping from a handler): that waits for the next frame.
    std::vector<InputEvent> events = std::move(input.Queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before handlers
    // can push to it.
    input.Queue.clear();
    for (const InputEvent& e : events)
    {
        switch (e.Type)
        {
        case InputEvent::Kind::PointerDown:
            m_State->Down(e.PointerId, e.Position);
            break;
        case InputEvent::Kind::PointerMove:
            m_State->Move(e.PointerId, e.Position);
            break;
        case InputEvent::Kind::PointerUp:
            m_State->Up(e.PointerId, e.Position);
            break;
        case InputEvent::Kind::Scroll:
            m_State->Scroll(e.Position, e.Delta);
            break;
        case InputEvent::Kind::KeyDown:
            // A key pressed and released in one dispatch ends up in both Down and Up but not in
            // Held, so a quick tap is not lost.
            input.Down.insert(e.Key);
            input.Held.insert(e.Key);
            break;
        case InputEvent::Kind::KeyUp:
            input.Up.insert(e.Key);
            input.Held.erase(e.Key);
            break;
        case InputEvent::Kind::Text:
            input.Text += e.Text;
            break;
        }
    }
}

void InputModule::Shutdown()
{
    // Id 0 means no listener, so the destructor can call this again after an explicit Shutdown.
    if (m_ListenerId != 0)
    {
        EventPump::RemoveListener(m_ListenerId);
        m_ListenerId = 0;
    }
    m_State.reset();
    Input::Reset();
}

} // namespace orbis
