#pragma once
// One market's row on the markets screen: its name, rank and completion, its income with the collect and x2
// (rewarded ad) buttons or the countdown to the next collection, the reveal of a newly bought market, travel
// (or the you-are-here mark on the market being played) and the way to the promotion dialog. Collected income
// is credited in the step it is collected; its fly-in only shows it.
#include "game/Configuration/MarketConfigurationData.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/UI/MarketProgressView.h"
#include "game/UI/MarketRankView.h"
#include "game/Utils/DateTime.h"
#include "game/Utils/ObservableVariable.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace game {

class MarketPopupRowView final : public engine::Component {
public:
    static constexpr float SecondsBeforeTravel = 2.0f;

    std::shared_ptr<const MarketConfigurationData> configuration;
    engine::Handle<MarketRankView> marketRankView;
    engine::Handle<engine::GameObject> lockedContent;
    engine::Handle<engine::GameObject> unlockedContent;
    engine::Handle<engine::Text> txtIncome;
    engine::Handle<engine::Text> txtMarketName;
    engine::Handle<engine::Text> txtTimeToCollectIncome;
    engine::Handle<engine::GameObject> notCollectableVisuals;
    engine::Handle<engine::Button> btnMarket;
    engine::Handle<engine::Button> btnCollectIncome;
    engine::Handle<engine::Button> btnReveal;
    engine::Handle<engine::Button> btnX2;
    engine::Handle<engine::Button> btnUpgrade;
    engine::Handle<engine::Slider> completionProgressSlider;
    engine::Handle<engine::Text> completionProgressText;
    std::shared_ptr<const engine::AudioClip> claimSound;
    float claimSoundVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> goSound;
    float goSoundVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> revealSound;
    float revealSoundVolume = 1.0f;
    engine::Handle<engine::GameObject> youAreHereWidget;
    engine::Handle<MarketProgressView> marketProgressView;

    void VisitFields(engine::FieldVisitor& v) override;

    // The countdown as the row shows it: every hour of the wait, minutes and seconds ("02:59:07"); zero once due.
    static std::string FormatTimeToCollectIncome(DateTime::Duration timeLeft);

    void Refresh();

    void OnMarketButtonClicked();
    void OnCollectIncomeButtonClicked();
    void OnRevealButtonClicked();
    engine::Task<void> OnX2ButtonClicked();
    void OnUpgradeButtonClicked();
    engine::Task<void> CollectIncome(int32_t multiplier);
    engine::Task<void> LoadMarketAsync();
    engine::Task<void> ShowPromoteDialogAsync();
    void OnRewardClaimedValueChanged(const bool& oldValue, const bool& newValue);

    const std::shared_ptr<MarketStateViewModel>& MarketViewModel() const { return _marketViewModel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartX2();
    // Asks for the ad and collects the doubled income in the step it is granted (a ticket spent, a video
    // watched). Not bound to the row: a video that ends after the scene went away still collects.
    static engine::Task<std::optional<int32_t>> CollectTwiceWhenGranted(std::shared_ptr<MarketStateViewModel> market);
    // Credits the income times the multiplier when it is due; the amount credited, none when it was not due.
    static std::optional<int32_t> Collect(MarketStateViewModel& market, int32_t multiplier);
    // After the collection: the buttons gone, the money's fly-in, the row refreshed.
    engine::Task<void> ShowCollected(int32_t amount);
    void SetCollectButtonsInteractable(bool interactable);
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, float volume) const;

    std::shared_ptr<MarketStateViewModel> _marketViewModel;
    bool _x2Pending = false;  // the x2 collection waits for its ad
    // The very observable the subscription was made on.
    std::shared_ptr<ObservableVariable<bool>> _rewardClaimed;
};

}  // namespace game
