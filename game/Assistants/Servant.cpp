/*
 * Runs a servant as a state machine fed by a set of touched objects. Trigger callbacks maintain
 * the set, and each Update ticks the machine, then offers the set to the current state, which
 * decides what to take or drop. Initialize has to build the machine first: BuildVisuals calls it
 * for a servant that is already unlocked, OnUnlocked for one unlocked later. Targets and cooldowns
 * live in the states; the transition conditions here read them together with the carried stack.
 */
#include "game/Assistants/Servant.h"

#include "game/Assistants/CheckedAccess.h"
#include "game/Assistants/ServantStateAsleep.h"
#include "game/Assistants/ServantStateGathering.h"
#include "game/Assistants/ServantStateIdle.h"
#include "game/Assistants/ServantStateStockingShelve.h"
#include "game/Assistants/ServantStateThrowingToBin.h"
#include "game/GameManager/GameManager.h"
#include "game/Interfaces/IInteractableByServant.h"
#include "game/GameState/MarketStateAssistantViewModel.h"
#include "game/Shared/AIMovement.h"
#include "game/Shared/StackController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider2D.h"
#include "engine/base/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/tasks/Waits.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(Servant);

namespace {
constexpr int64_t kFramesBetweenTurns = 20;
constexpr float kWakeUpSeconds = 1.0f;
}  // namespace

// Defined here, where the state types are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete its object.
Servant::Servant() = default;
Servant::~Servant() = default;

void Servant::VisitFields(engine::FieldVisitor& v) {
    Assistant::VisitFields(v);
    v.Field("Products", Products);
    v.Field("cooldownToPickupProduct", cooldownToPickupProduct);
    v.Field("cooldownToDropProduct", cooldownToDropProduct);
    v.Field("zZzZParticles", zZzZParticles);
    v.Field("bubbleSleep", bubbleSleep);
    v.Field("stateMachineCurrentStateObject", stateMachineCurrentStateObject);
    v.Field("txtStateMachineCurrentState", txtStateMachineCurrentState);
    v.Field("animator", animator);
    v.Field("skin", skin);
}

engine::Animator& Servant::Animator() const { return Checked(animator, Name() + " has no animator"); }

GameManager& Servant::Registry() const { return Checked(GameManager::Instance(), "There is no GameManager in the scene"); }

// The asleep state does not exist before Initialize, so the null test lets callers ask at any
// time.
bool Servant::IsSleeping() const { return IsUnlocked() && _asleepState && _asleepState->IsSleeping; }

bool Servant::StackHasProducts() const { return !StackController().IsEmpty(); }

void Servant::BindViewModel() {
    Assistant::BindViewModel();
    _initialPosition = transform()->Position();
}

void Servant::BuildVisuals() {
    Assistant::BuildVisuals();
    if (IsUnlocked()) Initialize();
    if (engine::GameObject* bubble = bubbleSleep.Get()) bubble->SetActive(false);
}

void Servant::OnUnlocked() {
    Assistant::OnUnlocked();
    Initialize();
}

void Servant::BuildSharedStates() {
    // The old machine goes before the states its transitions point to.
    _stateMachine = std::make_unique<AssistantStateMachine>();
    _idleState = std::make_unique<ServantStateIdle>(*this);
    _throwingToBinState = std::make_unique<ServantStateThrowingToBin>(*this, cooldownToDropProduct);
    // A new asleep state starts its awake clock at construction, so building the states again also
    // restarts the time awake.
    _asleepState = std::make_unique<ServantStateAsleep>(*this);
}

// The limit itself does not count: with a sleeping time of 300, 300.0 seconds awake is false and
// 300.5 is true. A servant still carrying something gets false however late it is, so it gets rid
// of its load before going to bed.
bool Servant::TimeAwakeExceeded() const {
    auto& viewModel = Checked(AssistantViewModel().get(), Name() + " has no view model");
    return Checked(_asleepState.get(), Name() + " has no asleep state").TimeAwake() > viewModel.SleepingTime().Value() &&
           StackController().IsEmpty();
}

bool Servant::ShouldWakeUp() const { return Checked(_asleepState.get(), Name() + " has no asleep state").ShouldWakeUp; }

void Servant::Initialize() {
    BuildSharedStates();
    _gatheringState = std::make_unique<ServantStateGathering>(*this, cooldownToPickupProduct);
    _stockingShelveState = std::make_unique<ServantStateStockingShelve>(*this, cooldownToDropProduct);
    _stateMachine->ChangeState(_idleState.get());

    // Plain pointers for the conditions to capture; the members keep ownership. They stay valid
    // because BuildSharedStates drops the old machine, and its conditions with it, before any
    // state is replaced.
    ServantStateIdle* idle = _idleState.get();
    ServantStateGathering* gathering = _gatheringState.get();
    ServantStateThrowingToBin* throwing = _throwingToBinState.get();
    ServantStateStockingShelve* stocking = _stockingShelveState.get();
    ServantStateAsleep* asleep = _asleepState.get();
    AssistantStateMachine& machine = *_stateMachine;
    auto stackIsEmpty = [this] { return StackController().IsEmpty(); };
    auto timeAwakeExceeded = [this] { return TimeAwakeExceeded(); };

    // This condition also acts: when it returns true it has already stored the shelf and product
    // that gathering works with. It is the only way into gathering, so the conditions below can
    // rely on a target having been set.
    machine.AddTranstion(idle, gathering, "Product Assigned", [gathering] { return gathering->TryToAssignTargetProduct(); });
    // This condition and the next two exclude each other: a full shelf leads to idle with an empty
    // stack and to throwing with a loaded one, while stocking needs a shelf with room.
    machine.AddTranstion(gathering, idle, "Stack is Empty and Current Shelf is full",
                         [this, gathering] { return StackController().IsEmpty() && gathering->TargetShelve().IsFull(); });
    machine.AddTranstion(gathering, throwing, "Current Shelf is full and Stack has products",
                         [this, gathering] { return gathering->TargetShelve().IsFull() && !StackController().IsEmpty(); });
    machine.AddTranstion(gathering, stocking, "Current shelf is not full and Should drop to shelf",
                         [gathering] { return !gathering->TargetShelve().IsFull() && gathering->ShouldDropToShelve(); });
    // Delivers a partial load when no more is coming. With an empty stack the servant stays in
    // gathering and waits for new stock instead.
    machine.AddTranstion(gathering, stocking, "Stack has products and Generators are empty", [this, gathering] {
        return !StackController().IsEmpty() && gathering->GeneratorsAreEmptyAndNotGeneratingMore();
    });
    machine.AddTranstion(stocking, idle, "Stack is Empty", stackIsEmpty);
    machine.AddTranstion(stocking, throwing, "Current shelf is full and Stock has products",
                         [this, stocking] { return stocking->CurrentShelveIsFull() && !StackController().IsEmpty(); });
    machine.AddTranstion(throwing, idle, "Stack is Empty", stackIsEmpty);
    // The shelf tested is the stocking state's own target, not gathering's. If stocking has never
    // had a target, the condition holds at once, and entering stocking then looks for a shelf for
    // the carried product.
    machine.AddTranstion(throwing, stocking, "Current Shelf is not full", [stocking] {
        return !stocking->CurrentTargetShelve || !stocking->CurrentShelveIsFull();
    });
    // Sleep can start only from idle and gathering; stocking and throwing first have to return to
    // idle with an empty stack.
    machine.AddTranstion(idle, asleep, "Stack is Empty and time awake exceeded", timeAwakeExceeded);
    machine.AddTranstion(gathering, asleep, "Stack is Empty and time awake exceeded", timeAwakeExceeded);
    machine.AddTranstion(asleep, idle, "Should Wake Up", [this] { return ShouldWakeUp(); });
}

void Servant::Update() {
    // A locked servant has no machine yet, and both calls below use it unchecked.
    if (!IsUnlocked() || !_stateMachine) return;
    _stateMachine->Tick();
    Interact();
    // The cast crosses from the component to its IInteractable part, the pointer type the touched
    // set holds, so that the two can be compared.
    KeepInReach([this](const engine::Component& object) { return Touches(dynamic_cast<const IInteractable*>(&object)); });
    // Facing is refreshed on frames 0, 20, 40 and so on, about three times a second at 60 frames
    // per second.
    if (engine::Time::FrameCount() % kFramesBetweenTurns == 0) RotatePlayer();
}

// Entering a zone is reported once, so the set is offered again on every update; this lets a state
// take or drop one product after another while the servant stands still.
void Servant::Interact() {
    // By index: a state's work never touches the set, but a handle may have gone with its object.
    for (size_t i = 0; i < _interactables.size(); ++i)
        if (IInteractable* touched = _interactables[i].Get()) _stateMachine->Interact(*touched);
}

IInteractable* Servant::WorkedWith(engine::GameObject& object) const {
    return object.GetComponent<IInteractableByServant>();
}

void Servant::OnTriggerEnter2D(engine::Collider2D& other) {
    IInteractable* touched = WorkedWith(*other.gameObject());
    // CanInteract is asked at the moment of entry, not again when the object is offered later.
    if (!touched || !touched->CanInteract()) return;
    // An object may enter more than once, for example through a second collider; a duplicate entry
    // would offer it twice per update.
    const auto known = std::find_if(_interactables.begin(), _interactables.end(),
                                    [touched](const engine::Handle<IInteractable>& h) { return h.Get() == touched; });
    if (known == _interactables.end()) _interactables.emplace_back(touched);
}

void Servant::OnTriggerExit2D(engine::Collider2D& other) {
    IInteractable* touched = WorkedWith(*other.gameObject());
    if (!touched) return;
    // Handles whose object is gone are cleared out along with the one being left. CanInteract is
    // not asked here, so an object that has stopped being interactable still leaves the set.
    std::erase_if(_interactables, [touched](const engine::Handle<IInteractable>& h) { return h.Get() == touched || !h; });
}

void Servant::RotatePlayer() {
    engine::Transform* body = skin.Get();
    // Without a skin nothing turns, and the carried stack keeps its side as well.
    if (!body) return;
    const engine::Quaternion own = transform()->Rotation();
    if (Movement().IsMovingRight()) {
        body->SetRotation(engine::Quaternion::Euler({own.x, 0.0f, own.z}));
        StackController().UnFlipMax();
    } else {
        body->SetRotation(engine::Quaternion::Euler({own.x, 180.0f, own.z}));
        StackController().FlipMax();
    }
}

void Servant::ShowSleepParticles() {
    if (engine::ParticleSystem* particles = zZzZParticles.Get()) particles->Play();
    if (engine::GameObject* bubble = bubbleSleep.Get()) bubble->SetActive(true);
}

void Servant::WakeUp() {
    Checked(_asleepState.get(), Name() + " has never slept").WakeUp();
    if (engine::ParticleSystem* particles = zZzZParticles.Get()) {
        // Stop only ends the emission; Clear also removes the particles still in the air.
        particles->Stop();
        particles->Clear();
    }
    if (engine::GameObject* bubble = bubbleSleep.Get()) bubble->SetActive(false);
}

engine::Task<void> Servant::WakeUpRoutine() {
    engine::Log::Info("WAKING UP");
    co_await engine::Delay(kWakeUpSeconds);
    // The member is read after the wait rather than captured before it, so a state replaced in the
    // meantime is not touched.
    if (_asleepState) _asleepState->ShouldWakeUp = true;
}

bool Servant::Touches(const IInteractable* interactable) const {
    return std::any_of(_interactables.begin(), _interactables.end(),
                       [interactable](const engine::Handle<IInteractable>& h) { return h.Get() == interactable; });
}

}  // namespace game
