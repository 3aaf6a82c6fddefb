#pragma once
// The assistant that restocks shelves: it picks a shelf that needs one of its products, fetches them one at a
// time from a generator, puts them on the shelf, throws what no longer fits into the closest bin and walks
// home when there is nothing to do. After its time awake (wall-clock time, counted in UTC so it also runs in
// the background) it walks home and sleeps, with a market warning, until the mascot wakes it.
//
// The chef is a servant with its own machine, states and kind of touched objects.
#include "game/Assistants/Assistant.h"
#include "game/Assistants/AssistantStateMachine.h"
#include "game/Products/ProductData.h"
#include "game/Warnings/IMarketWarning.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class TextRenderer;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class IInteractable;
class ServantStateAsleep;
class ServantStateGathering;
class ServantStateIdle;
class ServantStateStockingShelve;
class ServantStateThrowingToBin;

class Servant : public Assistant, public IMarketWarning, public engine::ITriggerListener {
public:
    // What it stocks (a chef: the ingredients it brings to the trays).
    std::vector<std::shared_ptr<const ProductData>> Products;
    float cooldownToPickupProduct = 1.0f;
    float cooldownToDropProduct = 1.0f;
    engine::Handle<engine::ParticleSystem> zZzZParticles;
    engine::Handle<engine::GameObject> bubbleSleep;
    engine::Handle<engine::GameObject> stateMachineCurrentStateObject;
    engine::Handle<engine::TextRenderer> txtStateMachineCurrentState;
    engine::Handle<engine::Animator> animator;
    // The body, turned to face the way it walks.
    engine::Handle<engine::Transform> skin;

    Servant();
    ~Servant() override;

    void VisitFields(engine::FieldVisitor& v) override;

    // While it sleeps at home: the mascot can wake it only then.
    bool CanInteract() const override { return IsSleeping(); }
    bool IsSleeping() const;
    // Whether the assistant stands in that object's zone now.
    bool Touches(const IInteractable* interactable) const;
    // The mascot's touch: it gets up one second later.
    void WakeUp();

    engine::Transform* transform() const override { return Component::transform(); }
    std::shared_ptr<const engine::Sprite> Icon() const override { return Assistant::Icon(); }

    // Its home: where it stood when created.
    engine::Vector3 InitialPosition() const { return _initialPosition; }
    bool StackHasProducts() const;
    void ShowSleepParticles();
    void RotatePlayer();
    // None while locked.
    const AssistantStateMachine* StateMachine() const { return _stateMachine.get(); }

    // Checked access for the states: a missing one is a game error.
    engine::Animator& Animator() const;
    GameManager& Registry() const;

protected:
    void BindViewModel() override;
    void BuildVisuals() override;
    void OnUnlocked() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Builds a new machine with new states, starting in Idle.
    virtual void Initialize();
    // Offers every touched object to the current state.
    virtual void Interact();
    // The object's part this kind of assistant works with, or null.
    virtual IInteractable* WorkedWith(engine::GameObject& object) const;
    // A new machine with the states both kinds share; the caller builds its own, enters Idle and registers
    // the transitions.
    void BuildSharedStates();
    // Its time awake is over its sleeping time, and it carries nothing.
    bool TimeAwakeExceeded() const;
    bool ShouldWakeUp() const;

    // Both kinds share these states.
    std::unique_ptr<AssistantStateMachine> _stateMachine;
    std::unique_ptr<ServantStateIdle> _idleState;
    std::unique_ptr<ServantStateThrowingToBin> _throwingToBinState;
    std::unique_ptr<ServantStateAsleep> _asleepState;

private:
    friend class ServantStateAsleep;
    engine::Task<void> WakeUpRoutine();

    std::unique_ptr<ServantStateGathering> _gatheringState;
    std::unique_ptr<ServantStateStockingShelve> _stockingShelveState;
    engine::Vector3 _initialPosition;
    // In the order they were touched; each once.
    std::vector<engine::Handle<IInteractable>> _interactables;
};

}  // namespace game
