#pragma once
// A UI tree drawn on the floor (a price marker's text and fill ring): the tree's elements are laid out in a rect
// of `size` UI units centred on the object, `unitsPerWorldUnit` of them to a world unit (times the transform's
// scale), and drawn in the world pass through the main camera, sorted with the sprites by sortingOrder. It takes
// no pointer input, and a screen canvas never draws it.
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace engine {

class WorldSpaceCanvas final : public WorldRenderer {
public:
    Vector2 size{100.0f, 100.0f};
    float unitsPerWorldUnit = 100.0f;

    void VisitFields(FieldVisitor& v) override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;

    // Where the tree's rect lands on the reference canvas through the camera.
    RectF CanvasRect(const Camera& camera) const;
    // The tree's graphics in draw order, in the tree's own units (bottom-left of its rect at 0, 0).
    const std::vector<Canvas::Item>& Items();

private:
    float CanvasScale(const Camera& camera) const;

    std::vector<Canvas::Item> _items;
    std::vector<Canvas::Hole> _holes;
};

}  // namespace engine
