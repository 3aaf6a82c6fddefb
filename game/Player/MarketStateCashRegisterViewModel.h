#pragma once
// The cash register: the money lying at it, one bill on the pile per unit.
#include "game/Configuration/CashRegisterConfiguration.h"
#include "game/Player/MarketStateUnlockableObjectViewModel.h"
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

    // No bound: the checkout adds one customer's sale, the mascot takes one bill at a time.
    void AddMoney(int32_t amount);
    void RemoveMoney(int32_t amount);

private:
    ObservableVariable<int32_t> _currentMoney;
    std::shared_ptr<MarketCashRegisterData> _model;
    std::shared_ptr<const CashRegisterConfiguration> _configuration;
};

}  // namespace game
