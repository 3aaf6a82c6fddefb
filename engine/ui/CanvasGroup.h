#pragma once
// Alpha, interactability and raycast blocking for a whole subtree: its alpha multiplies into every graphic
// below; when not interactable the selectables below ignore the pointer; when not blocking raycasts nothing
// below can be hit, so the pointer reaches what lies under the subtree.
#include "engine/core/Component.h"
#include "engine/tween/IAlphaTarget.h"

namespace engine {

class CanvasGroup final : public Component, public IAlphaTarget {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void VisitFields(FieldVisitor& v) override;

    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
};

}  // namespace engine
