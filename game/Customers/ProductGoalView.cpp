/*
 * Holds a product, a goal and a count, and redraws icon and text from them on every change.
 * Initialize starts a goal at 0, and SetCurrent then changes only the count, without checking it
 * against the goal.
 */
#include "game/Customers/ProductGoalView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <fmt/format.h>

namespace game {

ENGINE_REGISTER_COMPONENT(ProductGoalView);

void ProductGoalView::VisitFields(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("goalText", goalText);
}

void ProductGoalView::Initialize(std::shared_ptr<const ProductData> productData, int32_t goal) {
    _productData = std::move(productData);
    _goal = goal;
    _current = 0;
    Refresh();
}

void ProductGoalView::Show() {
    gameObject()->SetActive(true);
    Refresh();
}

void ProductGoalView::Hide() { gameObject()->SetActive(false); }

void ProductGoalView::SetCurrent(int32_t current) {
    _current = current;
    Refresh();
}

void ProductGoalView::Refresh() {
    // Without a product the icon keeps its previous sprite, but the text is still written.
    if (_productData) icon->sprite = engine::Sprite::Load(_productData->Icon);
    goalText->text = fmt::format("{}/{}", _current, _goal);
}

}  // namespace game
