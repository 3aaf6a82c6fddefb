/*
 * Holds the stock of one ingredient as a stack of product views, each moved to the slot matching
 * its index. The generator calls SetProduct and then Initialize, which supplies the capacity; from
 * then on AddProduct wakes the generator through ProductAdded, and RemoveStock returns used units
 * to the pool. Stock and capacity changes both end in UpdateView, which keeps the count on screen
 * current.
 */
#include "game/Generators/GeneratorRequirement.h"

#include "game/Generators/Generator.h"
#include "game/GameState/MarketStateGeneratorViewModel.h"
#include "game/Products/ProductViewPool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace game {

ENGINE_REGISTER_COMPONENT(GeneratorRequirement);

void GeneratorRequirement::VisitFields(engine::FieldVisitor& v) {
    v.Field("stockText", stockText);
    v.Field("productImage", productImage);
    v.Field("generationPercentageImage", generationPercentageImage);
    v.Field("slots", slots);
    v.Field("chefDestination", chefDestination);
}

// Before Initialize the capacity is 0, so IsFull already answers true and a caller that tests it
// adds nothing.
int32_t GeneratorRequirement::MaxStock() const { return _viewModel ? _viewModel->MaxStack().Value() : 0; }

// The early return also avoids dividing by zero. Three units of four give 0.75.
float GeneratorRequirement::Completeness() const {
    if (MaxStock() <= 0) return 1.0f;
    return static_cast<float>(StockCount()) / static_cast<float>(MaxStock());
}

void GeneratorRequirement::SetProduct(std::shared_ptr<const game::ProductData> productData, game::Generator* generator) {
    _productData = std::move(productData);
    if (engine::SpriteRenderer* image = productImage.Get()) image->sprite = engine::Sprite::Load(_productData->Icon);
    _generator = generator;
}

void GeneratorRequirement::Initialize(std::shared_ptr<MarketStateGeneratorViewModel> viewModel) {
    _currentStock.clear();
    // Without this, a second Initialize would leave the tray subscribed to the model it no longer
    // uses.
    if (_viewModel) _viewModel->MaxStack().ValueChanged.Unsubscribe(this, &GeneratorRequirement::OnMaxStackChanged);
    _viewModel = std::move(viewModel);
    _viewModel->MaxStack().ValueChanged.Subscribe(this, &GeneratorRequirement::OnMaxStackChanged);
    UpdateView();
}

void GeneratorRequirement::OnMaxStackChanged(const int32_t&, const int32_t&) { UpdateView(); }

void GeneratorRequirement::UpdateView() {
    if (engine::SpriteRenderer* image = productImage.Get(); image && _productData)
        image->sprite = engine::Sprite::Load(_productData->Icon);
    if (engine::Text* text = stockText.Get()) text->text = fmt::format("{0}/{1}", StockCount(), MaxStock());
}

void GeneratorRequirement::AddProduct(ProductView* product) {
    const int32_t index = StockCount();
    ShelfSlotView* slot = index < static_cast<int32_t>(slots.size()) ? slots[index].Get() : nullptr;
    if (!slot) {
        engine::Log::Error(this, "Tray {0} has no slot {1}", Name(), index);
        return;
    }
    // The unit must be in the list before the event is raised: the generator's handler tests
    // IsEmpty at once, and would not start on the first unit otherwise.
    _currentStock.emplace_back(product);
    product->MoveTo(slot->transform(), false);
    ProductAdded.Raise();
    UpdateView();
}

void GeneratorRequirement::RemoveStock() {
    if (_currentStock.empty()) {
        engine::Log::Error(this, "Tray {0} has no product to take", Name());
        return;
    }
    ProductView* top = _currentStock.back().Get();
    _currentStock.pop_back();
    // The handle may no longer lead to a view; the unit then still counts as used, but nothing
    // goes back to the pool.
    if (top) ProductViewPool::Pool().Store(top);
    UpdateView();
}

void GeneratorRequirement::SetGenerationPercentage(float percentage) {
    if (engine::Image* fill = generationPercentageImage.Get()) fill->fillAmount = percentage;
}

// The view model is shared and can outlive the tray, so it must not keep calling a destroyed one.
void GeneratorRequirement::OnDestroy() {
    if (_viewModel) _viewModel->MaxStack().ValueChanged.Unsubscribe(this, &GeneratorRequirement::OnMaxStackChanged);
}

}  // namespace game
