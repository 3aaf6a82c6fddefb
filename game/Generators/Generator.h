#pragma once
// A generator: an unlockable machine that makes one product, one unit per production time, onto its output
// slots up to its capacity. A product with ingredients has one tray per ingredient: the generator makes a unit
// only while every tray holds one and takes one from each (one placed with fewer trays is switched off). After
// each unit a breakable generator may break; it then stops and shows a market warning until the mascot repairs
// it. Capacity, production time and break chance come from the view model. Output, trays and the broken state
// live in the scene only.
//
// States while unlocked: producing (the timer runs), waiting (output full or a tray empty), broken.
#include "game/Generators/GeneratorRequirement.h"
#include "game/Generators/GeneratorSlotView.h"
#include "game/Interfaces/IInteractableByChef.h"
#include "game/Interfaces/IInteractableByServant.h"
#include "game/Products/ProductData.h"
#include "game/Products/ProductView.h"
#include "game/Shared/UnlockableObject.h"
#include "game/Warnings/IMarketWarning.h"
#include "game/Utils/Random.h"

#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Animation;
class Animator;
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MarketStateGeneratorViewModel;

class Generator final : public UnlockableObject,
                        public IInteractableByServant,
                        public IInteractableByChef,
                        public IMarketWarning {
public:
    std::vector<engine::Handle<GeneratorRequirement>> Requirements;
    std::shared_ptr<const game::ProductData> ProductData;
    engine::Handle<engine::Transform> ServantPickupPoint;
    bool _isBreakable = false;
    engine::Handle<engine::GameObject> brokenVisuals;
    std::vector<engine::Handle<GeneratorSlotView>> slots;
    engine::Handle<engine::Animation> repairAnimation;
    engine::Handle<engine::Animator> animator;

    void VisitFields(engine::FieldVisitor& v) override;

    // The draws that decide whether a generator breaks; tests seed it.
    static Random& BreakRandom();

    int32_t CurrentStock() const { return static_cast<int32_t>(_products.size()); }
    bool StockIsFull() const;
    bool StockIsEmpty() const { return _products.empty(); }
    bool IsGenerating() const { return _isGenerating; }
    bool IsBroken() const { return _isBroken; }
    float CurrentGenerationSeconds() const { return _currentGenerationSeconds; }
    // Null when the binding failed.
    const std::shared_ptr<MarketStateGeneratorViewModel>& GeneratorViewModel() const { return _viewModel; }

    engine::Transform* transform() const override { return Component::transform(); }
    std::shared_ptr<const engine::Sprite> Icon() const override;

    // Takes the last unit made; null (with an error) when there is none.
    ProductView* PickProduct();
    void Repair();
    void TryResumeGeneration();
    void GenerateProduct();
    void TryBreak();
    void Break();
    void StopGeneration();
    void SetRequirementProducts();

    void OnMaxStackChanged(const int32_t& oldValue, const int32_t& newValue);
    void OnRequirementProductAdded();

protected:
    void BindViewModel() override;
    void UnbindViewModel() override;
    void BuildVisuals() override;
    void OnUnlocked() override;
    void Update() override;

private:
    bool AnyRequirementEmpty() const;
    void SetGenerationPercentage(float percentage);
    void SetAnimatorGenerating(bool generating);
    void SetColliderEnabled(bool enabled);
    // Trays past the product's ingredients take no part.
    void DropExtraRequirements();

    float _currentGenerationSeconds = 0.0f;
    bool _isGenerating = false;
    bool _isBroken = false;
    engine::Handle<engine::Collider2D> _collider;
    std::vector<engine::Handle<ProductView>> _products;
    std::shared_ptr<MarketStateGeneratorViewModel> _viewModel;
};

}  // namespace game
