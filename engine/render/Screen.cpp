/*
 * Converts points between window pixels and canvas units. Both directions use CanvasViewport,
 * which keeps them inverse to each other.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

Screen::State Screen::s{};

RectF Screen::CanvasViewport() {
    const Vector2 ref = Renderer2D::ReferenceSize();
    // The smaller ratio lets the whole canvas fit: a 540x1200 window gives 0.5, hence a 540x960
    // viewport at y = 120.
    float scale = std::min(float(s.width) / ref.x, float(s.height) / ref.y);
    float w = ref.x * scale;
    float h = ref.y * scale;
    return {(float(s.width) - w) * 0.5f, (float(s.height) - h) * 0.5f, w, h};
}

Vector2 Screen::WindowToCanvas(Vector2 p) {
    RectF v = CanvasViewport();
    const Vector2 ref = Renderer2D::ReferenceSize();
    return {(p.x - v.x) / v.width * ref.x, ref.y - (p.y - v.y) / v.height * ref.y};
}

Vector2 Screen::CanvasToWindow(Vector2 c) {
    RectF v = CanvasViewport();
    const Vector2 ref = Renderer2D::ReferenceSize();
    return {v.x + c.x / ref.x * v.width, v.y + (ref.y - c.y) / ref.y * v.height};
}

}  // namespace engine
