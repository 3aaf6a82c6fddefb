#pragma once
// Walks to the emptiest tray of its top product, chosen on entering, and puts one product per drop cooldown on it.
#include "game/Assistants/AssistantState.h"

#include "engine/core/Handle.h"

namespace game {

class Chef;
class GeneratorRequirement;

class ChefStateStockingRequirement final : public AssistantState {
public:
    ChefStateStockingRequirement(Chef& chef, float cooldownToDropProduct);

    std::string Name() const override { return "Stocking requirement"; }
    void OnUpdate() override;
    void OnEnter() override;
    void OnExit() override {}
    void Interact(IInteractable& interactable) override;

    void SeekRequirementShelve();
    // The target tray; a missing one is a game error.
    GeneratorRequirement& TargetRequirement() const;

    // None until it first seeks a tray.
    engine::Handle<GeneratorRequirement> TargetGeneratorRequirement;

private:
    float _currentCooldownToDropProduct = 0.0f;
    float _cooldownToDropProduct;
    Chef& _chef;
};

}  // namespace game
