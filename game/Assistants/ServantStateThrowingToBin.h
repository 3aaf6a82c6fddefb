#pragma once
// Walks to the closest bin and throws one carried product per drop cooldown into any bin it touches.
#include "game/Assistants/AssistantState.h"

namespace game {

class Servant;

class ServantStateThrowingToBin final : public AssistantState {
public:
    ServantStateThrowingToBin(Servant& servant, float cooldownToDropProduct);

    std::string Name() const override { return "ThrowingToBin"; }
    void OnUpdate() override;
    void OnEnter() override;
    void OnExit() override {}
    void Interact(IInteractable& interactable) override;

private:
    float _currentCooldownToDropProduct = 0.0f;
    float _cooldownToDropProduct;
    Servant& _servant;
};

}  // namespace game
