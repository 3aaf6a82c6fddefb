/*
 * Turns a sprite and its transform into one DrawSprite call in canvas units. Draw projects the
 * transform's local axes onto the floor plane, reads size, mirroring and angle from them, and
 * places the sprite's centre by its pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    WorldRenderer::VisitFields(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
}

void SpriteRenderer::Draw(Renderer2D& renderer, const Camera& camera) {
    if (!sprite) return;
    const Transform* t = transform();
    const Quaternion rotation = t->Rotation();
    const Vector3 scale = t->LossyScale();
    // The sprite's local x and y axes as they land on the floor plane.
    const Vector3 axisX = rotation * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 axisY = rotation * Vector3{0.0f, scale.y, 0.0f};
    const float lengthX = axisX.XY().Magnitude(), lengthY = axisY.XY().Magnitude();
    // Seen edge-on or scaled to nothing, the sprite has no area and its angle no meaning.
    if (lengthX < 1e-5f || lengthY < 1e-5f) return;
    // The sign of the cross product tells handedness: a half turn about the vertical axis gives
    // (-1, 0) and (0, 1), so -1, mirrored.
    const bool mirrored = axisX.x * axisY.y - axisX.y * axisY.x < 0.0f;

    const Vector2 size = sprite->Size();
    // The pivot flips with the picture, so the same point of the art stays on the position.
    Vector2 pivot = sprite->Pivot();
    if (flipX) pivot.x = 1.0f - pivot.x;
    if (flipY) pivot.y = 1.0f - pivot.y;
    const Vector3 centre = t->Position() + axisX * ((0.5f - pivot.x) * size.x) + axisY * ((0.5f - pivot.y) * size.y);

    const float k = camera.CanvasUnitsPerWorldUnit();
    const Vector2 at = camera.WorldToCanvasPoint(centre);
    const float width = size.x * lengthX * k, height = size.y * lengthY * k;
    // The angle of the up axis; a mirrored sprite is flipped first, then turned by it.
    const float degrees = std::atan2(-axisY.x, axisY.y) * 180.0f / 3.14159265f;
    // A flipX on an already mirrored transform cancels out.
    renderer.DrawSprite(*sprite, {at.x - width * 0.5f, at.y - height * 0.5f, width, height}, color, degrees,
                        flipX != mirrored, flipY);
}

}  // namespace engine
