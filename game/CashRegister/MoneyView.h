#pragma once
// One bill of the register's pile. A bill runs at most one tween at a time (its pop-in or its flight), so a
// pile of thousands costs one tween per bill at most.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class MoneyView final : public engine::Component {
public:
    // Grows from nothing to full size, as a bill laid on the pile.
    void PopIn(float duration);
    // Completes a running tween first, then flies into target (its centre, its rotation) in 0.1 s; back to the
    // bill pool at the end when storeOnFinish. Awaiting the returned flight ends however it ends, killed too.
    engine::Tween MoveTo(engine::Transform* target, bool storeOnFinish);

    const engine::Tween& CurrentTween() const { return _currentTween; }

private:
    void CompleteRunningTween();

    engine::Tween _currentTween;
};

}  // namespace game
