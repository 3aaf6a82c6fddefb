#pragma once
// Chooses the tray to fill (the "Product Assigned" condition), walks to the generator of the tray's product with
// the most stock and takes one product per pick-up cooldown, staying with that generator while it has stock.
#include "game/Assistants/AssistantState.h"

#include "engine/core/Handle.h"

namespace game {

class Chef;
class Generator;
class GeneratorRequirement;

class ChefStateGathering final : public AssistantState {
public:
    ChefStateGathering(Chef& chef, float cooldownToPickupProduct);

    std::string Name() const override { return "Gathering"; }
    void OnUpdate() override;
    void OnEnter() override;
    void OnExit() override {}
    void Interact(IInteractable& interactable) override;

    // Chooses the emptiest tray of the chef's products that is not full and whose product a generator has or
    // makes. Without a candidate the targets keep their values.
    bool TryToAssignTargetProduct();
    bool ShouldDropToShelve() const;
    void MoveToPickupPoint();

    // The target tray; a missing one is a game error.
    GeneratorRequirement& TargetRequirement() const;

    engine::Handle<GeneratorRequirement> TargetGeneratorRequirement;
    // Cleared on every entry; kept while no generator is found.
    engine::Handle<Generator> TargetGenerator;

private:
    float _currentCooldownToPickupProduct = 0.0f;
    float _cooldownToPickupProduct;
    Chef& _chef;
};

}  // namespace game
