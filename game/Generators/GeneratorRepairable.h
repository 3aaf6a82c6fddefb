#pragma once
// The repair zone of a generator: touching it while the generator is broken repairs it.
#include "game/Interfaces/IInteractable.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Generator;

class GeneratorRepairable final : public engine::Component, public virtual IInteractable {
public:
    bool CanInteract() const override;
    void Repair();

protected:
    void Awake() override;

private:
    engine::Handle<Generator> _generator;
};

}  // namespace game
