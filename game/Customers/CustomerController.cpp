/*
 * Carries a shopper through its trip as a state machine driven from three sides: walking
 * callbacks, trigger events and the polling in Update. Initialize resets the state and starts on
 * the list; shelf visits then advance the cursor until the list is used up and the walk to the
 * register begins. The queue's owner takes over through the IQueuedCustomer methods until Checkout
 * turns the customer to the exit, whose trigger raises Exited. The flags _allProductsPicked,
 * _queuedThisTrip and _isExiting go from false to true at most once within a trip and decide which
 * events count.
 */
#include "game/Customers/CustomerController.h"

#include "game/CashRegister/CashRegisterController.h"
#include "game/Customers/ProductGoalView.h"
#include "game/GameManager/GameManager.h"
#include "game/GameState/NibboltCustomizationViewModel.h"
#include "game/Player/NibboltView.h"
#include "game/Products/ProductView.h"
#include "game/SFX/SFXManager.h"
#include "game/Shared/AIMovement.h"
#include "game/Shared/StackController.h"
#include "game/Shelves/Shelf.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/base/Log.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"


namespace game {

ENGINE_REGISTER_COMPONENT(CustomerController);

void CustomerController::VisitFields(engine::FieldVisitor& v) {
    v.Field("productGoalView", productGoalView);
    v.Field("bubbleCashRegister", bubbleCashRegister);
    v.Field("bubbleHappy", bubbleHappy);
    v.Field("stackController", stackController);
    v.Field("bag", bag);
    v.Field("cooldownToPickProduct", cooldownToPickProduct);
    v.Field("checkoutSound", checkoutSound);
    v.Field("checkoutSoundVolume", checkoutSoundVolume);
    v.Field("animator", animator);
    v.Field("skin", skin);
    v.Field("nibboltView", nibboltView);
}

void CustomerController::Awake() { aiMovement = GetComponent<AIMovement>(); }

void CustomerController::Initialize(ShoppingList groceriesToBuy) {
    _groceriesToBuy = std::move(groceriesToBuy);
    _groceriesToBuyCursor = 0;
    bag->SetActive(false);
    bubbleCashRegister->SetActive(false);
    bubbleHappy->SetActive(false);

    stackController->Initialize();
    _allProductsPicked = false;
    _isExiting = false;
    _queuedThisTrip = false;
    // A shelf left over from the last trip would let Update take products before the customer has
    // walked anywhere.
    _currentShelf = nullptr;
    _waitingForShelf = false;
    _shelfRetryCountdown = 0.0f;
    _currentCooldownToPickProduct = 0.0f;
    _currentStackController = stackController;
    // Checkout hid the stack, so a reused customer needs it shown again.
    stackController->gameObject()->SetActive(true);
    // A reused customer does not walk or carry until its trip says so.
    SetAnimatorBool("IsMoving", false);
    SetAnimatorBool("IsCarrying", false);

    _customizationViewModel = std::make_shared<NibboltCustomizationViewModel>(std::string(), std::string());
    nibboltView->Initialize(_customizationViewModel);
    engine::Log::Info(this, "{0} - Initialized!", Name());

    if (_groceriesToBuy.empty()) {
        OnAllProductsPicked();  // nothing to take: straight to the register, checked out for 0
        return;
    }
    SelectNextGroceryToSeek();
}

void CustomerController::SelectNextGroceryToSeek() {
    // The cursor must be inside the list, or at() throws: Initialize turns away an empty list and
    // HandleShelfInteraction compares the cursor with the size before calling.
    const auto& [product, amount] = _groceriesToBuy.at(_groceriesToBuyCursor);
    _currentProductToPick = product;
    _currentProductGoal = amount;
    _currentProductPicked = 0;
    productGoalView->Initialize(_currentProductToPick, _currentProductGoal);
    productGoalView->Show();
    SeekNextGroceryShelve();
}

void CustomerController::SeekNextGroceryShelve() {
    GameManager* gameManager = GameManager::Instance();
    Shelf* shelf = gameManager ? gameManager->GetShelfForProduct(_currentProductToPick.get()) : nullptr;
    if (!shelf) {
        // No unlocked shelf sells it yet: stand, and ask again shortly; the wait is logged once.
        if (!_waitingForShelf)
            engine::Log::Info(this, "{0} - No shelf for: {1}", Name(), _currentProductToPick->Name);
        // Stays set across the retries, unlike the countdown, which has run out by the time each
        // retry gets here.
        _waitingForShelf = true;
        _shelfRetryCountdown = ShelfRetrySeconds;
        SetAnimatorBool("IsMoving", false);
        return;
    }
    _waitingForShelf = false;
    _shelfRetryCountdown = 0.0f;
    engine::Log::Info(this, "{0} - Seeking shelf: {1}", Name(), shelf->Name());
    SetAnimatorBool("IsMoving", true);
    engine::Handle<Shelf> target = shelf;
    engine::Transform* spot = shelf->GetRandomDestination();
    // The shelf becomes current on arrival, not here, so nothing is taken from it during the walk.
    // A shelf without a free spot to offer is approached at its own position.
    aiMovement->SetDestination(spot ? spot->Position() : shelf->transform()->Position(), [this, target] {
        SetAnimatorBool("IsMoving", false);
        _currentShelf = target;
        if (target) engine::Log::Info(this, "{0} - Arrived to shelf destination: {1}", Name(), target->Name());
    });
}

void CustomerController::Update() {
    // Runs down while walking too, so a long enough walk to the next shelf leaves no wait there.
    if (_currentCooldownToPickProduct > 0.0f) _currentCooldownToPickProduct -= engine::Time::DeltaTime();
    if (engine::Time::FrameCount() % FacingFrames == 0) TurnToWalkingDirection();
    if (_shelfRetryCountdown > 0.0f) {
        _shelfRetryCountdown -= engine::Time::DeltaTime();
        // The retry either arms the countdown again at 0.5 or, with a shelf found, sets it to 0,
        // which ends the asking.
        if (_shelfRetryCountdown <= 0.0f) SeekNextGroceryShelve();
    }
    if (_currentShelf) HandleShelfInteraction();
}

void CustomerController::TurnToWalkingDirection() {
    const engine::Quaternion own = transform()->Rotation();
    if (aiMovement->IsMovingRight()) {
        skin->SetLocalEulerAngles({own.x, 0.0f, own.z});
        _currentStackController->UnFlipMax();
    } else {
        skin->SetLocalEulerAngles({own.x, 180.0f, own.z});
        _currentStackController->FlipMax();
    }
}

// Takes at most one unit per call. Each unmet condition just returns and is tested again next
// frame, which is how a customer waits for stock.
void CustomerController::HandleShelfInteraction() {
    Shelf* shelf = _currentShelf.Get();
    if (_isExiting) return;
    // Compares pointers, not contents: the list must hold the same ProductData object as the
    // shelf.
    if (shelf->ProductData != _currentProductToPick) return;
    if (shelf->CurrentStock() == 0) return;
    if (_currentCooldownToPickProduct > 0.0f) return;
    // The manager must still name this very shelf for the product; stock alone is not enough.
    if (GameManager::Instance()->GetShelfForProduct(_currentProductToPick.get()) != shelf) return;

    ProductView* product = shelf->SubstractProduct();
    _currentStackController->AddProduct(product);
    engine::Log::Info(this, "{0} - product picked: {1}", Name(), product->Name());
    SetAnimatorBool("IsCarrying", true);
    // The first unit comes without a wait of its own: at 0.5 seconds, five units in stock take
    // about 2 seconds, four waits between five takes.
    _currentCooldownToPickProduct = cooldownToPickProduct;

    _currentProductPicked += 1;
    // Tested after the take, so even a goal of 0 would cost one unit. With two entries, finishing
    // the first moves the cursor to 1 and seeks again; finishing the second moves it to 2, the
    // size, and shopping ends.
    if (_currentProductPicked >= _currentProductGoal) {
        // Cleared before the next product is chosen, so the old shelf is no longer polled during
        // the walk.
        _currentShelf = nullptr;
        ++_groceriesToBuyCursor;
        if (_groceriesToBuyCursor < _groceriesToBuy.size())
            SelectNextGroceryToSeek();
        else
            OnAllProductsPicked();
    } else {
        productGoalView->SetCurrent(_currentProductPicked);
    }
}

void CustomerController::OnAllProductsPicked() {
    // Opens the way into the queue: QueueAtRegisterIfDone ignores the register until this is set.
    _allProductsPicked = true;
    engine::Log::Info(this, "{0} - all products picked", Name());
    SeekCashRegistry();
    _currentProductToPick = nullptr;
    productGoalView->Hide();
}

void CustomerController::SeekCashRegistry() {
    SetAnimatorBool("IsMoving", true);
    engine::Log::Info(this, "{0} - seeking cash registry", Name());
    engine::Transform* registerTransform = GameManager::Instance()->CashRegisterController->transform();
    // Arriving only stops the walking animation. Joining the queue depends on the register's
    // trigger zone, which may be entered before the destination is reached.
    aiMovement->SetDestination(registerTransform->Position(), [this] {
        engine::Log::Info(this, "{0} - arrived to destination", Name());
        SetAnimatorBool("IsMoving", false);
    });
    bubbleCashRegister->SetActive(true);
}

void CustomerController::OnTriggerEnter2D(engine::Collider2D& other) {
    QueueAtRegisterIfDone(other);
    // Touching the exit while still shopping has no effect; only a customer that has checked out
    // can leave.
    if (other.CompareTag("ExitPoint") && _isExiting) {
        // Emptied before the event, because the spawner's handler puts the customer back into the
        // pool.
        _currentStackController->Clear();
        Exited.Raise(this);
    }
}

// A customer already standing in the zone when it finishes shopping queues at its next step there.
void CustomerController::OnTriggerStay2D(engine::Collider2D& other) { QueueAtRegisterIfDone(other); }

// Called on entering and on staying in a zone, so it must be harmless to repeat. The queued flag
// is set through MarkQueued, not here; until that happens, a further trigger event asks to be
// queued again.
void CustomerController::QueueAtRegisterIfDone(engine::Collider2D& other) {
    if (_queuedThisTrip || _isExiting || !_allProductsPicked) return;
    auto* cashRegister = other.GetComponentInParent<CashRegisterController>();
    if (!cashRegister) return;
    engine::Log::Info(this, "{0} - Handle cash register enter", Name());
    cashRegister->AddCustomerInQueue(this);
}

// Reads stackController because the spawner asks for the slots to draw the list before Initialize
// has set _currentStackController on a new customer.
int32_t CustomerController::SlotsCount() const { return stackController->SlotsCount(); }

// Answers false before the first trip, when no stack is set yet.
bool CustomerController::HasProducts() const { return _currentStackController && _currentStackController->Any(); }

ProductView* CustomerController::PopLastProduct() { return _currentStackController->PopLastProduct(); }

void CustomerController::MoveToPositionInQueue(engine::Vector3 position) {
    engine::Log::Info(this, "{0} - move to position in queue {1}", Name(), position);
    aiMovement->SetDestination(position, [this] { SetAnimatorBool("IsMoving", false); });
    SetAnimatorBool("IsMoving", true);
}

void CustomerController::Checkout() {
    engine::Log::Info(this, "{0} - checkout", Name());
    stackController->gameObject()->SetActive(false);
    bag->SetActive(true);
    // Raised before the walk out: the spawner stops counting this customer now and may send
    // another while it is still leaving.
    CheckedOut.Raise(this);
    if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySFX(checkoutSound, checkoutSoundVolume);
    SeekExit();
}

void CustomerController::SeekExit() {
    _isExiting = true;
    engine::Log::Info(this, "{0} - seek exit", Name());
    // No arrival callback: the trip ends at the ExitPoint trigger.
    aiMovement->SetDestination(GameManager::Instance()->ExitPoint->Position(), nullptr);
    bubbleCashRegister->SetActive(false);
    bubbleHappy->SetActive(true);
    SetAnimatorBool("IsMoving", true);
}

void CustomerController::SetAnimatorBool(const char* name, bool value) {
    if (engine::Animator* bools = animator.Get()) bools->SetBool(name, value);
}

}  // namespace game
