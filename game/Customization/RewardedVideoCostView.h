#pragma once
// A price in rewarded videos: videos watched out of those needed, and a marker while the player holds an ad
// ticket (one stands in for a video). The marker follows the tickets from the widget's creation to its
// destruction, also while the shop is closed; the progress while the widget is shown.
#include "game/Configuration/AdsCost.h"
#include "game/Customization/CostView.h"
#include "game/GameState/GameStatePlayerViewModel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>

namespace game {

class RewardedVideoCostView final : public CostView {
public:
    engine::Handle<engine::Text> txtProgress;
    engine::Handle<engine::GameObject> hasTicketsObject;

    void VisitFields(engine::FieldVisitor& v) override;

    // The item's price must be an AdsCost. Called while the widget is hidden: showing it starts the progress
    // listener.
    void Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel) override;
    void UpdateView();
    void OnAdTicketsChanged(const int32_t& oldValue, const int32_t& newValue);
    void OnCurrentProgressChanged(const int32_t& oldValue, const int32_t& newValue);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const AdsCost> _adsCost;
    std::shared_ptr<CustomizationItemViewModel> _viewModel;
    // The player's view model lives for the whole run; kept to leave the very observable it listened to.
    GameStatePlayerViewModel* _player = nullptr;
};

}  // namespace game
