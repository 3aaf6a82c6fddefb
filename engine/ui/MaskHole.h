#pragma once
// A see-through hole cut into an overlay graphic (the tutorial's dark layer) while the hole's object is active:
// the overlay is drawn everywhere but inside the hole. The hole is its own rect, or its fit target's rect when
// one is set, so it can follow the control it shows.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class Graphic;
class RectTransform;

class MaskHole final : public Component {
public:
    Handle<Graphic> overlay;
    Handle<RectTransform> fitTarget;

    void VisitFields(FieldVisitor& v) override;

    // Canvas units.
    RectF HoleRect() const;
};

}  // namespace engine
