/*
 * Trigger callbacks keep the list of zones the mascot touches, the physics step moves it and
 * records whether it is moving, and the frame update runs the pauses down and then offers each
 * zone to the one handler that fits it. Handlers move products between the carried stack and the
 * world, or money through the player's view model, and restart the pause that gates their kind of
 * action. Awake has to succeed first, because movement and payments read the view model it
 * fetches. Both movement and interaction stop while the camera is not following the player.
 */
#include "game/Player/PlayerController.h"

#include "game/Assistants/Servant.h"
#include "game/Bin/BinView.h"
#include "game/GameState/BuffsViewModel.h"
#include "game/Cameras/CameraManager.h"
#include "game/CashRegister/CashRegisterController.h"
#include "game/CashRegister/MoneyView.h"
#include "game/FTUE/FTUEManager.h"
#include "game/GameManager/GameManager.h"
#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRepairable.h"
#include "game/Generators/GeneratorRequirement.h"
#include "game/GameState/GameStatePlayerViewModel.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/Player/JoystickController.h"
#include "game/Player/NibboltView.h"
#include "game/Products/ProductView.h"
#include "game/SFX/AlarmController.h"
#include "game/SFX/SFXManager.h"
#include "game/Shared/StackController.h"
#include "game/Shared/UnlockableHint.h"
#include "game/Shelves/Shelf.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/base/Log.h"
#include "engine/base/Vibration.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerController);

namespace {

// Does nothing when no sound manager exists, so the handlers can call it without a check of their
// own.
void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySFX(clip, volume);
}

// False also when there is no camera manager, in which case the mascot neither walks nor
// interacts.
bool CameraOnPlayer() {
    auto* camera = CameraManager::Instance();
    return camera && camera->IsFollowingPlayer();
}

}  // namespace

// The strings are the keys the visitor sees, so the spelling of "timeBetweekStepSound" is part of
// the data and has to change together with it. Two of the visited fields, vibrationCooldownSeconds
// and timeSinceLastStepSound, are also running timers, so their visited values are only starting
// points. The _currentCooldown fields are not visited and start at zero.
void PlayerController::VisitFields(engine::FieldVisitor& v) {
    MarketIdentityObject::VisitFields(v);
    v.Field("Icon", Icon);
    v.Field("cooldownToPickupProduct", cooldownToPickupProduct);
    v.Field("cooldownToDropProduct", cooldownToDropProduct);
    v.Field("cooldownToPickMoney", cooldownToPickMoney);
    v.Field("vibrationCooldownSeconds", vibrationCooldownSeconds);
    v.Field("stackController", stackController);
    v.Field("alarmController", alarmController);
    v.Field("body", body);
    v.Field("repairSound", repairSound);
    v.Field("repairSoundVolume", repairSoundVolume);
    v.Field("unlockPaySound", unlockPaySound);
    v.Field("unlockPaySoundVolume", unlockPaySoundVolume);
    v.Field("moneyPickupSound", moneyPickupSound);
    v.Field("moneyPickupSoundVolume", moneyPickupSoundVolume);
    v.Field("productPickupSound", productPickupSound);
    v.Field("productPickupSoundVolume", productPickupSoundVolume);
    v.Field("productDropSound", productDropSound);
    v.Field("dropSoundVolume", dropSoundVolume);
    v.Field("stepSound", stepSound);
    v.Field("stepSoundVolume", stepSoundVolume);
    v.Field("timeBetweekStepSound", timeBetweekStepSound);
    v.Field("timeSinceLastStepSound", timeSinceLastStepSound);
    v.Field("buffCircle", buffCircle);
    v.Field("walkSmoke", walkSmoke);
    v.Field("animator", animator);
    v.Field("nibboltView", nibboltView);
}

void PlayerController::Awake() {
    // The player's view model lives for the whole run, so a plain pointer to it never dangles. Without it (the game
    // state could not be built) none of the mascot's steps can run: the component is switched off, its look stays.
    try {
        _viewModel = &GameStateViewModel::GameStatePlayerViewModel();
    } catch (const std::exception& e) {
        engine::Log::Error(this, "The mascot has no player state and is switched off: {0}", e.what());
        SetEnabled(false);
        // Leaves _viewModel null, the stack handler unsubscribed and the instance unregistered;
        // OnDestroy tests the pointer for this case.
        return;
    }
    auto& maxStack = _viewModel->MaxStack().ValueChanged;
    // Removing the handler first keeps it from being subscribed twice if this ever runs again on
    // the same object.
    maxStack.Unsubscribe(this, &PlayerController::OnMaxStackValueChanged);
    maxStack.Subscribe(this, &PlayerController::OnMaxStackValueChanged);
    // The subscription reports later changes only, so the limit already in force is passed on by
    // hand.
    stackController->UpdateMaxStack(_viewModel->MaxStack().Value());
    RegisterInstance(this);
    // The lookup captures nothing and asks for the instance at each call, so it follows whichever
    // mascot is registered at that time and gives null when there is none.
    CameraManager::SetPlayerLookup([] {
        PlayerController* player = Instance();
        return player ? player->transform() : nullptr;
    });
    // The player's customisation lives as long as its view model, for the whole run: a view that does not own it.
    if (auto* view = nibboltView.Get()) {
        // The aliasing constructor with an empty owner gives a non-null shared_ptr without a
        // control block: copies of it count nothing and the last one deletes nothing.
        view->Initialize(std::shared_ptr<NibboltCustomizationViewModel>(std::shared_ptr<void>{},
                                                                        &_viewModel->CustomizationViewModel()));
    }
}

void PlayerController::Start() {
    // May find nothing; HandleMove then steers by the keyboard axes alone.
    _joystickController = engine::Engine::Current().FindObjectOfType<JoystickController>();
    auto& buff = GameStateViewModel::BuffsViewModel().PlayerSpeedBuff();
    buff.Activated.Subscribe(this, &PlayerController::OnPlayerSpeedBuffActivated);
    buff.Deactivated.Subscribe(this, &PlayerController::OnPlayerSpeedBuffDeactivated);
    // Tells OnDestroy that Start got this far, so that it unsubscribes only handlers that were
    // really added.
    _buffHandlersSubscribed = true;
    // The buff may already be running when the scene starts, and no Activated event would follow
    // for it.
    UpdateBuffCircle();
    if (auto* a = animator.Get()) {
        a->SetBool("IsMoving", false);
        a->SetBool("IsCarrying", false);
    }
}

void PlayerController::OnDestroy() {
    if (_viewModel) _viewModel->MaxStack().ValueChanged.Unsubscribe(this, &PlayerController::OnMaxStackValueChanged);
    if (_buffHandlersSubscribed) {
        auto& buff = GameStateViewModel::BuffsViewModel().PlayerSpeedBuff();
        buff.Activated.Unsubscribe(this, &PlayerController::OnPlayerSpeedBuffActivated);
        buff.Deactivated.Unsubscribe(this, &PlayerController::OnPlayerSpeedBuffDeactivated);
    }
}

void PlayerController::OnMaxStackValueChanged(const int32_t&, const int32_t& newValue) {
    stackController->UpdateMaxStack(newValue);
}

void PlayerController::OnPlayerSpeedBuffActivated() { UpdateBuffCircle(); }

void PlayerController::OnPlayerSpeedBuffDeactivated() { UpdateBuffCircle(); }

// Reads the buff's present state instead of taking a flag, which lets Start and both event
// handlers share it.
void PlayerController::UpdateBuffCircle() {
    if (auto* ring = buffCircle.Get()) ring->SetActive(GameStateViewModel::BuffsViewModel().PlayerSpeedBuff().IsActive());
}

void PlayerController::FixedUpdate() {
    HandleMove();
    // Polled at every physics step, so the sign follows changes to the stack and to its limit
    // without any handler having to refresh it.
    if (stackController->IsFull()) {
        stackController->ShowMax();
    } else {
        stackController->HideMax();
    }
}

void PlayerController::HandleMove() {
    auto* rigidbody = body.Get();
    if (!CameraOnPlayer()) return;
    engine::Vector2 input{};
    if (auto* joystick = _joystickController.Get()) {
        if (auto* knob = joystick->Knob.Get()) input = knob->UnclampedValue();
    }
    // Compares the squared length, so the knob counts as resting below a length of 0.00001. The
    // keyboard is read only then and never adds to the joystick.
    if (input.x * input.x + input.y * input.y < 1e-10f) {
        input = {engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical")};
    }
    engine::Vector3 direction{input.x, input.y, 0.0f};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Only the direction of the input counts: a slight push walks as fast as a full one, and the
    // diagonal (1, 1) becomes about (0.71, 0.71) instead of being 1.41 times faster. The length
    // test avoids dividing by zero.
    direction = length > 1e-5f ? engine::Vector3{direction.x / length, direction.y / length, 0.0f} : engine::Vector3{};

    const float speed = _viewModel->MovementSpeed();
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 move{direction.x * dt * speed, direction.y * dt * speed, 0.0f};
    // Through the body, so that walls and solid objects stop the move whatever the frame time.
    const engine::Vector3 target = transform()->Position() + move;
    if (rigidbody) {
        rigidbody->MovePosition({target.x, target.y});
    } else {
        transform()->SetPosition(target);
    }
    RotatePlayer(move);
    // Judged by the intended move, not by the distance covered, so walking against a wall still
    // counts as moving. A zero speed or time step counts as standing.
    _isMoving = move.x * move.x + move.y * move.y >= 1e-10f;

    if (auto* smoke = walkSmoke.Get()) {
        // The smoke's own playing state serves as the memory of the previous step, so the animator
        // is written only when walking starts or stops. Without smoke there is no such memory and
        // the flag is written at every step.
        if (!_isMoving && smoke->IsPlaying()) {
            smoke->Stop();
            if (auto* a = animator.Get()) a->SetBool("IsMoving", false);
        } else if (_isMoving && !smoke->IsPlaying()) {
            smoke->Play();
            if (auto* a = animator.Get()) a->SetBool("IsMoving", true);
        }
    } else if (auto* a = animator.Get()) {
        a->SetBool("IsMoving", _isMoving);
    }
    PlayStepSound();

    // Input from the keyboard finishes this tutorial step as well. The call repeats at each step
    // with input until JoystickFTUEDone reports true.
    if ((input.x != 0.0f || input.y != 0.0f) && !GameStateViewModel::JoystickFTUEDone()) {
        if (auto* ftue = FTUEManager::Instance()) ftue->FinishJoystickFTUE();
    }
}

void PlayerController::RotatePlayer(engine::Vector3 move) {
    // A purely vertical move keeps the last facing.
    if (move.x == 0.0f) return;
    const engine::Vector3 euler = transform()->LocalEulerAngles();
    if (move.x > 0.0f) {
        transform()->SetLocalEulerAngles({euler.x, 0.0f, euler.z});
        stackController->UnFlipMax();
    } else {
        transform()->SetLocalEulerAngles({euler.x, 180.0f, euler.z});
        stackController->FlipMax();
    }
}

void PlayerController::PlayStepSound() {
    if (!_isMoving) {
        // Standing puts the timer past the interval, so the first step of a walk sounds at once.
        // With an interval of 0.3 the timer rests at 1.3, the first moving step plays the sound
        // and resets it to 0, and the next sound comes a little over 0.3 seconds later.
        timeSinceLastStepSound = timeBetweekStepSound + 1.0f;
        return;
    }
    if (timeSinceLastStepSound > timeBetweekStepSound) {
        PlaySound(stepSound, stepSoundVolume);
        timeSinceLastStepSound = 0.0f;
    }
    timeSinceLastStepSound += engine::Time::DeltaTime();
}

void PlayerController::Update() {
    const float dt = engine::Time::DeltaTime();
    if (_currentCooldownToPickupProduct > 0.0f) _currentCooldownToPickupProduct -= dt;
    if (_currentCooldownToDropProduct > 0.0f) _currentCooldownToDropProduct -= dt;
    if (_currentCooldownToPickMoney > 0.0f) _currentCooldownToPickMoney -= dt;
    // Clamped to exactly zero, unlike the three pauses above, because the money handlers compare
    // it with == 0.0f; a value slightly below zero would silence them for good.
    if (vibrationCooldownSeconds > 0.0f) vibrationCooldownSeconds = std::max(0.0f, vibrationCooldownSeconds - dt);
    // Runs after the countdowns, so a pause that ends in this frame already allows its action.
    Interact();
}


void PlayerController::Interact() {
    if (_interactables.empty() || !CameraOnPlayer() || GameStateViewModel::FTUEUpgradesInProgress()) return;
    // A handler may change the zones (an unlock hides a marker), so walk a copy.
    const auto zones = _interactables;
    // All zones are served in one pass but share the pauses: after a drop into a tray, a shelf
    // later in the list has to wait until the drop pause has run out.
    for (const auto& zone : zones) {
        auto* interactable = dynamic_cast<IInteractable*>(zone.component.Get());
        // A handle that yields null also ends here, since dynamic_cast of a null pointer gives
        // null.
        if (!interactable || !interactable->CanInteract()) continue;
        // Each branch tests type and conditions together, and at most one runs per zone. Paying
        // needs the mascot to stand still, so walking across a marker costs nothing; it has no
        // pause and goes on every frame.
        if (auto* hint = dynamic_cast<UnlockableHint*>(interactable);
            hint && !_isMoving && _viewModel->CurrentMoney().Value() > 0 && hint->MoneyLeft() != 0) {
            HandleUnlockableBehaviourInteraction(*hint);
        } else if (auto* tray = dynamic_cast<GeneratorRequirement*>(interactable);
                   tray && !stackController->IsEmpty() && _currentCooldownToDropProduct <= 0.0f && !tray->IsFull() &&
                   stackController->ContainsProduct(tray->ProductData())) {
            HandleRequirementInteraction(*tray);
        } else if (auto* generator = dynamic_cast<Generator*>(interactable);
                   generator && _currentCooldownToPickupProduct <= 0.0f && generator->CurrentStock() != 0 &&
                   !stackController->IsFull()) {
            HandleGeneratorInteraction(*generator);
        } else if (auto* shelf = dynamic_cast<Shelf*>(interactable);
                   shelf && !stackController->IsEmpty() && _currentCooldownToDropProduct <= 0.0f && !shelf->IsFull() &&
                   stackController->ContainsProduct(shelf->ProductData)) {
            HandleShelfInteraction(*shelf);
        } else if (auto* cashRegister = dynamic_cast<CashRegisterController*>(interactable);
                   cashRegister && cashRegister->CurrentMoney() != 0 && _currentCooldownToPickMoney <= 0.0f) {
            HandleCashRegisterInteraction(*cashRegister);
        } else if (auto* bin = dynamic_cast<BinView*>(interactable);
                   bin && !stackController->IsEmpty() && _currentCooldownToDropProduct <= 0.0f) {
            HandleBinInteraction(*bin);
        } else if (auto* servant = dynamic_cast<Servant*>(interactable); servant && servant->IsSleeping()) {
            HandleServantInteraction(*servant);
        } else if (auto* repairable = dynamic_cast<GeneratorRepairable*>(interactable)) {
            // CanInteract is the only gate for repairs, so Repair is called in every frame in
            // which it holds.
            HandleRepairableInteraction(*repairable);
        }
    }
}

void PlayerController::Vibrate() const {
    engine::Vibration::Vibrate(VibrationMilliseconds, VibrationAmplitude);
}

void PlayerController::HandleUnlockableBehaviourInteraction(UnlockableHint& hint) {
    int32_t amount = 1;
    const int32_t moneyLeft = hint.MoneyLeft();
    // Large prices are paid faster: with 300 left the instalment is 10, or 4 if the player owns
    // only 4. It shrinks with the remainder, and from 30 down it is one unit per frame. The caller
    // has checked that the player has at least one unit.
    if (moneyLeft > 30) amount = std::min(moneyLeft / 30, _viewModel->CurrentMoney().Value());
    _viewModel->SubstractCurrentMoney(amount);
    hint.Pay(amount);
    // Only the buzz and the sound are limited, to about ten a second; the payment above happens
    // regardless. Money pickup uses the same timer.
    if (vibrationCooldownSeconds == 0.0f) {
        Vibrate();
        vibrationCooldownSeconds = 0.1f;
        PlaySound(unlockPaySound, unlockPaySoundVolume);
    }
}

void PlayerController::HandleRequirementInteraction(GeneratorRequirement& requirement) {
    ProductView* product = stackController->PopLastProduct(requirement.ProductData());
    // Set after the pop, which may have taken the last carried product.
    if (auto* a = animator.Get()) a->SetBool("IsCarrying", !stackController->IsEmpty());
    if (product) requirement.AddProduct(product);
    PlaySound(productDropSound, dropSoundVolume);
    Vibrate();
    _currentCooldownToDropProduct = cooldownToDropProduct;
}

void PlayerController::HandleGeneratorInteraction(Generator& generator) {
    // Set before the pick, so a generator that hands out nothing is also not asked again until the
    // pause is over.
    _currentCooldownToPickupProduct = cooldownToPickupProduct;
    ProductView* product = generator.PickProduct();
    if (!product) return;
    stackController->AddProduct(product);
    if (auto* a = animator.Get()) a->SetBool("IsCarrying", true);
    // A count of one means the stack was empty before this pickup, so the arrow appears for the
    // first product of a load and not for each one. HandleShelfInteraction hides it on delivery.
    if (GameStateViewModel::FTUEInProgress() && stackController->CarryingProductsCount() == 1) {
        if (auto* manager = GameManager::Instance()) {
            if (Shelf* shelf = manager->GetShelfForProduct(product->ProductData.get())) shelf->ShowArrowIndicator();
        }
    }
    PlaySound(productPickupSound, productPickupSoundVolume);
    Vibrate();
}

void PlayerController::HandleShelfInteraction(Shelf& shelf) {
    ProductView* product = stackController->PopLastProduct(shelf.ProductData);
    if (auto* a = animator.Get()) a->SetBool("IsCarrying", !stackController->IsEmpty());
    if (product) shelf.AddProduct(product);
    if (GameStateViewModel::FTUEInProgress()) shelf.HideArrowIndicator();
    PlaySound(productDropSound, dropSoundVolume);
    Vibrate();
    _currentCooldownToDropProduct = cooldownToDropProduct;
}

void PlayerController::HandleCashRegisterInteraction(CashRegisterController& cashRegister) {
    int32_t amount = 1;
    const int32_t registerMoney = cashRegister.CurrentMoney();
    // Takes a tenth of the pile, rounded up: 25 gives 3 and 11 gives 2, while 10 or less goes one
    // unit at a time. The takes therefore shrink as the register empties.
    if (registerMoney > 10) amount = static_cast<int32_t>(std::ceil(static_cast<float>(registerMoney) / 10.0f));
    // Credited with what the register gave, which may be less than asked and more than the bills that fly.
    const CashRegisterController::MoneyTaken taken = cashRegister.SubstractMoney(amount);
    _viewModel->AddCurrentMoney(taken.Amount);
    for (MoneyView* bill : taken.Bills) bill->MoveTo(transform(), true);
    if (vibrationCooldownSeconds == 0.0f) {
        Vibrate();
        vibrationCooldownSeconds = 0.1f;
        PlaySound(moneyPickupSound, moneyPickupSoundVolume);
    }
    _currentCooldownToPickMoney = cooldownToPickMoney;
}

void PlayerController::HandleBinInteraction(BinView& bin) {
    // Called without a product type, so whatever was stacked last goes, unlike at trays and
    // shelves, which take only their own kind.
    ProductView* product = stackController->PopLastProduct();
    if (auto* a = animator.Get()) a->SetBool("IsCarrying", !stackController->IsEmpty());
    if (product) product->MoveTo(bin.transform(), true);
    PlaySound(productDropSound, dropSoundVolume);
    Vibrate();
    _currentCooldownToDropProduct = cooldownToDropProduct;
}

void PlayerController::HandleServantInteraction(Servant& servant) {
    servant.WakeUp();
    if (auto* alarm = alarmController.Get()) alarm->DisplayAlarm();
}

void PlayerController::HandleRepairableInteraction(GeneratorRepairable& repairable) {
    repairable.Repair();
    PlaySound(repairSound, repairSoundVolume);
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Component* zone = nullptr;
    // The first interactable component stands for the whole object, so an object gives one zone at
    // most.
    for (const auto& component : other.gameObject()->Components()) {
        if (dynamic_cast<IInteractable*>(component.get())) {
            zone = component.get();
            break;
        }
    }
    if (!zone) return;
    // Both of the mascot's colliders touch a zone: it is left when the last contact ends.
    auto it = std::find_if(_interactables.begin(), _interactables.end(),
                           [zone](const Zone& z) { return z.component.Get() == zone; });
    if (it != _interactables.end()) {
        ++it->contacts;
        return;
    }
    // Appending keeps the order of entry, which is the order Interact serves the zones in.
    _interactables.push_back({zone, 1});
    // Asked only at the first contact; a register that already has a cashier keeps it.
    if (auto* cashRegister = dynamic_cast<CashRegisterController*>(zone); cashRegister && !cashRegister->HasCashier()) {
        cashRegister->AddCashier(this);
    }
}

void PlayerController::OnTriggerExit2D(engine::Collider2D& other) {
    for (auto it = _interactables.begin(); it != _interactables.end(); ++it) {
        engine::Component* zone = it->component.Get();
        // Matched by object, because the collider that ends the contact says nothing about which
        // component was stored.
        if (!zone || zone->gameObject() != other.gameObject()) continue;
        if (--it->contacts > 0) return;
        // Erasing invalidates the iterator; the zone pointer was copied out beforehand and is
        // still needed for the register, and the return ends the loop before the iterator is used
        // again.
        _interactables.erase(it);
        if (auto* cashRegister = dynamic_cast<CashRegisterController*>(zone)) cashRegister->RemoveCashier(this);
        return;
    }
}

}  // namespace game
