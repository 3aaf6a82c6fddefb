#pragma once
// The orthographic camera that shows the world on the reference canvas: its transform's x and y are the centre of
// the view, orthographicSize is half the view's height in world units, and the view's width follows the canvas's
// 9:16. Screen points are window pixels (origin top-left, y down), as Input and Screen use them.
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.15f, 0.15f, 0.15f, 1.0f};

    void VisitFields(FieldVisitor& v) override;

    // The active camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* Main();

    float CanvasUnitsPerWorldUnit() const;
    Vector2 WorldToCanvasPoint(Vector3 world) const;
    Vector2 CanvasToWorldPoint(Vector2 canvas) const;
    // z carries the depth from the camera (world z minus the camera's z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z is taken as the depth from the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

}  // namespace engine
