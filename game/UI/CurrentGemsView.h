#pragma once
// The gems display: the player's gems as a plain number from the scene's start on, following every change.
#include "game/UI/CurrencyTextView.h"

#include <cstdint>

namespace game {

class CurrentGemsView final : public CurrencyTextView {
public:
    void OnCurrentGemsChanged(const int32_t& oldValue, const int32_t& newValue);

protected:
    void Start() override;
};

}  // namespace game
