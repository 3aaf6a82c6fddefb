#pragma once
// The assistant that feeds generators their ingredients: it picks the emptiest tray it can fill, fetches that
// tray's product from the generator with the most stock and puts it on the emptiest tray for that product. It
// walks home, throws what it cannot deliver and sleeps and wakes as a servant does.
#include "game/Assistants/Servant.h"

#include <memory>

namespace game {

class ChefStateGathering;
class ChefStateStockingRequirement;

class Chef final : public Servant {
public:
    Chef();
    ~Chef() override;

    const ChefStateGathering* GatheringState() const { return _chefGatheringState.get(); }

protected:
    void Initialize() override;
    IInteractable* WorkedWith(engine::GameObject& object) const override;

private:
    std::unique_ptr<ChefStateGathering> _chefGatheringState;
    std::unique_ptr<ChefStateStockingRequirement> _stockingRequirementShelveState;
};

}  // namespace game
