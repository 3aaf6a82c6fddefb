#pragma once
// The root of a UI tree, drawn over the world at the 1080x1920 reference size: the renderer letterboxes the
// reference canvas into the window, so the canvas scales with the window and its units stay the same.
// Canvases draw by sort order (higher on top); inside a canvas, elements draw in sibling order (later on top).
// A Canvas below another starts a tree of its own, drawn at its own sort order.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

#include <optional>
#include <vector>

namespace engine {

class Graphic;
class MaskHole;

class Canvas final : public Component {
public:
    // A graphic as this frame draws it.
    struct Item {
        Graphic* graphic;
        RectF rect;               // canvas units
        float alpha;              // the canvas groups' alpha above and on its object
        bool blocksRaycasts;      // no canvas group above it turns raycasts off
        std::optional<RectF> clip;  // the scroll viewports it is seen through
    };
    struct Hole {
        MaskHole* hole;
        RectF rect;
    };

    int sortOrder = 0;

    void VisitFields(FieldVisitor& v) override;

    static RectF ReferenceRect() { return {0.0f, 0.0f, Renderer2D::ReferenceSize().x, Renderer2D::ReferenceSize().y}; }
    // Window pixels per canvas unit.
    static float ScaleFactor();

    // Lays the tree out (layout groups, fitted sizes) and lists its graphics in draw order and its holes.
    // The lists point at live components: use them before anything in the tree changes, and rebuild to use again.
    void Rebuild();
    const std::vector<Item>& Items() const { return _items; }
    // The same walk for a tree laid out in another root rect (a canvas in the world): lists the graphics and
    // holes below root, which itself is not laid out.
    static void Collect(GameObject* root, const RectF& rootRect, std::vector<Item>& items, std::vector<Hole>& holes);
    const std::vector<Hole>& Holes() const { return _holes; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Inherited;
    struct Lists;
    static void Visit(GameObject* go, const Inherited& from, bool isRoot, Lists& out);

    std::vector<Item> _items;
    std::vector<Hole> _holes;
};

}  // namespace engine
