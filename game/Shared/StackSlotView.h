#pragma once
// One position of a carried stack, with the full-stack marker that shows in it while the stack is full.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class StackSlotView final : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> txtMax;

    void VisitFields(engine::FieldVisitor& v) override;

    void SetMax(bool max);
    bool IsMax() const { return _isMax; }
    // The carrier turned to face left mirrors everything on it; the marker is mirrored back to stay readable.
    void FlipMax();
    void UnFlipMax();

protected:
    void Start() override;

private:
    bool _isMax = false;
};

}  // namespace game
