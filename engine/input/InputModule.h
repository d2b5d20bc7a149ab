// The engine stage that turns SDL and injected events into key state and pointer events on components.
#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace orbis
{

class PointerRaycaster;

// Listens to SDL's events through the EventPump (mouse, touch, keys, text) and, at DispatchInput,
// processes them with the injected ones in arrival order:
// - keys update Input::GetKeyDown/GetKey/GetKeyUp for the frame;
// - each pointer event is raycast: the registered raycasters first (the UI), then the scene's
//   BoxCollider2D components (ColliderRaycaster); the hit object gets the event, bubbling to the
//   nearest parent with a handler (see PointerHandlers.h);
// - down: IPointerDownHandler; up: IPointerUpHandler on the object that took the press, then
//   IPointerClickHandler when the click handler of the release's hit is the one of the press's hit;
// - moves: enter/exit as the hit changes; a press moved DRAG_THRESHOLD pixels or more starts a drag
//   (begin, drag, end); when another object than the pressed one takes the drag, the pressed one gets
//   its up at once and no click follows.
class InputModule final : public EngineModule
{
public:
    // Screen pixels a press must move before it counts as a drag.
    static constexpr float DRAG_THRESHOLD = 10.0f;
    // Seconds between two clicks of a double click.
    static constexpr double MULTI_CLICK_SECONDS = 0.3;

    InputModule();
    ~InputModule() override;

    void DispatchInput() override;
    void Shutdown() override;

    // Adds a raycaster asked before the colliders (higher priority first); the caller keeps it alive until
    // removed. Raycasters may be added before the input module exists.
    static void AddRaycaster(PointerRaycaster* raycaster, int priority = 0);
    static void RemoveRaycaster(PointerRaycaster* raycaster);

private:
    struct State;
    std::unique_ptr<State> m_State;
    int m_ListenerId = 0;
};

} // namespace orbis
