#pragma once
// The screen shown while the next market's scene is about to load; it goes away with the scene.
#include "game/UI/PopupScreenView.h"

namespace game {

class MovingToMarketScreenView final : public PopupScreenView {};

}  // namespace game
