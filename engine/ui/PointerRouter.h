#pragma once
// Turns the pointer's frames into UI events. A press goes to the nearest pointer-down handler at or above the
// object hit; releasing over the same click handler clicks it. Moving further than the drag threshold from the
// press begins a drag on the nearest drag handler; if that is another object (a scroll view around a button),
// the pressed object gets its pointer-up at once and no click follows. A press and a release are routed where
// they happened, so a quick drag that goes down, moves and comes up between two frames still drags. A press
// that something above the UI takes over (an ad's overlay) is cancelled, so that nothing it held stays held.
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;
class UiSystem;

class PointerRouter {
public:
    // Window pixels the pointer moves before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    // Reads the pointer from Input.
    void Route(UiSystem& ui);
    // Ends a held press where the pointer was last, with no click: its object gets its pointer-up and a drag
    // its end, as if the pointer had come up. Nothing happens when no press is held.
    void Cancel(UiSystem& ui);

private:
    void Press(UiSystem& ui, Vector2 canvas, Vector2 window);
    void Move(Vector2 canvas, Vector2 window);
    void Release(UiSystem& ui, Vector2 canvas);

    bool _down = false;
    bool _dragging = false;
    bool _eligibleForClick = false;
    Handle<GameObject> _pressed;
    Handle<GameObject> _dragTarget;
    Vector2 _pressCanvas;
    Vector2 _pressWindow;
    Vector2 _lastCanvas;
};

}  // namespace engine
