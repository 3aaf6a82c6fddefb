/*
 * Draws a text at its transform's position through the renderer's DrawText. The transform's
 * rotation and scale affect the size alone; no angle is passed on.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextRenderer);

void TextRenderer::VisitFields(FieldVisitor& v) {
    WorldRenderer::VisitFields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
    v.Field("bold", bold);
    v.Field("alignment", alignment);
}

void TextRenderer::Draw(Renderer2D& renderer, const Camera& camera) {
    if (text.empty()) return;
    // The length of the up axis on the floor plane: fontSize 0.5 at scale 2 and 100 canvas units
    // per world unit gives size 100.
    const float scale = (transform()->Rotation() * Vector3{0.0f, transform()->LossyScale().y, 0.0f}).XY().Magnitude();
    TextStyle style;
    style.size = fontSize * scale * camera.CanvasUnitsPerWorldUnit();
    style.color = color;
    style.bold = bold;
    style.alignment = alignment;
    const Vector2 at = camera.WorldToCanvasPoint(transform()->Position());
    // The box has no extent, so the alignment works around the point itself.
    renderer.DrawText(text, style, {at.x, at.y, 0.0f, 0.0f});
}

}  // namespace engine
