#pragma once
// What the currency displays share: a text that shows one of the player's balances as a plain decimal number,
// following its observable through one subscription that goes with the view.
#include "game/Utils/ObservableVariable.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>

namespace game {

class CurrencyTextView : public engine::Component {
public:
    engine::Handle<engine::Text> _text;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // Replaces the view's earlier subscription, if any, so it holds one.
    void Follow(ObservableVariable<int32_t>& balance, std::function<void(const int32_t&, const int32_t&)> onChanged);
    void Show(int32_t value);
    void OnDestroy() override;

private:
    engine::Subscription _balanceChanged;
};

}  // namespace game
