/*
 * Collects the tree in its own units and leaves the placement to a scaling renderer wrapped around
 * the real one, so the graphics draw as they would on a screen canvas.
 */
#include "engine/ui/WorldSpaceCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScaledRenderer2D.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WorldSpaceCanvas);

void WorldSpaceCanvas::VisitFields(FieldVisitor& v) {
    WorldRenderer::VisitFields(v);
    v.Field("size", size);
    v.Field("unitsPerWorldUnit", unitsPerWorldUnit);
}

float WorldSpaceCanvas::CanvasScale(const Camera& camera) const {
    // A scale of 0 shrinks the tree to a point and avoids the division.
    if (unitsPerWorldUnit <= 0.0f) return 0.0f;
    // With 50 canvas units to a world unit, a transform scale of 2 and 100 UI units per world
    // unit, one UI unit covers 50 * 2 / 100 = 1 canvas unit. The y scale serves both axes.
    return camera.CanvasUnitsPerWorldUnit() * transform()->LossyScale().y / unitsPerWorldUnit;
}

RectF WorldSpaceCanvas::CanvasRect(const Camera& camera) const {
    const float scale = CanvasScale(camera);
    const Vector2 centre = camera.WorldToCanvasPoint(transform()->Position());
    const Vector2 extent{size.x * scale, size.y * scale};
    return {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f, extent.x, extent.y};
}

const std::vector<Canvas::Item>& WorldSpaceCanvas::Items() {
    // Collected anew on each call, so the returned list holds only until the next one.
    Canvas::Collect(gameObject(), {0.0f, 0.0f, size.x, size.y}, _items, _holes);
    return _items;
}

void WorldSpaceCanvas::Draw(Renderer2D& renderer, const Camera& camera) {
    const RectF placed = CanvasRect(camera);
    ScaledRenderer2D scaled(renderer, {placed.x, placed.y}, CanvasScale(camera));
    for (const Canvas::Item& item : Items()) {
        if (item.clip) scaled.PushClip(*item.clip);
        item.graphic->Draw(scaled, item.rect, item.alpha);
        if (item.clip) scaled.PopClip();
    }
}

}  // namespace engine
