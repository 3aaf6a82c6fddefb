#pragma once
// Marks one product position of a shelf or of a generator's ingredient tray.
#include "engine/core/Component.h"

namespace game {

class ShelfSlotView final : public engine::Component {};

}  // namespace game
