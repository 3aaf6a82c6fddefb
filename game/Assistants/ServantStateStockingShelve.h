#pragma once
// Walks to the shelf of its top product and puts one product per drop cooldown on it.
#include "game/Assistants/AssistantState.h"

#include "engine/core/Handle.h"

namespace game {

class Servant;
class Shelf;

class ServantStateStockingShelve final : public AssistantState {
public:
    ServantStateStockingShelve(Servant& servant, float cooldownToDropProduct);

    std::string Name() const override { return "Stocking Shelve"; }
    void OnUpdate() override;
    void OnEnter() override;
    void OnExit() override {}
    void Interact(IInteractable& interactable) override;

    // The shelf of the top carried product; nothing while the stack is empty.
    void SeekShelve();
    // It has a target shelf and that shelf is full.
    bool CurrentShelveIsFull() const;

    // None until it first seeks a shelf.
    engine::Handle<Shelf> CurrentTargetShelve;

private:
    float _currentCooldownToDropProduct = 0.0f;
    float _cooldownToDropProduct;
    Servant& _servant;
};

}  // namespace game
