/*
 * Writes an integer balance into a text component: a derived view calls Follow to attach its
 * change handler and Show to print a value, and destruction drops the subscription.
 */
#include "game/UI/CurrencyTextView.h"

#include <string>
#include <utility>

namespace game {

void CurrencyTextView::VisitFields(engine::FieldVisitor& v) { v.Field("_text", _text); }

void CurrencyTextView::Follow(ObservableVariable<int32_t>& balance,
                              std::function<void(const int32_t&, const int32_t&)> onChanged) {
    _balanceChanged = balance.ValueChanged.Subscribe(std::move(onChanged));
}

void CurrencyTextView::Show(int32_t value) { _text->text = std::to_string(value); }

void CurrencyTextView::OnDestroy() { _balanceChanged.Reset(); }

}  // namespace game
