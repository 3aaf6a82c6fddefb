#pragma once
// The offer button of one buff on the market's display: visible while its buff is offered or running. A press
// asks for a rewarded ad (a ticket stands in for the video when the player has one); once it is granted the buff
// runs for the button's minutes. While it runs, the button shows the time left on its slider and counts the buff
// down every frame: this is the only place a buff counts down, so the countdown stands still while no market
// scene is loaded. Each kind of button names its buff.
#include "game/GameState/Buff.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <cstdint>

namespace game {

class GameStatePlayerViewModel;

class BuffAdButtonView : public engine::Component {
public:
    engine::Handle<engine::GameObject> activeContainer;
    engine::Handle<engine::GameObject> inactiveContainer;
    engine::Handle<engine::GameObject> hasTicketsObject;
    engine::Handle<engine::Button> btnActivate;
    // Seconds left, 0 to the full duration.
    engine::Handle<engine::Slider> slider;

    void VisitFields(engine::FieldVisitor& v) override;

    void OnTicketsValueChanged(const int32_t& oldValue, const int32_t& newValue);
    void OnIsShownValueChanged(const bool& oldValue, const bool& newValue);
    void OnBuffActivated();
    void OnBuffDeactivated();
    void OnButtonActivateClicked();
    engine::Task<void> OnButtonActivateClickedAsync();
    static void OnRewardedVideoWatched(Buff& buff, float durationInMinutes);

protected:
    BuffAdButtonView() = default;

    virtual Buff& GetBuff() = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Asks for the ad and runs the buff in the step it is granted (a ticket spent, a video watched). Not bound
    // to the button: a video that ends after the scene went away still runs the buff, which the next scene's
    // button then shows running. The buffs live as long as the game state.
    static engine::Task<void> ActivateWhenGranted(Buff& buff, float durationInMinutes);
    void ShowRunning(bool running);
    void ShowTicketsMarker(int32_t tickets);

    Buff* _buff = nullptr;
    float _buffDurationInMinutes = 3.0f;
    GameStatePlayerViewModel* _player = nullptr;
    bool _requestPending = false;
};

}  // namespace game
