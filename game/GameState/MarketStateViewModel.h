#pragma once
// One market: unlocked and revealed on the markets screen, its rank, completion progress and reward, passive
// income with the three-hour collection timer, the sale price of its products, and the view models of all its
// unlockable objects by identity. A promotion rebuilds everything inside but the configuration and the type, so
// subscribers of the old observables keep the old objects.
#include "game/Configuration/MarketConfigurationData.h"
#include "game/Configuration/MarketIdentity.h"
#include "game/Configuration/MarketType.h"
#include "game/GameState/MarketStateAssistantViewModel.h"
#include "game/GameState/MarketStateCashRegisterViewModel.h"
#include "game/GameState/MarketStateGeneratorViewModel.h"
#include "game/GameState/MarketStateShelfViewModel.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/Products/ProductData.h"
#include "game/SaveGame/MarketData.h"
#include "game/Utils/DateTime.h"
#include "game/Utils/ObservableVariable.h"
#include "game/Utils/OrderedMap.h"

#include <cstdint>
#include <memory>

namespace game {

class MarketStateViewModel {
public:
    template <class ViewModel>
    using ViewModels = OrderedMap<MarketIdentity, std::shared_ptr<ViewModel>>;
    using UnlockableObjectsMap = MarketStateUnlockableObjectViewModel::UnlockableObjectsMap;

    // Throws "Configuration market '{0}' not found" for a type without configuration.
    MarketStateViewModel(game::MarketType type, std::shared_ptr<MarketData> model);
    MarketStateViewModel(const MarketStateViewModel&) = delete;
    MarketStateViewModel& operator=(const MarketStateViewModel&) = delete;

    const MarketConfigurationData& Configuration() const { return *_configuration; }
    game::MarketType MarketType() const { return _marketType; }
    // Bought, or unlocked by default.
    const std::shared_ptr<ObservableVariable<bool>>& IsUnlocked() const { return _isUnlocked; }
    // Opened on the markets screen, or gone to.
    const std::shared_ptr<ObservableVariable<bool>>& IsRevealed() const { return _isRevealed; }
    // Bought and not opened yet: its row offers the reveal and the menu bar counts it.
    bool AwaitsReveal() const { return _isUnlocked->Value() && !_isRevealed->Value(); }
    // 1 to 3.
    const std::shared_ptr<ObservableVariable<int32_t>>& CurrentRank() const { return _currentRank; }
    const std::shared_ptr<ObservableVariable<bool>>& RewardClaimed() const { return _rewardClaimed; }
    const std::shared_ptr<MarketStateCashRegisterViewModel>& CashRegisterViewModel() const { return _cashRegister; }
    const ViewModels<MarketStateAssistantViewModel>& AssistantsViewModels() const { return *_assistants; }
    const ViewModels<MarketStateGeneratorViewModel>& GeneratorsViewModels() const { return *_generators; }
    const ViewModels<MarketStateShelfViewModel>& ShelvesViewModels() const { return *_shelves; }
    // The register, the assistants, the generators, the shelves, then the next-market node when there is one.
    const UnlockableObjectsMap& UnlockableObjectsViewModels() const { return *_unlockableObjects; }

    // Generators, shelves and assistants; the register and the next-market node do not count.
    int32_t PointsToComplete() const;
    int32_t CurrentProgress() const;
    bool IsProgressComplete() const { return CurrentProgress() == PointsToComplete(); }
    // One collection's income: it follows the progress and the rank, not the time that passed.
    int32_t CurrentIncome() const { return CalculateCurrentIncome(); }
    // Negative once due.
    DateTime::Duration TimeToCollectIncome() const;
    bool CanCollectIncome() const;
    bool CanUpgrade() const;
    int32_t UnlockPrice() const;

    // Throws "Cannot collect income yet" before the timer is due.
    void CollectIncome(int32_t multiplier);
    // Throws "Market is already unlocked".
    void Unlock();
    // Throws "Market is already revealed".
    void Reveal();
    // Grants nothing: the reward gems are the caller's.
    void ClaimMarketReward();
    // The market starts over at the next rank; written at once.
    void Promote();
    // Debug: unlocks everything here and the next market, writes at once and quits.
    void CompleteMarket();

    // The sale price of one unit here; the double-money buff doubles it before it is rounded up.
    int32_t GetProductPrice(const ProductData& product) const;

private:
    void Initialize(std::shared_ptr<MarketData> model);
    int32_t CalculateCurrentIncome() const;

    std::shared_ptr<const MarketConfigurationData> _configuration;
    game::MarketType _marketType;
    std::shared_ptr<ObservableVariable<bool>> _isUnlocked;
    std::shared_ptr<ObservableVariable<bool>> _isRevealed;
    std::shared_ptr<ObservableVariable<int32_t>> _currentRank;
    std::shared_ptr<MarketStateCashRegisterViewModel> _cashRegister;
    std::shared_ptr<const ViewModels<MarketStateAssistantViewModel>> _assistants;
    std::shared_ptr<const ViewModels<MarketStateGeneratorViewModel>> _generators;
    std::shared_ptr<const ViewModels<MarketStateShelfViewModel>> _shelves;
    std::shared_ptr<ObservableVariable<bool>> _rewardClaimed;
    std::shared_ptr<MarketData> _model;
    // Shared with the objects, which hold it weakly: an unlock makes objects unlockable among these.
    std::shared_ptr<const UnlockableObjectsMap> _unlockableObjects;
};

}  // namespace game
