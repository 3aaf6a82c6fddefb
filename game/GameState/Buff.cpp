/*
 * Runs one buff's countdown in float seconds: Activate sets the time, Tick lowers it by the frame
 * time, and Deactivate ends the buff.
 */
#include "game/GameState/Buff.h"

#include "game/GameState/RewardedAds.h"

#include "engine/time/Time.h"

#include <chrono>

namespace game {

DateTime::Duration Buff::Remaining() const {
    return std::chrono::duration_cast<DateTime::Duration>(std::chrono::duration<double>(_timeRemaining));
}

void Buff::Activate(DateTime::Duration duration) {
    _timeRemaining = static_cast<float>(std::chrono::duration<double>(duration).count());
    _isActive = true;
    Activated.Raise();
}

void Buff::Deactivate() {
    // Cleared before the event, so listeners already read the buff as inactive; it is still shown
    // until Hide.
    _isActive = false;
    Deactivated.Raise();
    Hide();
}

void Buff::Tick() {
    if (RewardedAds::IsVideoPlaying()) return;
    _timeRemaining -= engine::Time::DeltaTime();
    if (_timeRemaining <= 0.0f) Deactivate();
}

}  // namespace game
