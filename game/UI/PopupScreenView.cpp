/*
 * Runs the life cycle of a popup: activate, grow the frame, squash it, deactivate. The close
 * button, the dismisser and the back key lead to Hide, which ends in FinishHide either directly or
 * when the squash completes. FinishHide also completes the task that ShowAsync waits on. The
 * dismisser is a separate object, so it is switched on and off alongside the popup.
 */
#include "game/UI/PopupScreenView.h"

#include "game/SFX/SFXManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/events/SceneEvent.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PopupScreenView);
ENGINE_REGISTER_METHOD(PopupScreenView, Show);
ENGINE_REGISTER_METHOD(PopupScreenView, Hide);

void PopupScreenView::VisitFields(engine::FieldVisitor& v) {
    v.Field("frame", frame);
    v.Field("scaleDuration", scaleDuration);
    v.Field("showEase", showEase);
    v.Field("hideEase", hideEase);
    v.Field("panelDismisserButton", panelDismisserButton);
    v.Field("closeButton", closeButton);
    v.Field("closePanelSound", closePanelSound);
    v.Field("closePanelSoundVolume", closePanelSoundVolume);
}

void PopupScreenView::Awake() {
    if (auto* dismisser = panelDismisserButton.Get())
        dismisser->onClick.AddListener(this, &PopupScreenView::OnPanelDismisserClicked);
    if (auto* close = closeButton.Get()) close->onClick.AddListener(this, &PopupScreenView::OnCloseButtonClicked);
}

void PopupScreenView::Start() {
    // Brings the dismisser in line with the popup's state at start; without this it could stay on
    // while the popup is inactive.
    if (auto* dismisser = panelDismisserButton.Get())
        dismisser->gameObject()->SetActive(gameObject()->ActiveInHierarchy());
}

void PopupScreenView::Update() {
    if (engine::Input::BackPressedThisFrame()) Hide();
}

void PopupScreenView::OnDestroy() {
    if (auto* dismisser = panelDismisserButton.Get())
        dismisser->onClick.RemoveListener(this, &PopupScreenView::OnPanelDismisserClicked);
    if (auto* close = closeButton.Get()) close->onClick.RemoveListener(this, &PopupScreenView::OnCloseButtonClicked);
}

void PopupScreenView::Show() {
    // Runs before activation, so a subclass can prepare its content before the popup appears.
    OnShowing();
    gameObject()->SetActive(true);
    engine::Transform* panel = frame.Get();
    // A hide still squashing the panel would deactivate it under the new show: it is dropped, not completed.
    engine::Tweens::KillTweensOf(panel);
    // A finished squash leaves the y scale at 0 and a dropped one leaves it partway, so each show
    // starts again from zero.
    panel->SetLocalScale(engine::Vector3::Zero());
    // OnShown waits for the end of the pop-in; a show whose tween is dropped by another Show does
    // not reach it.
    engine::Tweens::Scale(panel, engine::Vector3::One(), scaleDuration).SetEase(showEase).OnComplete([this] {
        OnShown();
    });
    if (auto* dismisser = panelDismisserButton.Get()) dismisser->gameObject()->SetActive(true);
}

engine::Task<void> PopupScreenView::ShowAsync() {
    // The caller of a replaced wait learns that its popup was not closed for it.
    if (_showCompletionSource) _showCompletionSource->SetResult(false);
    _showCompletionSource.emplace();
    // Taken before Show and held locally, so a later ShowAsync that replaces the source leaves
    // this call waiting on its own task.
    engine::Task<bool> closed = _showCompletionSource->GetTask();
    Show();
    co_await closed;
}

void PopupScreenView::Hide() {
    // Played before the ease is checked, so an immediate hide has the sound too.
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySFX(closePanelSound, closePanelSoundVolume);
    engine::Transform* panel = frame.Get();
    if (!hideEase) {
        FinishHide();
        return;
    }
    // Only the y scale shrinks, and the object stays active until the tween completes, since
    // deactivating it now would cut off the squash.
    engine::Tweens::ScaleY(panel, 0.0f, scaleDuration).SetEase(*hideEase).OnComplete([this] { FinishHide(); });
}

void PopupScreenView::FinishHide() {
    // A show that came in meanwhile killed the squash; the one that completes first ends the popup.
    gameObject()->SetActive(false);
    if (auto* dismisser = panelDismisserButton.Get()) dismisser->gameObject()->SetActive(false);
    if (_showCompletionSource) _showCompletionSource->SetResult(true);
}

void PopupScreenView::OnCloseButtonClicked() { Hide(); }

void PopupScreenView::OnPanelDismisserClicked() { Hide(); }

}  // namespace game
