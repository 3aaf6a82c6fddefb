#pragma once
// The rewarded money button of a market scene: after the main tutorial, now and then and only while a rewarded
// video is loaded, it shows for 7 seconds with a countdown slider, offering money worth a fifth of the dearest
// object the player can buy or has bought in the unlocked markets, times the current market's rank. Pressing it
// asks for a rewarded ad (a ticket pays at once); a granted ad credits the money at once, then hides the button
// and plays the money fly-in. Every step is logged with the prefix "ButtonAdView ".
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace game {

class ButtonAdView final : public engine::Component {
public:
    // How long an appearance lasts, in unscaled seconds.
    static constexpr float AppearanceSeconds = 7.0f;

    engine::Handle<engine::Text> txt;
    float secondsCooldownAfterRewardReceived = 30.0f;
    float secondsCooldownDefault = 30.0f;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Slider> buttonSlider;
    engine::Handle<engine::Text> txtSlider;
    engine::Handle<engine::GameObject> hasTicketsObject;

    void VisitFields(engine::FieldVisitor& v) override;

    // A fifth of the highest configured unlock price among the objects (but the next-market node) that are
    // unlockable or unlocked in the unlocked markets, times the current market's rank, rounded up; 0 when no
    // object qualifies.
    static int32_t RewardAmount();
    // The fifth of the price times the rank (an integer product, taken as a float), rounded up.
    static int32_t RewardFor(int32_t highestPrice, int32_t rank);

    int32_t CurrentRewardAmount() const { return _currentRewardAmount; }
    float CurrentCooldown() const { return _currentCooldown; }
    bool ButtonShown() const;

    void OnTicketsValueChanged(int32_t newCount);
    // After the money is credited: the cooldown after a reward, the button hidden, the fly-in.
    engine::Task<void> OnRewardedVideoWatched(int32_t amount);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    engine::Task<void> OnClickAsync();
    // Asks for the ad and credits the money in the step it is granted (a ticket spent, a video watched). Not
    // bound to the view: a video that ends after the scene went away still pays.
    static engine::Task<bool> PayWhenGranted(int32_t amount);
    engine::Task<void> RunCycle();
    void TryShowButton();
    void HideButton();
    void UpdateSlider();

    int32_t _currentRewardAmount = 0;
    float _currentCooldown = 0.0f;
    float _timeLeft = 0.0f;
    // Bound to this component: destroying it ends the timer without its end steps.
    engine::Tween currentButtonTween;
    engine::Subscription _ticketsChanged;
};

}  // namespace game
