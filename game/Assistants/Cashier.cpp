#include "game/Assistants/Cashier.h"

#include "game/Assistants/CheckedAccess.h"
#include "game/CashRegister/CashRegisterController.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateAssistantViewModel.h"
#include "game/GameState/MarketStateViewModel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Animator.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Cashier);

void Cashier::VisitFields(engine::FieldVisitor& v) {
    UnlockableObject::VisitFields(v);
    v.Field("animator", animator);
}

void Cashier::BindViewModel() {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    const auto* found = market ? market->AssistantsViewModels().Find(Identity) : nullptr;
    if (!found || !*found) {
        FailBinding();
        return;
    }
    _viewModel = *found;
    UnlockableObject::BindViewModel();
    // Inactive ones too: the register may have switched itself off before this runs.
    _cashRegisterController = engine::Engine::Current().FindObjectOfType<CashRegisterController>(true);
}

void Cashier::BuildVisuals() {
    UnlockableObject::BuildVisuals();
    if (IsUnlocked()) StaffRegister();
}

void Cashier::OnUnlocked() { StaffRegister(); }

// Never undone: once hired, the register serves without the mascot for the rest of the scene.
void Cashier::StaffRegister() {
    Checked(_cashRegisterController, "There is no CashRegisterController in the scene").AddCashier(this);
}

}  // namespace game
