#pragma once
// The mascot the player steers. It walks in the physics step (joystick first, the keyboard axes when the knob
// rests) on a dynamic body, so walls and solid objects stop it at any frame rate; every frame it counts down its
// action pauses and acts on the zones it stands in, in the order it entered them: paying into price markers,
// feeding trays, taking from generators, stocking shelves, taking money, throwing into bins, waking assistants
// and repairing generators. It staffs the register while it stands at it.
#include "game/Interfaces/ICashier.h"
#include "game/Shared/MarketIdentityObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace game {

class AlarmController;
class BinView;
class CashRegisterController;
class Generator;
class GeneratorRepairable;
class GeneratorRequirement;
class Servant;
class Shelf;
class UnlockableHint;
class GameStatePlayerViewModel;
class IInteractable;
class JoystickController;
class NibboltView;
class StackController;

class PlayerController final : public MarketIdentityObject,
                               public ICashier,
                               public engine::ITriggerListener,
                               public engine::Singleton<PlayerController, engine::SingletonPolicy::LatestWins> {
public:
    static constexpr int32_t VibrationMilliseconds = 100;
    static constexpr int32_t VibrationAmplitude = 50;

    std::shared_ptr<const engine::Sprite> Icon;
    float cooldownToPickupProduct = 1.0f;
    float cooldownToDropProduct = 1.0f;
    float cooldownToPickMoney = 0.1f;
    float vibrationCooldownSeconds = 0.0f;
    engine::Handle<StackController> stackController;
    engine::Handle<AlarmController> alarmController;
    engine::Handle<engine::Rigidbody2D> body;
    std::shared_ptr<const engine::AudioClip> repairSound;
    float repairSoundVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> unlockPaySound;
    float unlockPaySoundVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> moneyPickupSound;
    float moneyPickupSoundVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> productPickupSound;
    float productPickupSoundVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> productDropSound;
    float dropSoundVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> stepSound;
    float stepSoundVolume = 1.0f;
    float timeBetweekStepSound = 0.3f;
    float timeSinceLastStepSound = 0.0f;
    engine::Handle<engine::GameObject> buffCircle;
    engine::Handle<engine::ParticleSystem> walkSmoke;
    engine::Handle<engine::Animator> animator;
    engine::Handle<NibboltView> nibboltView;

    void VisitFields(engine::FieldVisitor& v) override;

    bool IsMoving() const { return _isMoving; }

    void OnMaxStackValueChanged(const int32_t& oldValue, const int32_t& newValue);
    void OnPlayerSpeedBuffActivated();
    void OnPlayerSpeedBuffDeactivated();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleMove();
    void RotatePlayer(engine::Vector3 move);
    void PlayStepSound();
    void Interact();
    void Vibrate() const;
    void UpdateBuffCircle();

    void HandleUnlockableBehaviourInteraction(UnlockableHint& hint);
    void HandleRequirementInteraction(GeneratorRequirement& requirement);
    void HandleGeneratorInteraction(Generator& generator);
    void HandleShelfInteraction(Shelf& shelf);
    void HandleCashRegisterInteraction(CashRegisterController& cashRegister);
    void HandleBinInteraction(BinView& bin);
    void HandleServantInteraction(Servant& servant);
    void HandleRepairableInteraction(GeneratorRepairable& repairable);

    // A zone the mascot stands in: the component that makes its object interactable, and how many of the
    // mascot's colliders touch it.
    struct Zone {
        engine::Handle<engine::Component> component;
        int contacts = 0;
    };

    engine::Handle<JoystickController> _joystickController;
    bool _isMoving = false;
    float _currentCooldownToPickupProduct = 0.0f;
    float _currentCooldownToDropProduct = 0.0f;
    float _currentCooldownToPickMoney = 0.0f;
    // Lives for the whole run.
    GameStatePlayerViewModel* _viewModel = nullptr;
    // In the order they were entered.
    std::vector<Zone> _interactables;
    bool _buffHandlersSubscribed = false;
};

}  // namespace game
