#pragma once
// The timed interstitial of a market scene: while forced ads are allowed, every 60 seconds of play a panel
// announces the ad for 3 seconds with a countdown and the reward, then the interstitial is requested (shown
// when one is loaded, otherwise a load is asked for), the panel hides, 5 money are credited, whether or not an
// ad was shown, and fly in.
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
    // Counts "Ad in {0} secs" down from `seconds` to 0 over as many scaled seconds; the count dies with the view.
    engine::Task<void> CountDown(int32_t seconds);

    engine::Subscription _ftueFinished;
};

}  // namespace game
