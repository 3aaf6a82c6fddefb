#pragma once
// A scroll view: dragging moves its content along the allowed axes, kept so that it covers the viewport (content
// smaller than the viewport stays at its top-left). A drag let go while moving glides on and slows down
// (inertia); a new press stops it. The viewport (the scroll view's own rect when not set) clips what lies inside
// it, for drawing and for the pointer alike.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // The share of the glide's speed left after one second.
    float decelerationRate = 0.135f;

    void VisitFields(FieldVisitor& v) override;

    RectTransform* Viewport() const;

    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Moves the content back over the viewport; the shift it took, in layout units.
    Vector2 KeepContentInView();

    bool _dragging = false;
    // A drag went on during this frame (it may have begun and ended inside it).
    bool _draggedThisFrame = false;
    Vector2 _dragStartPointer;
    Vector2 _dragStartContent;
    Vector2 _velocity;  // layout units per second
    Vector2 _previousContent;
};

}  // namespace engine
