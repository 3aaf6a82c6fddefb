#pragma once
// Sits on an overlay and lets the pointer through it only inside the hole it targets; everywhere else the
// overlay takes the touch. With no target, or a target that is not shown, the overlay takes every touch.
#include "engine/core/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class MaskHole;

class TouchFilter final : public Component, public ICanvasRaycastFilter {
public:
    void VisitFields(FieldVisitor& v) override;

    MaskHole* Target() const { return _target.Get(); }
    void SetTarget(MaskHole* hole) { _target = hole; }

    bool IsRaycastLocationValid(Vector2 canvasPoint) const override;

private:
    Handle<MaskHole> _target;
};

}  // namespace engine
