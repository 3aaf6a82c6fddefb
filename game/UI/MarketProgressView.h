#pragma once
// A market's completion bar with its one-time reward: the bar counts the unlocked generators, shelves and
// assistants; once all are unlocked the reward can be claimed, and after that it shows as claimed. It listens to
// the market it shows (the current one until a row binds it to its own).
#include "game/GameState/MarketStateViewModel.h"
#include "game/Utils/ObservableVariable.h"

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

namespace game {

class MarketProgressView final : public engine::Component {
public:
    static constexpr int32_t RewardGems = 100;

    engine::Handle<engine::Slider> completionProgressSlider;
    engine::Handle<engine::Text> completionProgressText;
    engine::Handle<engine::GameObject> claimedVisuals;
    engine::Handle<engine::GameObject> claimableVisuals;
    engine::Handle<engine::Button> collectRewardButton;

    void VisitFields(engine::FieldVisitor& v) override;

    void Initialize(std::shared_ptr<MarketStateViewModel> viewModel);
    void RefreshView();
    void OnRewardClaimedValueChanged(const bool& oldValue, const bool& newValue);
    engine::Task<void> OnCollectRewardButtonClicked();

    const std::shared_ptr<MarketStateViewModel>& ViewModel() const { return _viewModel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartCollectReward();
    void ListenToRewardClaimed();
    void StopListeningToRewardClaimed();

    std::shared_ptr<MarketStateViewModel> _viewModel;
    // The very observable the subscription was made on: a promotion gives the market new ones.
    std::shared_ptr<ObservableVariable<bool>> _rewardClaimed;
    bool _listeningToUnlocks = false;
};

}  // namespace game
