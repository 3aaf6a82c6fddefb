#pragma once
// The on-screen joystick. A press inside its area puts its background under the finger (unless static) and the
// value follows the finger's offset from the background's centre: offset / radius, its magnitude clamped to 1
// and zero within the dead zone. One pointer at a time. While an input replay sets a scripted joystick vector,
// the joystick reports that instead.
// A component that follows the finger itself (placing the base, letting it trail a runaway finger) drives the
// joystick through SetNeutralPosition, Drag and EndDrag and reads UnclampedValue.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <optional>

namespace engine {

class RectTransform;

class FloatingJoystick final : public Component, public IPointerDownHandler, public IDragHandler,
                               public IPointerUpHandler {
public:
    Handle<RectTransform> background;
    Handle<RectTransform> handle;
    float radius = 100.0f;  // canvas units: the finger's offset at which the value reaches 1
    float deadZone = 0.0f;  // a share of the radius
    bool isStatic = false;  // the background stays where it is
    bool hideOnRelease = true;

    void VisitFields(FieldVisitor& v) override;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vector2 Direction() const;

    float MaxTravel() const { return radius; }
    void SetNeutralPosition(Vector2 canvasPoint);
    Vector2 NeutralPosition() const { return _neutral; }
    void Drag(Vector2 canvasPoint);
    void EndDrag();
    // The finger's offset from the neutral position, canvas units; zero when no finger drags it. A scripted
    // vector stands for a finger that far out, in radii.
    Vector2 UnclampedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Start() override;

private:
    void PlaceHandle();

    Vector2 _neutral;
    Vector2 _offset;
    std::optional<int> _pointerId;
};

}  // namespace engine
