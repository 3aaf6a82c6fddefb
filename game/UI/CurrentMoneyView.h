#pragma once
// The money display: the player's money as a plain number from the scene's start on, following every change.
#include "game/UI/CurrencyTextView.h"

#include <cstdint>

namespace game {

class CurrentMoneyView final : public CurrencyTextView {
public:
    void OnCurrentMoneyChanged(const int32_t& oldValue, const int32_t& newValue);

protected:
    void Start() override;
};

}  // namespace game
