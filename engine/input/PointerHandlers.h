// The interfaces a component implements to receive pointer events on its object or its children.
#pragma once

#include "engine/input/PointerEventData.h"

namespace orbis
{

// An event goes to the object under the pointer; when no component of that object implements the
// handler, it goes to the nearest parent that has one (every implementing component of that object
// is called). Enter and exit go to each object the pointer enters or leaves, parents included.
// Handlers run during the engine's input dispatch, before Update.

// The pointer went down over the object.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// The pointer that went down over the object was released, wherever it is now.
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Down and up hit the same handler object (and no other object's drag took the press).
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// The pointer came over the object.
class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

// The pointer left the object (or the finger was lifted over it).
class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

// A press began to move further than the drag threshold.
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// The dragging pointer moved.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// The dragging pointer was released.
class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// The mouse wheel turned over the object.
class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};

} // namespace orbis
