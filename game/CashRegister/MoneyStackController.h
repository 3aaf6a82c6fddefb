#pragma once
// The register's pile of bills: piles of bill spots stacked pileSpacing apart, each pile and bill taken from a
// pool and given back when emptied, so a large balance rebuilt at scene start copies each template only as
// often as the largest pile ever needed.
#include "game/CashRegister/MoneyStackPileView.h"
#include "game/CashRegister/MoneyStackPileViewPool.h"
#include "game/CashRegister/MoneyView.h"
#include "game/CashRegister/MoneyViewPool.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace game {

class MoneyStackController final : public engine::Component {
public:
    // Lays one new bill on the top pile, starting a new pile when it is full.
    void AddMoney();
    // Takes the top bill off (detached from its pile, in world space under the controller); null, with the error
    // "No more money to pop", when there is none.
    MoneyView* PopMoney();

    int32_t BillsCount() const;
    int32_t PilesCount() const { return static_cast<int32_t>(pileStack.size()); }

    void VisitFields(engine::FieldVisitor& v) override;

    engine::Handle<MoneyView> moneyViewTemplate;
    engine::Handle<MoneyStackPileView> moneyStackPileViewTemplate;
    float pileSpacing = 0.152f;
    // Bottom pile first.
    std::vector<engine::Handle<MoneyStackPileView>> pileStack;

protected:
    void Awake() override;

private:
    std::unique_ptr<MoneyViewPool> _moneyViewPool;
    std::unique_ptr<MoneyStackPileViewPool> _moneyStackPileViewPool;
    engine::Handle<MoneyStackPileView> _currentStackPileView;
};

}  // namespace game
