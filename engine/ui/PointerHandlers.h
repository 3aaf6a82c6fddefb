#pragma once
// What the UI's event system tells components about the pointer. A component receives an event when it
// implements the handler and sits on the object under the pointer or on one of its parents (the nearest object
// that has a handler of that kind gets it, every such component on it in order).
#include "engine/core/Vector.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // canvas units
    Vector2 delta;          // since the previous event of this press, canvas units
    Vector2 pressPosition;  // where the press began, canvas units
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Down and up on the same handler, with no drag taken over by another object in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// On the object that would take a drag of this press, when the press goes down (a scroll view stops gliding).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
