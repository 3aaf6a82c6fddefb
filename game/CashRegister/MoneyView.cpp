/*
 * Runs the growth and the flight of a bill through one tween member; each first brings the running
 * one to its end, so a bill taken mid-growth flies at full size.
 */
#include "game/CashRegister/MoneyView.h"

#include "game/CashRegister/MoneyViewPool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MoneyView);

namespace {
constexpr float kFlightSeconds = 0.1f;
}

void MoneyView::CompleteRunningTween() {
    if (_currentTween.IsActive()) _currentTween.Kill(true);
}

void MoneyView::PopIn(float duration) {
    CompleteRunningTween();
    _currentTween = engine::Tweens::Scale(transform(), engine::Vector3{1.0f, 1.0f, 1.0f}, duration)
                        .SetEase(engine::Ease::OutBounce);
}

engine::Tween MoneyView::MoveTo(engine::Transform* target, bool storeOnFinish) {
    CompleteRunningTween();
    transform()->SetRotation(target->Rotation());
    // Keeping the world position starts the flight where the bill lies; moving to local zero still
    // ends on a target that moves meanwhile.
    transform()->SetParent(target, true);
    _currentTween = engine::Tweens::LocalMove(transform(), engine::Vector3{}, kFlightSeconds);
    if (storeOnFinish) {
        engine::Handle<MoneyView> self(this);
        // Bill or pool may be gone by the end.
        _currentTween.OnComplete([self] {
            if (self && MoneyViewPool::Instance()) MoneyViewPool::Instance()->Store(self.Get());
        });
    }
    return _currentTween;
}

}  // namespace game
