#pragma once
// An object of the floor bought with money. It binds the view model of its identity in the current market when
// created, builds its look from it when the scene starts (hidden while locked, its price marker shown while it
// may be bought), and follows the view model's changes during play: a newly buyable object sends the camera to
// its price marker, an unlocked one pops its visuals in and runs its own unlock step.
//
// Subclasses: an override of BindViewModel takes its own kind of view model first and then runs the base (or
// FailBinding when its lookup fails); overrides of UnbindViewModel and BuildVisuals run the base first. The base's
// BuildVisuals unlocks at once a buyable object that owes nothing, so what the subclass's own unlock step needs
// is set before it (the next-market node finds its market first).
#include "game/Interfaces/IInteractable.h"
#include "game/Shared/MarketIdentityObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/events/SceneEvent.h"

#include <memory>

namespace engine {
class GameObject;
class NavMeshObstacle;
class Transform;
}  // namespace engine

namespace game {

class MarketStateUnlockableObjectViewModel;
class UnlockableHint;

class UnlockableObject : public MarketIdentityObject, public virtual IInteractable {
public:
    // Raised last in the visual unlock; listeners are wired in scene data.
    engine::SceneEvent<> Unlocked;
    engine::Handle<engine::Transform> visuals;
    engine::Handle<engine::NavMeshObstacle> navigationObstacle;
    engine::Handle<UnlockableHint> unlockableHint;
    engine::Handle<engine::GameObject> arrowIndicator;
    std::shared_ptr<const engine::AudioClip> unlockSound;
    float unlockSoundVolume = 1.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    bool IsUnlocked() const;
    bool IsUnlockable() const;
    bool CanInteract() const override { return IsUnlocked(); }

    // The visual unlock; runs when the view model unlocks.
    void Unlock();
    // Shows the tutorial arrow once in the game's life.
    void ShowArrowIndicator();
    void HideArrowIndicator();

    void OnIsUnlockedValueChanged(const bool& oldValue, const bool& newValue);
    void OnIsUnlockableValueChanged(const bool& oldValue, const bool& newValue);

    // Null when the binding failed (the object is then switched off).
    const std::shared_ptr<MarketStateUnlockableObjectViewModel>& ViewModel() const { return _viewModel; }

protected:
    void Awake() override { BindViewModel(); }
    void Start() override { BuildVisuals(); }
    void OnDestroy() override { UnbindViewModel(); }

    virtual void BindViewModel();
    virtual void UnbindViewModel();
    virtual void BuildVisuals();
    virtual void OnUnlocked() = 0;

    // Schedules the camera's visit to the price marker.
    void MakeUnlockable();
    // What a failed view-model lookup does: logs it and switches the object off for good.
    void FailBinding();

private:
    void FocusCamera();
    void BindUnlockable(std::shared_ptr<MarketStateUnlockableObjectViewModel> viewModel);

    std::shared_ptr<MarketStateUnlockableObjectViewModel> _viewModel;
};

}  // namespace game
