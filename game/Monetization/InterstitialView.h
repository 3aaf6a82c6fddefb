#pragma once
// The timed interstitial of a market scene: while forced ads are allowed, 60 seconds of play after the last ad
// closed a panel announces the next for 3 seconds with a countdown and the reward, then the interstitial is
// requested (shown when one is loaded and no other ad shows, otherwise a load is asked for) and the panel
// hides. An interstitial that was shown pays 5 money as it closes, which then fly in; one that was not pays
// nothing.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace game {

class InterstitialView final : public engine::Component {
public:
    float secondsCooldownDefault = 60.0f;
    engine::Handle<engine::GameObject> interstitialFrameBeautifier;
    engine::Handle<engine::Text> txtAdInSecs;
    engine::Handle<engine::Text> txtMoneyAmount;
    int32_t moneyAmount = 5;
    int32_t beautyPanelDuration = 3;

    void VisitFields(engine::FieldVisitor& v) override;

    // Started and forgotten. It ends at the first check that finds forced ads not allowed, or with this view.
    void PlayInterstitialRoutineAsync();
    void OnFTUEFinished();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // What a routine reads, taken when it starts.
    struct Settings {
        float cooldownSeconds;
        int32_t moneyAmount;
        int32_t panelSeconds;
    };

    // Bound to this view: once it is destroyed the routine is never resumed, so it touches nothing of the scene
    // and credits no announcement that has not reached its ad.
    engine::Task<void> RunRoutine();
    // Asks for the interstitial and credits the money in the step its ad closes. Not bound to the view: an ad
    // that closes after the scene went away still pays.
    static engine::Task<bool> PayWhenShown(int32_t amount);
    // Counts "Ad in {0} secs" down from `seconds` to 0 over as many scaled seconds; the count dies with the view.
    engine::Task<void> CountDown(int32_t seconds);

    engine::Subscription _ftueFinished;
};

}  // namespace game
