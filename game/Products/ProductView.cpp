/*
 * Shows a product's sprite and glides the unit between holders. Each move replaces the running
 * tween, and a finished move can hand the unit back to the shared pool.
 */
#include "game/Products/ProductView.h"

#include "game/Products/ProductViewPool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ProductView);

void ProductView::VisitFields(engine::FieldVisitor& v) {
    v.Field("spriteRenderer", spriteRenderer);
    v.Field("ProductData", ProductData);
}

void ProductView::SetProductData(std::shared_ptr<const game::ProductData> productData) {
    // The argument is empty after this move, so the icon is read through the member.
    ProductData = std::move(productData);
    spriteRenderer->sprite = engine::Sprite::Load(ProductData->Icon);
}

void ProductView::MoveTo(engine::Transform* target, bool storeOnFinish) {
    _currentTween.Kill();  // its return to the pool does not run
    transform()->SetRotation(target->Rotation());
    // Parented before the tween starts, because local zero is the target's place only once the
    // target is the parent.
    transform()->SetParent(target, true);
    _currentTween = engine::Tweens::LocalMove(transform(), {0, 0, 0}, MoveSeconds);
    if (storeOnFinish) {
        // A handle, not a bare pointer: the unit may be destroyed before the tween completes.
        engine::Handle<ProductView> self = this;
        _currentTween.OnComplete([self] {
            if (ProductView* unit = self.Get()) ProductViewPool::Pool().Store(unit);
        });
    }
}

engine::Task<void> ProductView::MoveToRoutine(engine::Transform* target, bool storeOnFinish) {
    MoveTo(target, storeOnFinish);
    co_await _currentTween.AsTask();
}

}  // namespace game
