#pragma once
// The register's pile of bills: piles of bill spots stacked pileSpacing apart, each pile and bill taken from a
// pool and given back when emptied.
//
// The pile stands for an amount of money and shows one bill per unit of it, but never more bills than its
// capacity (maxPiles piles of the pile template's spots): money added while the pile is full raises the amount
// only, and money taken pops bills only once the amount falls below the capacity again, so the pile always
// shows min(amount, capacity) bills. Up to the capacity that is one bill per unit, as a small balance always
// showed; a saved balance of any size opens with at most a capacity of bill objects.
#include "game/CashRegister/MoneyStackPileView.h"
#include "game/CashRegister/MoneyStackPileViewPool.h"
#include "game/CashRegister/MoneyView.h"
#include "game/CashRegister/MoneyViewPool.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class MoneyStackController final : public engine::Component {
public:
    // Raises the amount (nothing below 1 counts), laying one new bill per unit while a spot is free; a new pile
    // is started when the top one is full.
    void AddMoney(int32_t amount);
    // Lowers the amount and takes off the bills that no longer show, top bill first, each detached from its pile
    // in world space under the controller. Asked for more than the amount, it lowers it to 0 and logs
    // "No more money to pop".
    std::vector<MoneyView*> PopMoney(int32_t amount);

    int32_t Money() const { return _money; }
    int32_t Capacity() const;
    int32_t BillsCount() const;
    int32_t PilesCount() const { return static_cast<int32_t>(pileStack.size()); }

    void VisitFields(engine::FieldVisitor& v) override;

    engine::Handle<MoneyView> moneyViewTemplate;
    engine::Handle<MoneyStackPileView> moneyStackPileViewTemplate;
    float pileSpacing = 0.152f;
    // With the register's piles of ten spots: 200 bills at most, a column three units tall.
    int32_t maxPiles = 20;
    // Bottom pile first.
    std::vector<engine::Handle<MoneyStackPileView>> pileStack;

protected:
    void Awake() override;

private:
    void LayBill();
    MoneyView* PopBill();

    int32_t _money = 0;
    std::unique_ptr<MoneyViewPool> _moneyViewPool;
    std::unique_ptr<MoneyStackPileViewPool> _moneyStackPileViewPool;
    engine::Handle<MoneyStackPileView> _currentStackPileView;
};

}  // namespace game
