#pragma once
// The ad tickets display: the player's tickets as a plain number from the scene's start on. It follows the
// balance from its creation, so a change before the first frame is not missed.
#include "game/UI/CurrencyTextView.h"

#include <cstdint>

namespace game {

class CurrentAdTicketsView final : public CurrencyTextView {
public:
    void OnCurrentAdTicketsChanged(const int32_t& oldValue, const int32_t& newValue);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
