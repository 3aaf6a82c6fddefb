#pragma once
// A popup screen of a market scene: pops in with a scale tween, closes with a vertical squash and its close
// sound, can be awaited until it is closed by any path, and closes on the back key (every open popup closes
// itself, so one press closes them all). Subclasses add their content through Awake (calling this one first)
// and the two hooks.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"

#include <memory>
#include <optional>

namespace game {

class PopupScreenView : public engine::Component {
public:
    engine::Handle<engine::Transform> frame;
    float scaleDuration = 0.2f;
    engine::Ease showEase = engine::Ease::InOutCubic;
    // None: the popup hides at once.
    std::optional<engine::Ease> hideEase = engine::Ease::OutCubic;
    engine::Handle<engine::Button> panelDismisserButton;
    engine::Handle<engine::Button> closeButton;
    std::shared_ptr<const engine::AudioClip> closePanelSound;
    float closePanelSoundVolume = 1.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    void Show();
    // Completes once the popup has been hidden by any path.
    engine::Task<void> ShowAsync();
    void Hide();

    void OnCloseButtonClicked();
    void OnPanelDismisserClicked();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void OnShowing() {}
    virtual void OnShown() {}

private:
    void FinishHide();

    std::optional<engine::TaskCompletionSource<bool>> _showCompletionSource;
};

}  // namespace game
