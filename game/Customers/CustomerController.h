#pragma once
// One shopper of the market floor, reused from the spawner's pool for many trips. A trip: walk to the shelf of
// each product on the list in turn and take the wanted amount from it one every cooldownToPickProduct seconds
// (waiting for stock as long as it takes), walk to the register and queue there once, be checked out, walk to
// the exit and announce it. A product that no unlocked shelf sells yet makes it stand and ask again every
// ShelfRetrySeconds.
#include "game/Customers/ShoppingList.h"
#include "game/Interfaces/IQueuedCustomer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/events/Event.h"
#include "engine/physics/ITriggerListener.h"

#include <cstdint>
#include <memory>

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class AIMovement;
class NibboltCustomizationViewModel;
class NibboltView;
class ProductGoalView;
class ProductView;
class Shelf;
class StackController;

class CustomerController final : public engine::Component, public engine::ITriggerListener, public IQueuedCustomer {
public:
    static constexpr float ShelfRetrySeconds = 0.5f;
    static constexpr int64_t FacingFrames = 20;

    engine::Event<CustomerController*> Exited;
    engine::Event<CustomerController*> CheckedOut;

    // Starts a new trip with this list, worked through in its order.
    void Initialize(ShoppingList groceriesToBuy);

    int32_t SlotsCount() const;
    bool HasProducts() const override;
    ProductView* PopLastProduct() override;
    void MoveToPositionInQueue(engine::Vector3 position) override;
    void Checkout() override;

    // Where the trip stands, for the register and for tests.
    bool AllProductsPicked() const { return _allProductsPicked; }
    bool IsExiting() const { return _isExiting; }
    bool QueuedThisTrip() const override { return _queuedThisTrip; }
    void MarkQueued() override { _queuedThisTrip = true; }
    Shelf* CurrentShelf() const { return _currentShelf.Get(); }
    const std::shared_ptr<const ProductData>& CurrentProductToPick() const { return _currentProductToPick; }
    const std::shared_ptr<NibboltCustomizationViewModel>& CustomizationViewModel() const {
        return _customizationViewModel;
    }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    void VisitFields(engine::FieldVisitor& v) override;

    engine::Handle<ProductGoalView> productGoalView;
    engine::Handle<engine::GameObject> bubbleCashRegister;
    engine::Handle<engine::GameObject> bubbleHappy;
    engine::Handle<StackController> stackController;
    engine::Handle<engine::GameObject> bag;
    float cooldownToPickProduct = 0.5f;
    std::shared_ptr<const engine::AudioClip> checkoutSound;
    float checkoutSoundVolume = 1.0f;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Transform> skin;
    engine::Handle<NibboltView> nibboltView;

protected:
    void Awake() override;
    void Update() override;

private:
    void SelectNextGroceryToSeek();
    void SeekNextGroceryShelve();
    void HandleShelfInteraction();
    void OnAllProductsPicked();
    void SeekCashRegistry();
    void SeekExit();
    void QueueAtRegisterIfDone(engine::Collider2D& other);
    void TurnToWalkingDirection();
    void SetAnimatorBool(const char* name, bool value);

    engine::Handle<AIMovement> aiMovement;
    ShoppingList _groceriesToBuy;
    size_t _groceriesToBuyCursor = 0;
    float _currentCooldownToPickProduct = 0.0f;
    std::shared_ptr<const ProductData> _currentProductToPick;
    int32_t _currentProductGoal = 0;
    int32_t _currentProductPicked = 0;
    engine::Handle<StackController> _currentStackController;
    bool _allProductsPicked = false;
    bool _isExiting = false;
    bool _queuedThisTrip = false;
    // Counting down while no unlocked shelf sells the wanted product; 0 when not waiting for one.
    float _shelfRetryCountdown = 0.0f;
    bool _waitingForShelf = false;
    engine::Handle<Shelf> _currentShelf;
    // Kept so the look's subscriptions stay on a live view model until the next trip replaces it.
    std::shared_ptr<NibboltCustomizationViewModel> _customizationViewModel;
};

}  // namespace game
