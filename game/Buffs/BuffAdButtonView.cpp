/*
 * Runs one buff offer from button press to countdown. Start binds the button to the buff its
 * subclass names, and the buff's events then switch the view between offer and running. A press
 * goes through the ad request, and only a granted one shows and activates the buff, whose
 * Activated event comes back here to set up the slider. Update then shows the remaining time and
 * ticks the buff each frame until it deactivates.
 */
#include "game/Buffs/BuffAdButtonView.h"

#include "game/Monetization/AdsManager.h"
#include "game/GameState/GameAnalytics.h"
#include "game/GameState/GameStatePlayerViewModel.h"
#include "game/GameState/GameStateViewModel.h"

#include "engine/core/GameObject.h"

#include <chrono>

namespace game {

void BuffAdButtonView::VisitFields(engine::FieldVisitor& v) {
    v.Field("activeContainer", activeContainer);
    v.Field("inactiveContainer", inactiveContainer);
    v.Field("hasTicketsObject", hasTicketsObject);
    v.Field("btnActivate", btnActivate);
    v.Field("slider", slider);
    v.Field("_buffDurationInMinutes", _buffDurationInMinutes);
}

// The player is fetched here because Start already reads the ticket count through it.
void BuffAdButtonView::Awake() {
    _player = &GameStateViewModel::GameStatePlayerViewModel();
    _player->CurrentAdTickets().ValueChanged.Subscribe(this, &BuffAdButtonView::OnTicketsValueChanged);
}

// Events report only changes, so after subscribing the present state is applied by hand: ticket
// marker, running or offered, and last the visibility of the whole object.
void BuffAdButtonView::Start() {
    _buff = &GetBuff();
    _buff->Activated.Subscribe(this, &BuffAdButtonView::OnBuffActivated);
    _buff->Deactivated.Subscribe(this, &BuffAdButtonView::OnBuffDeactivated);
    _buff->IsShown.ValueChanged.Subscribe(this, &BuffAdButtonView::OnIsShownValueChanged);
    btnActivate->onClick.AddListener(this, &BuffAdButtonView::OnButtonActivateClicked);
    ShowTicketsMarker(_player->CurrentAdTickets().Value());
    ShowRunning(_buff->IsActive());
    // A buff still running from the previous scene is still shown: its countdown goes on here.
    gameObject()->SetActive(_buff->IsShown.Value());
}

// The buff and the player's tickets live in the game state and outlast this button, so each
// subscription must be taken back. The pointers are still null if Awake or Start never ran, and
// the button object may already be gone.
void BuffAdButtonView::OnDestroy() {
    if (_player) _player->CurrentAdTickets().ValueChanged.Unsubscribe(this, &BuffAdButtonView::OnTicketsValueChanged);
    if (_buff) {
        _buff->Activated.Unsubscribe(this, &BuffAdButtonView::OnBuffActivated);
        _buff->Deactivated.Unsubscribe(this, &BuffAdButtonView::OnBuffDeactivated);
        _buff->IsShown.ValueChanged.Unsubscribe(this, &BuffAdButtonView::OnIsShownValueChanged);
    }
    if (auto* button = btnActivate.Get()) button->onClick.RemoveListener(this, &BuffAdButtonView::OnButtonActivateClicked);
}

void BuffAdButtonView::Update() {
    if (!_buff || !_buff->IsActive()) return;
    // The slider works in seconds, with fractions kept so that it moves smoothly. It is set before
    // the tick, since the tick may end the buff.
    slider->SetValue(static_cast<float>(std::chrono::duration<double>(_buff->Remaining()).count()));
    _buff->Tick();
}

void BuffAdButtonView::ShowTicketsMarker(int32_t tickets) { hasTicketsObject->SetActive(tickets > 0); }

void BuffAdButtonView::ShowRunning(bool running) {
    activeContainer->SetActive(running);
    inactiveContainer->SetActive(!running);
    // A press while its request waits would be a second request, which the ads answer with no.
    btnActivate->interactable = !running && !_requestPending;
}

void BuffAdButtonView::OnTicketsValueChanged(const int32_t&, const int32_t& newValue) { ShowTicketsMarker(newValue); }

// The ticket marker is refreshed before the button appears, so the offer comes up with the current
// count.
void BuffAdButtonView::OnIsShownValueChanged(const bool&, const bool& newValue) {
    ShowTicketsMarker(_player->CurrentAdTickets().Value());
    gameObject()->SetActive(newValue);
}

void BuffAdButtonView::OnButtonActivateClicked() { OnButtonActivateClickedAsync().Forget(); }

engine::Task<void> BuffAdButtonView::OnButtonActivateClickedAsync() {
    // Set before ShowRunning, which reads it to lock the button for the length of the request.
    _requestPending = true;
    ShowRunning(_buff->IsActive());
    co_await ActivateWhenGranted(*_buff, _buffDurationInMinutes);
    _requestPending = false;
    // Refused or failed: the offer stays as it was and may be pressed again.
    ShowRunning(_buff->IsActive());
}

// Static, with buff and minutes passed in, so nothing of the button is touched after the wait.
engine::Task<void> BuffAdButtonView::ActivateWhenGranted(Buff& buff, float durationInMinutes) {
    const bool granted = co_await AdsManager::ShowAdAsync();
    if (granted) OnRewardedVideoWatched(buff, durationInMinutes);
}

void BuffAdButtonView::OnRewardedVideoWatched(Buff& buff, float durationInMinutes) {
    // The offer loop may have withdrawn the offer while the video played: shown first, the running buff keeps
    // its button and with it its countdown.
    buff.Show();
    // The minutes are a float, so they are first held as fractional minutes and then cast to the
    // buff's own unit: 3.0 becomes 180 seconds, and 0.5 becomes 30.
    buff.Activate(std::chrono::duration_cast<DateTime::Duration>(
        std::chrono::duration<double, std::ratio<60>>(static_cast<double>(durationInMinutes))));
    GameAnalytics::SendEvent("buff_activate", "buff=" + buff.Name());
}

void BuffAdButtonView::OnBuffActivated() {
    ShowRunning(true);
    slider->SetMinValue(0.0f);
    // The range has to match the seconds Update writes: 3 minutes give a slider from 0 to 180.
    slider->SetMaxValue(_buffDurationInMinutes * 60.0f);
}

void BuffAdButtonView::OnBuffDeactivated() { ShowRunning(false); }

}  // namespace game
