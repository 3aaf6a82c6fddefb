/*
 * Samples the pointer once per Route call and turns it into a press, a move and a release, in that
 * order, so a tap that starts and ends within one frame still yields both events. Press finds the
 * pressed object and the drag target by a raycast and a climb up the parents. Move and Release
 * work from those stored handles, and Release clears them.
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
    // The targets are gathered first so that handlers run outside the walk over Components(),
    // which they may change.
    std::vector<Component*> targets;
    for (const auto& c : go->Components())
        if (AsHandler<Handler>(c.get())) targets.push_back(c.get());
    for (Component* c : targets) {
        // An earlier handler in this loop may have destroyed the component; one that was only
        // disabled meanwhile is still called.
        if (c->IsDestroyed()) continue;
        Engine::Guard(c, [&] { call(*dynamic_cast<Handler*>(c)); });
    }
}

}  // namespace

void PointerRouter::Route(UiSystem& ui) {
    const Vector2 window = Input::PointerPosition();
    const Vector2 canvas = Screen::WindowToCanvas(window);
    if (Input::PointerPressedThisFrame()) {
        if (_down) Release(ui, _lastCanvas);  // a release the backend never reported
        Press(ui, canvas, window);
    }
    // Runs before the release, so _lastCanvas already equals the current point and the pointer-up
    // event carries a zero delta.
    if (_down) Move(canvas, window);
    if (Input::PointerReleasedThisFrame() && _down) Release(ui, canvas);
}

void PointerRouter::Press(UiSystem& ui, Vector2 canvas, Vector2 window) {
    _down = true;
    _dragging = false;
    _eligibleForClick = true;
    _pressCanvas = _lastCanvas = canvas;
    _pressWindow = window;
    GameObject* hit = ui.Raycast(canvas);
    GameObject* pressed = HandlerObject<IPointerDownHandler>(hit);
    // Without a pointer-down handler the press falls to a click handler, so an object that only
    // handles clicks can still be clicked.
    if (!pressed) pressed = HandlerObject<IPointerClickHandler>(hit);
    _pressed = pressed;
    _dragTarget = HandlerObject<IDragHandler>(hit);
    PointerEventData e{0, canvas, {}, canvas};
    Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void PointerRouter::Move(Vector2 canvas, Vector2 window) {
    PointerEventData e{0, canvas, canvas - _lastCanvas, _pressCanvas};
    // Measured in window pixels: a press at (100, 100) moved to (106, 108) has gone exactly 10 and
    // begins the drag.
    if (!_dragging && _dragTarget && Vector2::Distance(window, _pressWindow) >= kDragThreshold) {
        _dragging = true;
        PointerEventData begin{0, canvas, canvas - _pressCanvas, _pressCanvas};
        Send<IBeginDragHandler>(_dragTarget.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        // Clearing _pressed keeps Release from sending a second pointer-up. When one object is
        // both pressed and dragged, the press stays and a click can still follow the drag.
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
    // The second raycast cancels the click when the pointer has slid off the pressed object or
    // something else now covers it.
    if (pressed && _eligibleForClick && HandlerObject<IPointerClickHandler>(ui.Raycast(canvas)) == pressed)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (_dragging) Send<IEndDragHandler>(_dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    _down = _dragging = _eligibleForClick = false;
    _pressed.Reset();
    _dragTarget.Reset();
}

}  // namespace engine
