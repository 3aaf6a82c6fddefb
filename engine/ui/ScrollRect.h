#pragma once
// A scroll view: dragging moves its content along the allowed axes, kept so that it covers the viewport (content
// smaller than the viewport stays at its top-left). The viewport (the scroll view's own rect when not set)
// clips what lies inside it, for drawing and for the pointer alike.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    void VisitFields(FieldVisitor& v) override;

    RectTransform* Viewport() const;

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    void KeepContentInView();

    bool _dragging = false;
    Vector2 _dragStartPointer;
    Vector2 _dragStartContent;
};

}  // namespace engine
