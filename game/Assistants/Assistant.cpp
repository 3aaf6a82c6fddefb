/*
 * Binds a walking assistant to its view model and applies that model's values to the carried
 * stack, the mover and the level label. BindViewModel has to succeed before BuildVisuals runs: it
 * sets viewModel, which the later steps dereference untested, and aiMovement, without which
 * Movement throws. Current values are applied once during set-up, later ones by the change
 * handlers. Walks are either plain or tied to an object to work with, and KeepInReach acts only on
 * the second kind.
 */
#include "game/Assistants/Assistant.h"

#include "game/Assistants/CheckedAccess.h"
#include "game/GameManager/GameManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateAssistantViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Shared/AIMovement.h"
#include "game/Shared/StackController.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/render/TextRenderer.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

// The registry lists the scene's assistants as it finds them when the scene starts.
[[maybe_unused]] static const bool kListedByTheRegistry = (GameManager::SetAssistantsLookup([] {
    // The search sits inside the lambda, so it runs when the lookup is called and not during
    // static initialization, when there is no scene to search yet.
    std::vector<engine::Handle<Assistant>> found;
    for (Assistant* assistant : engine::Engine::Current().FindObjectsOfType<Assistant>()) found.emplace_back(assistant);
    return found;
}), true);

void Assistant::VisitFields(engine::FieldVisitor& v) {
    UnlockableObject::VisitFields(v);
    v.Field("Icon", _icon);
    v.Field("stackController", stackController);
    v.Field("buffCircle", buffCircle);
    v.Field("txtLevel", txtLevel);
}

game::StackController& Assistant::StackController() const {
    return Checked(stackController, Name() + " has no carried stack");
}

// Both tests are needed because the capacity comes from the view model and the slots from the
// stack itself: with 5 slots and 5 products carried this is false even while IsFull still says no.
bool Assistant::CanCarryMore() const {
    const game::StackController& stack = StackController();
    return !stack.IsFull() && stack.CarryingProductsCount() < stack.SlotsCount();
}

AIMovement& Assistant::Movement() const { return Checked(aiMovement, Name() + " has no AIMovement"); }

void Assistant::SetDestination(engine::Vector3 destination, std::function<void()> onReachedDestinationCallback) {
    // Forgetting the object keeps KeepInReach from sending the assistant back to its former work
    // once this plain walk has ended.
    _workedWith = nullptr;
    _onReachedWork = nullptr;
    Movement().SetDestination(destination, std::move(onReachedDestinationCallback));
}

void Assistant::WalkToWorkWith(engine::Component& object, engine::Vector3 spot,
                               std::function<void()> onReachedDestinationCallback) {
    // The callback is copied here and moved only into the field below; moving it first would leave
    // the mover with a function of unspecified content.
    Movement().SetDestination(spot, onReachedDestinationCallback);
    _workedWith = &object;
    _onReachedWork = std::move(onReachedDestinationCallback);
}

void Assistant::KeepInReach(const std::function<bool(const engine::Component&)>& touches) {
    const engine::Component* object = _workedWith.Get();
    // While the assistant is still walking, touches is not called, so an object it has yet to
    // reach does not restart the walk.
    if (!object || !Movement().ReachedDestination() || touches(*object)) return;
    // Where it stands on its own footprint, or next to it where that is not walkable, is inside its reach.
    Movement().SetDestination(object->transform()->Position(), _onReachedWork);
}

void Assistant::BindViewModel() {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    const auto* found = market ? market->AssistantsViewModels().Find(Identity) : nullptr;
    if (!found || !*found) {
        // Returning here leaves viewModel null, which is what UnbindViewModel tests to know that
        // there is nothing to unsubscribe.
        FailBinding();
        return;
    }
    viewModel = *found;
    viewModel->MaxStack().ValueChanged.Subscribe(this, &Assistant::OnMaxStackValueChanged);
    viewModel->CurrentTier().ValueChanged.Subscribe(this, &Assistant::OnCurrentTierChanged);
    StackController().UpdateMaxStack(viewModel->MaxStack().Value());
    UnlockableObject::BindViewModel();
    aiMovement = GetComponent<AIMovement>();
}

void Assistant::BuildVisuals() {
    UnlockableObject::BuildVisuals();
    auto& buff = GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff();
    buff.Activated.Subscribe(this, &Assistant::OnSpeedBuffActivated);
    buff.Deactivated.Subscribe(this, &Assistant::OnSpeedBuffDeactivated);
    viewModel->MovementSpeed().ValueChanged.Subscribe(this, &Assistant::OnMovementSpeedChanged);
    ShowBuffCircle();
    // The subscription above reports later changes only, so the speed that already holds is set by
    // hand.
    Movement().SetSpeed(viewModel->MovementSpeed().Value());
    UpdateTierLabel();
    ShowTierLabel();
    CheckStackSlots();
}

void Assistant::CheckStackSlots() {
    const auto& configuration = viewModel->Configuration();
    const auto& stackTiers = configuration.UpgradeConfiguration.StackTiers;
    const int32_t largestTier =
        stackTiers && !stackTiers->empty() ? *std::max_element(stackTiers->begin(), stackTiers->end()) : 0;
    // Tiers add to the base, and the largest is searched for, so their order does not matter: a
    // base of 3 with tiers 1, 4 and 2 gives 7, which needs 8 slots. No tiers, or only negative
    // ones, leave the base alone.
    const int32_t largestStack = configuration.BaseMaxStack + std::max(largestTier, 0);
    const int32_t slots = StackController().SlotsCount();
    if (slots < largestStack + 1)
        engine::Log::Error(this, "{0} has {1} stack slots: its largest stack of {2} and the full-stack marker need {3}",
                           Name(), slots, largestStack, largestStack + 1);
}

// Relies on IsUnlocked already being true when this is called, because the label's visibility is
// read from there.
void Assistant::OnUnlocked() { ShowTierLabel(); }

// Takes back the subscriptions of BindViewModel and of BuildVisuals alike. The buff is shared
// state and not owned by the assistant, so its handlers have to be removed explicitly.
void Assistant::UnbindViewModel() {
    UnlockableObject::UnbindViewModel();
    if (!viewModel) return;  // never bound
    viewModel->MaxStack().ValueChanged.Unsubscribe(this, &Assistant::OnMaxStackValueChanged);
    viewModel->CurrentTier().ValueChanged.Unsubscribe(this, &Assistant::OnCurrentTierChanged);
    viewModel->MovementSpeed().ValueChanged.Unsubscribe(this, &Assistant::OnMovementSpeedChanged);
    auto& buff = GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff();
    buff.Activated.Unsubscribe(this, &Assistant::OnSpeedBuffActivated);
    buff.Deactivated.Unsubscribe(this, &Assistant::OnSpeedBuffDeactivated);
}

void Assistant::OnMaxStackValueChanged(const int32_t&, const int32_t& newValue) {
    StackController().UpdateMaxStack(newValue);
}

void Assistant::OnCurrentTierChanged(const int32_t&, const int32_t&) { UpdateTierLabel(); }

// Tier 0 reads as level 1.
void Assistant::UpdateTierLabel() {
    if (engine::TextRenderer* label = txtLevel.Get())
        label->text = fmt::format("Lv. {0}", viewModel->CurrentTier().Value() + 1);
}

void Assistant::OnMovementSpeedChanged(const float&, const float&) {
    Movement().SetSpeed(viewModel->MovementSpeed().Value());
}

// Only the ring changes here; a new walking speed arrives separately through
// OnMovementSpeedChanged.
void Assistant::OnSpeedBuffActivated() { ShowBuffCircle(); }

void Assistant::OnSpeedBuffDeactivated() { ShowBuffCircle(); }

void Assistant::ShowBuffCircle() {
    if (engine::GameObject* ring = buffCircle.Get())
        ring->SetActive(GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff().IsActive());
}

void Assistant::ShowTierLabel() {
    if (engine::TextRenderer* label = txtLevel.Get()) label->gameObject()->SetActive(viewModel->IsUnlocked().Value());
}

}  // namespace game
