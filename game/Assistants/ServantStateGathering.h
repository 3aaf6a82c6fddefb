#pragma once
// Chooses the shelf to fill (the "Product Assigned" condition), walks to the closest generator of its product and
// takes one product per pick-up cooldown from any generator of that product it touches.
#include "game/Assistants/AssistantState.h"
#include "game/Products/ProductData.h"

#include "engine/core/Handle.h"

#include <memory>

namespace game {

class Generator;
class Servant;
class Shelf;

class ServantStateGathering final : public AssistantState {
public:
    ServantStateGathering(Servant& servant, float cooldownToPickupProduct);

    std::string Name() const override { return "Gathering"; }
    void OnUpdate() override;
    void OnEnter() override;
    void OnExit() override {}
    void Interact(IInteractable& interactable) override;

    // Chooses the least stocked shelf that needs a product of the servant which a generator has or makes.
    bool TryToAssignTargetProduct();
    // Its load fills the shelf exactly, or its stack is full and the load fits.
    bool ShouldDropToShelve() const;
    // No unlocked generator of the product has stock or is making one (also when there is none).
    bool GeneratorsAreEmptyAndNotGeneratingMore() const;
    void MoveToPickupPoint();

    // The target shelf; a missing one is a game error.
    Shelf& TargetShelve() const;

    engine::Handle<Shelf> CurrentTargetShelve;
    std::shared_ptr<const ProductData> CurrentTargetProduct;

private:
    engine::Handle<Generator> _currentGenerator;
    float _currentCooldownToPickupProduct = 0.0f;
    float _cooldownToPickupProduct;
    Servant& _servant;
};

}  // namespace game
