/*
 * Each constructor installs a lambda in a static hook and each destructor sets that hook to null.
 * Two instances of one class must therefore not overlap, since the first to go would clear the
 * hook for both. Fly-ins and ads hand the caller an unfinished task and queue its source, and the
 * test later answers the oldest one first; analytics events are just stored.
 */
#pragma once
// Stand-ins for the services the state calls: fly-ins and rewarded ads that wait until the test answers them,
// and a recorder of analytics events. Each registers itself while it lives.
#include "game/Configuration/CurrencyType.h"
#include "game/Monetization/AdsManager.h"
#include "game/GameState/GameAnalytics.h"
#include "game/UI/CurrenciesParticleController.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ScriptedFlyIns {
public:
    struct Call {
        CurrencyType currency;
        int32_t amount;
        bool operator==(const Call&) const = default;
    };

    ScriptedFlyIns() {
        CurrenciesParticleController::SetFlyIn([this](CurrencyType currency, int32_t amount) {
            calls.push_back({currency, amount});
            _pending.emplace_back();
            return _pending.back().GetTask();
        });
    }
    ~ScriptedFlyIns() { CurrenciesParticleController::SetFlyIn(nullptr); }
    // The installed lambda captures this, so a copy would leave the hook pointing at the original
    // object.
    ScriptedFlyIns(const ScriptedFlyIns&) = delete;
    ScriptedFlyIns& operator=(const ScriptedFlyIns&) = delete;

    size_t Pending() const { return _pending.size(); }
    void CompleteNext() { TakeNext().SetResult(); }
    // Makes the oldest waiting task fail with a runtime_error that carries the message.
    void FailNext(const std::string& message) {
        TakeNext().SetException(std::make_exception_ptr(std::runtime_error(message)));
    }

    std::vector<Call> calls;

private:
    // Takes the source off the queue before the caller answers it, so code that resumes on the
    // answer and starts another fly-in finds the queue already up to date. Throws when nothing is
    // waiting.
    engine::TaskCompletionSource<void> TakeNext() {
        if (_pending.empty()) throw std::logic_error("no fly-in is playing");
        auto next = _pending.front();
        _pending.pop_front();
        return next;
    }

    std::deque<engine::TaskCompletionSource<void>> _pending;
};

class ScriptedAds {
public:
    ScriptedAds() {
        AdsManager::SetRewardedAdRequest([this] {
            ++requests;
            _pending.emplace_back();
            return _pending.back().GetTask();
        });
    }
    ~ScriptedAds() { AdsManager::SetRewardedAdRequest(nullptr); }
    ScriptedAds(const ScriptedAds&) = delete;
    ScriptedAds& operator=(const ScriptedAds&) = delete;

    size_t Pending() const { return _pending.size(); }
    // The answer tells the waiting code whether the ad was watched to earn the reward.
    void AnswerNext(bool watched) {
        if (_pending.empty()) throw std::logic_error("no ad is showing");
        auto next = _pending.front();
        _pending.pop_front();
        next.SetResult(watched);
    }

    // Counts the requests made so far and does not fall when one is answered, unlike Pending.
    int requests = 0;

private:
    std::deque<engine::TaskCompletionSource<bool>> _pending;
};

class AnalyticsRecorder {
public:
    struct Event {
        std::string name;
        std::string parameter;
        bool operator==(const Event&) const = default;
    };

    AnalyticsRecorder() {
        GameAnalytics::SetSender(
            [this](const std::string& name, const std::string& parameter) { events.push_back({name, parameter}); });
    }
    ~AnalyticsRecorder() { GameAnalytics::SetSender(nullptr); }
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    std::vector<Event> events;
};

}  // namespace game
