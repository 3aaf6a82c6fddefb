#pragma once
// A short timed bonus taken by watching a rewarded ad. Offered (shown), then running (active) until its time is
// up; kept in memory only. The kind is the buff's identity, and its class name is what analytics reports.
#include "game/Utils/DateTime.h"
#include "game/Utils/ObservableVariable.h"

#include "engine/events/Event.h"

#include <string>

namespace game {

class Buff {
public:
    virtual ~Buff() = default;
    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;

    engine::Event<> Activated;
    engine::Event<> Deactivated;
    // Offered or running: its button is visible.
    ObservableVariable<bool> IsShown{false};

    bool IsActive() const { return _isActive; }
    // Seconds left while active.
    float TimeRemaining() const { return _timeRemaining; }
    DateTime::Duration Remaining() const;
    // The kind's class name ("DoubleMoneyBuff").
    const std::string& Name() const { return _name; }

    void Show() { IsShown.SetValue(true); }
    void Hide() { IsShown.SetValue(false); }
    // Restarts the time of a running buff and raises Activated again; the shown flag stays as it is.
    void Activate(DateTime::Duration duration);
    void Deactivate();
    // One frame of the countdown; paused while a rewarded video plays.
    void Tick();

protected:
    explicit Buff(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
    bool _isActive = false;
    float _timeRemaining = 0.0f;
};

}  // namespace game
