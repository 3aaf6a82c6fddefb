/*
 * Ties one floor object to the view model found under its Identity and lets that view model's
 * value changes drive what the player sees. Payments go to the view model, and the visual unlock
 * runs only once IsUnlocked reports true, through OnIsUnlockedValueChanged. BindViewModel has to
 * come before BuildVisuals, which throws without a view model, and UnbindViewModel takes back the
 * two subscriptions. BuildVisuals sets the starting look without animation, while the pop-in and
 * the camera visit answer changes.
 */
#include "game/Shared/UnlockableObject.h"

#include "game/Cameras/CameraManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/SFX/SFXManager.h"
#include "game/Shared/UnlockableHint.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"

#include "engine/core/FieldVisitor.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tasks/Invoke.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kPopInSeconds = 0.5f;
constexpr float kOffScreenFocusDelay = 0.5f;
constexpr float kFocusSeconds = 1.5f;
constexpr float kFocusZoom = 13.0f;

// Left and bottom edges inside, right and top edges outside.
bool InsideSafeArea(engine::Vector3 screenPoint) {
    const engine::RectF area = engine::Screen::SafeArea();
    // With an area that starts at x = 0 and is 1080 wide, x = 0 is inside and x = 1080 is outside.
    return screenPoint.x >= area.x && screenPoint.x < area.x + area.width && screenPoint.y >= area.y &&
           screenPoint.y < area.y + area.height;
}

}  // namespace

void UnlockableObject::VisitFields(engine::FieldVisitor& v) {
    MarketIdentityObject::VisitFields(v);
    v.Field("Unlocked", Unlocked);
    v.Field("visuals", visuals);
    v.Field("navigationObstacle", navigationObstacle);
    v.Field("unlockableHint", unlockableHint);
    v.Field("arrowIndicator", arrowIndicator);
    v.Field("unlockSound", unlockSound);
    v.Field("unlockSoundVolume", unlockSoundVolume);
}

// Also false while nothing is bound, so callers such as CanInteract need no null test of their
// own.
bool UnlockableObject::IsUnlocked() const { return _viewModel && _viewModel->IsUnlocked().Value(); }

bool UnlockableObject::IsUnlockable() const { return _viewModel && _viewModel->IsUnlockable().Value(); }

void UnlockableObject::BindViewModel() {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    // Three misses end the same way: no current market, no entry for Identity, and an entry that
    // holds a null pointer.
    const auto* found = market ? market->UnlockableObjectsViewModels().Find(Identity) : nullptr;
    if (!found || !*found) {
        FailBinding();
        return;
    }
    _viewModel = *found;
    // UnbindViewModel passes the same object and method pairs again, so a handler added here needs
    // its counterpart there.
    _viewModel->IsUnlocked().ValueChanged.Subscribe(this, &UnlockableObject::OnIsUnlockedValueChanged);
    _viewModel->IsUnlockable().ValueChanged.Subscribe(this, &UnlockableObject::OnIsUnlockableValueChanged);
}

void UnlockableObject::FailBinding() {
    engine::Log::Error(this, "Unlockable object with identity {0} not found in the current market",
                       EnumToString(Identity));
    gameObject()->SetActive(false);
}

void UnlockableObject::UnbindViewModel() {
    if (!_viewModel) return;  // never bound
    _viewModel->IsUnlocked().ValueChanged.Unsubscribe(this, &UnlockableObject::OnIsUnlockedValueChanged);
    _viewModel->IsUnlockable().ValueChanged.Unsubscribe(this, &UnlockableObject::OnIsUnlockableValueChanged);
}

void UnlockableObject::BuildVisuals() {
    if (!_viewModel)
        throw NullReferenceError(Name() + " - its view model must be assigned before the base start step runs");
    const auto& configuration = _viewModel->Configuration();
    // Either drop is enough: 0 tickets and 5 gems show the gift, 0 and 0 do not.
    const bool showGift = configuration.AdTicketsDropAmount > 0 || configuration.GemsDropAmount > 0;
    // The marker is required, unlike the visuals, the obstacle and the arrow, which are each
    // tested before use.
    unlockableHint->Initialize(_viewModel, configuration, showGift);

    const bool unlocked = IsUnlocked();
    if (engine::Transform* shown = visuals.Get()) {
        // Zero is the start of the pop-in: Unlock switches these visuals back on and scales them
        // from here to 1.
        shown->SetLocalScale(unlocked ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
        if (!unlocked) shown->gameObject()->SetActive(false);
    }
    if (engine::NavMeshObstacle* obstacle = navigationObstacle.Get()) obstacle->SetEnabled(unlocked);

    // A buyable object with nothing left to pay (an unlock cut short before its chain went on) unlocks now.
    if (!unlocked && IsUnlockable() && _viewModel->UnlockMoneyLeft().Value() <= 0)
        _viewModel->PayToUnlock(_viewModel->UnlockMoneyLeft().Value());
}

void UnlockableObject::OnIsUnlockableValueChanged(const bool&, const bool& newValue) {
    if (!newValue) return;
    // Nothing to pay: the normal unlock path at once, so the chain behind it does not stall.
    if (const int32_t left = _viewModel->UnlockMoneyLeft().Value(); left <= 0 && !IsUnlocked()) {
        _viewModel->PayToUnlock(left);
        // Leaves out the camera visit, since there is no payment left for the player to make at
        // the marker.
        return;
    }
    MakeUnlockable();
}

void UnlockableObject::MakeUnlockable() {
    if (!gameObject()->ActiveInHierarchy()) return;  // nothing to show
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the object counts as off screen, so the visit is still scheduled,
    // after 0.5 seconds instead of 0.
    const bool onScreen = camera && InsideSafeArea(camera->WorldToScreenPoint(transform()->Position()));
    engine::Invoke(this, &UnlockableObject::FocusCamera, onScreen ? 0.0f : kOffScreenFocusDelay);
}

void UnlockableObject::FocusCamera() {
    // A missing CameraManager is thrown so that it ends in the same log line as an error from the
    // call below. Losing the camera visit does not stop the object from being bought.
    try {
        CameraManager* camera = CameraManager::Instance();
        if (!camera) throw NullReferenceError("There is no CameraManager in the scene");
        camera->AddFollowTarget(unlockableHint->transform(), kFocusSeconds, kFocusZoom);
    } catch (const std::exception& e) {
        engine::Log::Error(this, "Error focusing camera {0}", e.what());
    }
}

void UnlockableObject::OnIsUnlockedValueChanged(const bool&, const bool& newValue) {
    if (newValue) Unlock();
}

// The tween is only started here and runs on after the method returns, so OnUnlocked, the sound
// and the Unlocked event all come before the 0.5 second pop-in has ended.
void UnlockableObject::Unlock() {
    engine::Log::Info(this, "Unlocking visually");
    if (engine::Transform* shown = visuals.Get()) {
        shown->gameObject()->SetActive(true);
        // The callback gets a copy of the handle and not this component, and resolves it when the
        // tween completes. An obstacle that is gone by then is skipped.
        engine::Handle<engine::NavMeshObstacle> obstacle = navigationObstacle;
        engine::Tweens::Scale(shown, {1, 1, 1}, kPopInSeconds)
            .SetEase(engine::Ease::OutBounce)
            .OnComplete([obstacle] {
                if (engine::NavMeshObstacle* carving = obstacle.Get()) carving->SetEnabled(true);
            });
    }
    // The subclass step comes before the Unlocked event, so the event's listeners find a shelf,
    // for example, already registered.
    OnUnlocked();
    if (SFXManager* sounds = SFXManager::Instance()) sounds->PlaySFX(unlockSound, unlockSoundVolume);
    // Sets the arrow both ways: if either condition is false, an arrow that was visible is
    // switched off.
    if (engine::GameObject* arrow = arrowIndicator.Get())
        arrow->SetActive(GameStateViewModel::FTUEInProgress() &&
                         _viewModel->Configuration().ShowArrowIndicatorOnUnlockedDuringFTUE);
    Unlocked.Invoke();
}

void UnlockableObject::ShowArrowIndicator() {
    if (!_viewModel || _viewModel->ArrowIndicatorAlreadyShown()) return;
    if (engine::GameObject* arrow = arrowIndicator.Get()) arrow->SetActive(true);
    // Reached even when no arrow is assigned, because the view model and not the scene object
    // keeps track of the showing.
    _viewModel->ShowArrowIndicator();
}

void UnlockableObject::HideArrowIndicator() {
    if (engine::GameObject* arrow = arrowIndicator.Get()) arrow->SetActive(false);
}

}  // namespace game
