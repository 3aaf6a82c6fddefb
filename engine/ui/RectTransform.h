#pragma once
// The rectangle of a UI element inside its parent's: anchors (fractions of the parent rect), a pivot (fraction of
// its own rect), the pivot's offset from the anchors' reference point and the size added to the anchors' span.
// The parent is the nearest ancestor with a RectTransform, or the canvas (1080x1920 units, origin bottom-left,
// y up). The object's Transform scale scales the element and its children about its pivot (popups scale in);
// the Transform's position and rotation are not used by the UI. Children draw in sibling order, so
// transform()->SetAsLastSibling() brings an element to the front.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class RectTransform final : public Component {
public:
    // Where an element sits: its rect before any scale ("layout units") and the map from layout units to canvas
    // units that the scales of the element and its parents make.
    struct Placement {
        RectF layout;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{};

        Vector2 ToCanvas(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
        Vector2 ToLayout(Vector2 canvas) const;
        RectF CanvasRect() const;
    };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    void VisitFields(FieldVisitor& v) override;

    // The rect on the canvas, after every scale.
    RectF CanvasRect() const { return ResolvePlacement().CanvasRect(); }
    // Width and height before scaling.
    Vector2 Size() const;
    // The pivot's place on the canvas; setting it moves the element and keeps its anchors and size.
    Vector2 PivotCanvasPosition() const;
    void SetPivotCanvasPosition(Vector2 canvasPoint);

    // Layout side (canvases, layout groups, scroll views).
    static Placement CanvasPlacement();
    RectF LayoutRectIn(const RectF& parentLayout) const;
    Placement PlaceIn(const Placement& parent) const;
    // The placement of the area this element is laid out in: its parent's RectTransform, or the canvas.
    Placement ParentPlacement() const;
    Placement ResolvePlacement() const;
    // Puts the unscaled rect at target (layout units of the parent rect given), keeping anchors and pivot.
    void SetLayoutRect(const RectF& target, const RectF& parentLayout);
};

}  // namespace engine
