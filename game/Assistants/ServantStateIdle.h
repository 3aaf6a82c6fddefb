#pragma once
// Walks home and waits there for work.
#include "game/Assistants/AssistantState.h"

namespace game {

class Servant;

class ServantStateIdle final : public AssistantState {
public:
    explicit ServantStateIdle(Servant& servant);

    std::string Name() const override { return "Idle"; }
    void OnUpdate() override {}
    void OnEnter() override;
    void OnExit() override {}
    void Interact(IInteractable&) override {}

private:
    Servant& _servant;
};

}  // namespace game
