/*
 * Turns the frame's pointer state into press, drag, release and click events for the handlers in
 * the UI tree. Route runs Press, Move and Release in the order the input happened, and these share
 * the press state: the pressed object, the drag target and the last canvas point. Press picks both
 * objects from one raycast, Move may hand the press over to the drag target, and Release ends it
 * and decides on the click. Cancel ends a press without a click.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace engine {

namespace {

template <class Handler>
Handler* AsHandler(Component* c) {
    return c->IsActiveAndEnabled() ? dynamic_cast<Handler*>(c) : nullptr;
}

// The nearest object at or above go with an enabled handler of this kind.
template <class Handler>
GameObject* HandlerObject(GameObject* go) {
    for (; go; go = go->Parent())
        for (const auto& c : go->Components())
            if (AsHandler<Handler>(c.get())) return go;
    return nullptr;
}

// Every enabled handler of this kind on the object, in component order; one that throws is logged.
template <class Handler, class Call>
void Send(GameObject* go, Call call) {
    if (!go || go->IsDestroyed()) return;
    // Collected before any call, so a handler that adds or removes components does not disturb the
    // loop over them.
    std::vector<Component*> targets;
    for (const auto& c : go->Components())
        if (AsHandler<Handler>(c.get())) targets.push_back(c.get());
    for (Component* c : targets) {
        if (c->IsDestroyed()) continue;
        Engine::Guard(c, [&] { call(*dynamic_cast<Handler*>(c)); });
    }
}

}  // namespace

void PointerRouter::Route(UiSystem& ui) {
    const bool pressed = Input::PointerPressedThisFrame();
    const bool released = Input::PointerReleasedThisFrame();
    const bool upThenDown = Input::PointerReleasedBeforePressThisFrame();
    const Vector2 releaseWindow = Input::PointerReleasePosition();
    // The old press came up before a new one went down in this frame, so it is finished first, at
    // its own release point.
    if (upThenDown && _down) {
        Move(Screen::WindowToCanvas(releaseWindow), releaseWindow);
        Release(ui, Screen::WindowToCanvas(releaseWindow));
    }
    if (pressed) {
        if (_down) Release(ui, _lastCanvas);  // a release the backend never reported
        const Vector2 pressWindow = Input::PointerPressPosition();
        Press(ui, Screen::WindowToCanvas(pressWindow), pressWindow);
    }
    // A press that ends this frame moves to where it came up, wherever the pointer went since.
    const Vector2 window = released && !upThenDown ? releaseWindow : Input::PointerPosition();
    const Vector2 canvas = Screen::WindowToCanvas(window);
    if (_down) Move(canvas, window);
    if (released && !upThenDown && _down) Release(ui, canvas);
}

void PointerRouter::Cancel(UiSystem& ui) {
    if (!_down) return;
    // Cleared first, so Release still sends the up and end-drag events but no click.
    _eligibleForClick = false;
    Release(ui, _lastCanvas);
}

void PointerRouter::Press(UiSystem& ui, Vector2 canvas, Vector2 window) {
    _down = true;
    _dragging = false;
    _eligibleForClick = true;
    _pressCanvas = _lastCanvas = canvas;
    _pressWindow = window;
    GameObject* hit = ui.Raycast(canvas);
    GameObject* pressed = HandlerObject<IPointerDownHandler>(hit);
    // A click handler stands in only when nothing at or above the hit handles a press. The click
    // later needs its nearest handler to be this same object.
    if (!pressed) pressed = HandlerObject<IPointerClickHandler>(hit);
    _pressed = pressed;
    _dragTarget = HandlerObject<IDragHandler>(hit);
    PointerEventData e{0, canvas, {}, canvas};
    Send<IInitializePotentialDragHandler>(_dragTarget.Get(),
                                          [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void PointerRouter::Move(Vector2 canvas, Vector2 window) {
    PointerEventData e{0, canvas, canvas - _lastCanvas, _pressCanvas};
    // The threshold is measured in window pixels from the press point, while the events carry
    // canvas units.
    if (!_dragging && _dragTarget && Vector2::Distance(window, _pressWindow) >= kDragThreshold) {
        _dragging = true;
        // Begin carries the whole travel: pressed at x 100, last at 104, now at 115, its delta is
        // 15 while the drag event's is 11.
        PointerEventData begin{0, canvas, canvas - _pressCanvas, _pressCanvas};
        Send<IBeginDragHandler>(_dragTarget.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        // Another object takes the drag over: the pressed one gets its up now, and the reset keeps
        // Release from sending a second up or a click.
        if (_pressed.Get() != _dragTarget.Get()) {
            Send<IPointerUpHandler>(_pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            _pressed.Reset();
            _eligibleForClick = false;
        }
    }
    if (_dragging && canvas != _lastCanvas)
        Send<IDragHandler>(_dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    _lastCanvas = canvas;
}

void PointerRouter::Release(UiSystem& ui, Vector2 canvas) {
    PointerEventData e{0, canvas, canvas - _lastCanvas, _pressCanvas};
    GameObject* pressed = _pressed.Get();
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Raycasts again after the up handlers, so a release over another click handler gives no
    // click.
    if (pressed && _eligibleForClick && HandlerObject<IPointerClickHandler>(ui.Raycast(canvas)) == pressed)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (_dragging) Send<IEndDragHandler>(_dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    _down = _dragging = _eligibleForClick = false;
    _pressed.Reset();
    _dragTarget.Reset();
}

}  // namespace engine
