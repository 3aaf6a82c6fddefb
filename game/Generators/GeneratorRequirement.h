#pragma once
// One ingredient tray of a generator. The generator gives it its ingredient when it is created; the mascot and
// chefs put units on it, and the generator takes one from every tray for each unit it makes. A tray holds as
// many units as the generator's output.
#include "game/Interfaces/IInteractable.h"
#include "game/Interfaces/IInteractableByChef.h"
#include "game/Products/ProductData.h"
#include "game/Products/ProductView.h"
#include "game/Shelves/ShelfSlotView.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Image;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Generator;
class MarketStateGeneratorViewModel;

class GeneratorRequirement final : public engine::Component, public IInteractableByChef {
public:
    // After a unit is put on the tray; the generator listens.
    engine::Event<> ProductAdded;
    engine::Handle<engine::Text> stockText;
    engine::Handle<engine::SpriteRenderer> productImage;
    engine::Handle<engine::Image> generationPercentageImage;
    std::vector<engine::Handle<ShelfSlotView>> slots;
    engine::Handle<engine::Transform> chefDestination;

    void VisitFields(engine::FieldVisitor& v) override;

    // The ingredient it takes; none until its generator sets it.
    const std::shared_ptr<const game::ProductData>& ProductData() const { return _productData; }
    game::Generator* Generator() const { return _generator.Get(); }
    // Bottom first.
    const std::vector<engine::Handle<ProductView>>& CurrentStock() const { return _currentStock; }
    int32_t StockCount() const { return static_cast<int32_t>(_currentStock.size()); }
    int32_t MaxStock() const;
    bool IsFull() const { return StockCount() >= MaxStock(); }
    bool IsEmpty() const { return _currentStock.empty(); }
    // Units over capacity; a tray of capacity 0 counts as full.
    float Completeness() const;
    int32_t FreeSlots() const { return MaxStock() - StockCount(); }
    bool CanInteract() const override { return true; }

    // Puts a unit on the next free position; the caller has tested IsFull and the kind. A unit with no position
    // to go to is refused with an error and nothing changes.
    void AddProduct(ProductView* product);
    engine::Transform* GetChefDestination() const { return chefDestination.Get(); }

    void SetProduct(std::shared_ptr<const game::ProductData> productData, game::Generator* generator);
    void Initialize(std::shared_ptr<MarketStateGeneratorViewModel> viewModel);
    void UpdateView();
    // Consumes the top unit (back to the pool); an empty tray logs an error and changes nothing.
    void RemoveStock();
    void SetGenerationPercentage(float percentage);

    void OnMaxStackChanged(const int32_t& oldValue, const int32_t& newValue);

protected:
    void Start() override { UpdateView(); }
    void OnDestroy() override;

private:
    std::shared_ptr<const game::ProductData> _productData;
    std::vector<engine::Handle<ProductView>> _currentStock;
    std::shared_ptr<MarketStateGeneratorViewModel> _viewModel;
    engine::Handle<game::Generator> _generator;
};

}  // namespace game
