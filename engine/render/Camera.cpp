/*
 * Finds the camera to use and converts points between world, canvas and window for a view centred
 * on its transform. The screen methods go through the canvas ones and leave the canvas-to-window
 * step to Screen. The canvas pair takes its scale from one method, so each undoes the other in x
 * and y.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
}

// Also null while no Engine is current, so callers must be ready for null at any time.
Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Engine::Current().ForEachObjectOfType<Camera>([&](Camera* camera) {
        if (!camera->Enabled()) return true;
        if (camera->CompareTag("MainCamera")) {
            tagged = camera;
            return false;
        }
        if (!first) first = camera;
        return true;
    });
    return tagged ? tagged : first;
}

// With orthographicSize 5 the view is 10 units high, so one unit is a tenth of the canvas height.
// The lower limit keeps a zero or negative size from dividing by zero or mirroring the view.
float Camera::CanvasUnitsPerWorldUnit() const {
    return Renderer2D::ReferenceSize().y / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vector2 Camera::WorldToCanvasPoint(Vector3 world) const {
    const Vector3 centre = transform()->Position();
    const float k = CanvasUnitsPerWorldUnit();
    return Renderer2D::ReferenceSize() * 0.5f + Vector2{world.x - centre.x, world.y - centre.y} * k;
}

Vector2 Camera::CanvasToWorldPoint(Vector2 canvas) const {
    const Vector3 centre = transform()->Position();
    const Vector2 offset = (canvas - Renderer2D::ReferenceSize() * 0.5f) / CanvasUnitsPerWorldUnit();
    return {centre.x + offset.x, centre.y + offset.y};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 window = Screen::CanvasToWindow(WorldToCanvasPoint(world));
    return {window.x, window.y, world.z - transform()->Position().z};
}

// Adds back the depth WorldToScreenPoint took off: with the camera at z -10, a point at z 0 has
// depth 10, and -10 + 10 gives 0 again.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 world = CanvasToWorldPoint(Screen::WindowToCanvas({screen.x, screen.y}));
    return {world.x, world.y, transform()->Position().z + screen.z};
}

}  // namespace engine
