#pragma once
// Draws a sprite at its transform: the sprite's pivot on the position, its world size times the transform's
// scale, turned with the transform. A transform whose axes come out mirrored (a parent turned 180 degrees about
// the vertical axis, a negative scale) draws the sprite mirrored.
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tween/IAlphaTarget.h"

#include <memory>

namespace engine {

class SpriteRenderer : public WorldRenderer, public IAlphaTarget {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void VisitFields(FieldVisitor& v) override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace engine
