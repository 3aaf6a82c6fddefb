#pragma once
// The hired cashier: it never walks or acts. Once bought it staffs the scene's cash register for the rest of the
// scene (registered at scene start when already bought, or the moment it is bought), so the register checks
// customers out without the mascot.
#include "game/Interfaces/ICashier.h"
#include "game/Shared/UnlockableObject.h"

#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class CashRegisterController;
class MarketStateAssistantViewModel;

class Cashier final : public UnlockableObject, public ICashier {
public:
    // Set in scene data for the cashier's look; the code does not drive it.
    engine::Handle<engine::Animator> animator;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void BindViewModel() override;
    void BuildVisuals() override;
    void OnUnlocked() override;

private:
    void StaffRegister();

    engine::Handle<CashRegisterController> _cashRegisterController;
    std::shared_ptr<MarketStateAssistantViewModel> _viewModel;
};

}  // namespace game
