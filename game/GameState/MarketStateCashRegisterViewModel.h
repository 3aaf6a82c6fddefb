#pragma once
// The cash register: the money lying at it, a plain number of any size (its pile shows a bill per unit only up
// to what the pile can hold).
#include "game/Configuration/CashRegisterConfiguration.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/SaveGame/MarketCashRegisterData.h"

#include <cstdint>
#include <memory>

namespace game {

class MarketStateCashRegisterViewModel final : public MarketStateUnlockableObjectViewModel {
public:
    MarketStateCashRegisterViewModel(std::shared_ptr<MarketCashRegisterData> model,
                                     std::shared_ptr<const CashRegisterConfiguration> configuration);

    ObservableVariable<int32_t>& CurrentMoney() { return _currentMoney; }
    const CashRegisterConfiguration& Configuration() const { return *_configuration; }

    // The checkout adds one customer's sale (the sum stops at the largest balance).
    void AddMoney(int32_t amount);
    // Lowers the balance by up to amount, never below 0, and returns what it lowered: nothing from a balance of 0
    // or below.
    int32_t RemoveMoney(int32_t amount);

private:
    ObservableVariable<int32_t> _currentMoney;
    std::shared_ptr<MarketCashRegisterData> _model;
    std::shared_ptr<const CashRegisterConfiguration> _configuration;
};

}  // namespace game
