#pragma once
// One pile of bills: a fixed list of bill spots, filled bottom first.
#include "game/CashRegister/MoneyView.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <vector>

namespace game {

class MoneyStackPileView final : public engine::Component {
public:
    static constexpr float PopInSeconds = 0.3f;

    bool IsFull() const { return static_cast<int32_t>(_moneyViews.size()) == _maxSlots; }
    bool IsEmpty() const { return _moneyViews.empty(); }
    int32_t Count() const { return static_cast<int32_t>(_moneyViews.size()); }

    // Lays the bill on the next free spot, growing in; a full pile logs "No more slots available".
    void AddMoney(MoneyView* moneyView);
    // The bill laid last; null when the pile is empty.
    MoneyView* PopMoney();

    void VisitFields(engine::FieldVisitor& v) override { v.Field("slots", slots); }

    std::vector<engine::Handle<engine::Transform>> slots;

protected:
    void Awake() override { _maxSlots = static_cast<int32_t>(slots.size()); }

private:
    int32_t _maxSlots = 0;
    std::vector<engine::Handle<MoneyView>> _moneyViews;
};

}  // namespace game
