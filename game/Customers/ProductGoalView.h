#pragma once
// A customer's wish bubble: the product it looks for and how many of it it has, as "2/5".
#include "game/Products/ProductData.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

class ProductGoalView final : public engine::Component {
public:
    void Initialize(std::shared_ptr<const ProductData> productData, int32_t goal);
    void Show();
    void Hide();
    void SetCurrent(int32_t current);

    void VisitFields(engine::FieldVisitor& v) override;

    engine::Handle<engine::SpriteRenderer> icon;
    engine::Handle<engine::TextRenderer> goalText;

private:
    void Refresh();

    std::shared_ptr<const ProductData> _productData;
    int32_t _goal = 0;
    int32_t _current = 0;
};

}  // namespace game
