#pragma once
// What the currency displays share: a text that shows one of the player's balances as a plain decimal number,
// following its observable through one subscription that goes with the view. A reward already credited but
// still flying in is left out until its fly-in ends, so the number rises as the particles land.
#include "game/Configuration/CurrencyType.h"
#include "game/Utils/ObservableVariable.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace game {

class CurrencyTextView : public engine::Component {
public:
    engine::Handle<engine::Text> _text;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // Replaces the view's earlier subscriptions, if any, so it holds one to the balance of the currency and one to
    // the fly-ins' amounts.
    void Follow(CurrencyType currencyType, ObservableVariable<int32_t>& balance,
                std::function<void(const int32_t&, const int32_t&)> onChanged);
    void Show(int32_t balance);
    void OnDestroy() override;

private:
    CurrencyType _currencyType = CurrencyType::Money;
    // The balance last shown, shown again when a fly-in ends.
    std::optional<int32_t> _balance;
    engine::Subscription _balanceChanged;
    engine::Subscription _amountInFlightChanged;
};

}  // namespace game
