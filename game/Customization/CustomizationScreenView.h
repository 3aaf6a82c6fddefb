#pragma once
// The cosmetics shop's popup. Its grids and tabs are laid out in the scene; it shows and hides like any popup.
#include "game/UI/PopupScreenView.h"

namespace game {

class CustomizationScreenView final : public PopupScreenView {};

}  // namespace game
