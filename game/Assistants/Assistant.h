#pragma once
// Base of the walking assistants (servants and chefs): an unlockable object that keeps its carried stack's
// capacity, its walking speed and its tier label in step with its view model, shows a ring while the
// assistants-speed buff runs, and walks through its path-finding mover.
//
// At scene start an assistant whose stack slots cannot hold its largest stack (the base plus the largest stack
// tier, and the full-stack marker above it) logs an error naming it; the stack refuses what does not fit.
#include "game/Shared/UnlockableObject.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Component;
class GameObject;
class TextRenderer;
}  // namespace engine

namespace game {

class AIMovement;
class MarketStateAssistantViewModel;
class StackController;

class Assistant : public UnlockableObject {
public:
    engine::Handle<game::StackController> stackController;
    engine::Handle<engine::GameObject> buffCircle;
    engine::Handle<engine::TextRenderer> txtLevel;

    void VisitFields(engine::FieldVisitor& v) override;

    virtual std::shared_ptr<const engine::Sprite> Icon() const { return _icon; }
    // The carried stack; a missing one is a game error.
    game::StackController& StackController() const;
    // Below its capacity and with a slot to put one more product on: what does not fit is refused.
    bool CanCarryMore() const;
    // Null when the binding failed.
    const std::shared_ptr<MarketStateAssistantViewModel>& AssistantViewModel() const { return viewModel; }
    // Walks there and calls the callback once on arrival; a later call replaces both.
    void SetDestination(engine::Vector3 destination, std::function<void()> onReachedDestinationCallback = nullptr);
    // The same, to a spot from which it works with the object (a machine's pick-up point, a shelf's or a tray's
    // spot). Others standing there can leave it out of the object's reach, on arriving or pushed off later:
    // KeepInReach then sends it on to the object itself. A later walk of either kind replaces the object.
    void WalkToWorkWith(engine::Component& object, engine::Vector3 spot,
                        std::function<void()> onReachedDestinationCallback = nullptr);
    // The mover on the object; a missing one is a game error.
    AIMovement& Movement() const;

    void OnMaxStackValueChanged(const int32_t& oldValue, const int32_t& newValue);
    void OnCurrentTierChanged(const int32_t& oldValue, const int32_t& newValue);
    void OnMovementSpeedChanged(const float& oldValue, const float& newValue);
    void OnSpeedBuffActivated();
    void OnSpeedBuffDeactivated();

protected:
    // When it stands, arrived, out of reach of what it walked to work with (touches says whether it reaches
    // the object), it walks on to the object; arriving calls the walk's callback again.
    void KeepInReach(const std::function<bool(const engine::Component&)>& touches);

    void BindViewModel() override;
    void UnbindViewModel() override;
    void BuildVisuals() override;
    void OnUnlocked() override;

private:
    void ShowBuffCircle();
    void ShowTierLabel();
    void UpdateTierLabel();
    void CheckStackSlots();

    std::shared_ptr<const engine::Sprite> _icon;
    engine::Handle<AIMovement> aiMovement;
    std::shared_ptr<MarketStateAssistantViewModel> viewModel;
    engine::Handle<engine::Component> _workedWith;
    std::function<void()> _onReachedWork;
};

}  // namespace game
