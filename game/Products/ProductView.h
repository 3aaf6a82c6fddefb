#pragma once
// One product unit on the floor. It belongs to exactly one holder at a time (a generator's output, a tray, a
// shelf, a carried stack, a bin, the register's counter) or lies in the product pool; each hand-over glides it
// into the new holder's slot in 0.1 seconds, while it counts as the new holder's at once.
#include "game/Products/ProductData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class ProductView final : public engine::Component {
public:
    static constexpr float MoveSeconds = 0.1f;

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<const game::ProductData> ProductData;

    void VisitFields(engine::FieldVisitor& v) override;

    void SetProductData(std::shared_ptr<const game::ProductData> productData);
    // Into `target`'s place; with storeOnFinish it goes back to the pool once it is there. A new move cancels
    // the running one, its return to the pool included.
    void MoveTo(engine::Transform* target, bool storeOnFinish);
    // The same move, ending when the unit has arrived.
    engine::Task<void> MoveToRoutine(engine::Transform* target, bool storeOnFinish);
    bool IsMoving() const { return _currentTween.IsActive(); }

private:
    engine::Tween _currentTween;
};

}  // namespace game
