/*
 * Draws a balance for the derived views. Follow sets up two triggers, a change of the balance and
 * a change of an amount in flight, and both lead to Show.
 */
#include "game/UI/CurrencyTextView.h"

#include "game/UI/CurrenciesParticleController.h"

#include <string>
#include <utility>

namespace game {

void CurrencyTextView::VisitFields(engine::FieldVisitor& v) { v.Field("_text", _text); }

void CurrencyTextView::Follow(CurrencyType currencyType, ObservableVariable<int32_t>& balance,
                              std::function<void(const int32_t&, const int32_t&)> onChanged) {
    _currencyType = currencyType;
    _balanceChanged = balance.ValueChanged.Subscribe(std::move(onChanged));
    _amountInFlightChanged = CurrenciesParticleController::AmountInFlightChanged().Subscribe([this] {
        if (_balance) Show(*_balance);
    });
}

void CurrencyTextView::Show(int32_t balance) {
    // Keeps the full balance, not the reduced one: 100 with 30 in flight reads 70, and 100 again
    // afterwards.
    _balance = balance;
    _text->text = std::to_string(CurrenciesParticleController::ShownBalance(_currencyType, balance));
}

void CurrencyTextView::OnDestroy() {
    _balanceChanged.Reset();
    _amountInFlightChanged.Reset();
}

}  // namespace game
