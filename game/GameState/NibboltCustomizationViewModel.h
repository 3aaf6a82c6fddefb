#pragma once
// The worn hat and skin of one character. A missing or empty id means nothing worn (a character without a skin
// keeps the sprites it has). The player's one mirrors the save; customers make one with empty ids.
#include "game/Utils/ObservableVariable.h"

#include <optional>
#include <string>

namespace game {

class NibboltCustomizationViewModel {
public:
    NibboltCustomizationViewModel(std::optional<std::string> equippedHat, std::optional<std::string> equippedSkin)
        : EquippedHat(std::move(equippedHat)), EquippedSkin(std::move(equippedSkin)) {}

    ObservableVariable<std::optional<std::string>> EquippedHat;
    ObservableVariable<std::optional<std::string>> EquippedSkin;

    // Set the observables only; the player view model writes the save first.
    void EquipHat(const std::optional<std::string>& hatId) { EquippedHat.SetValue(hatId); }
    void EquipSkin(const std::optional<std::string>& skinId) { EquippedSkin.SetValue(skinId); }
};

}  // namespace game
