#pragma once
// Marks one output position of a generator.
#include "engine/core/Component.h"

namespace game {

class GeneratorSlotView final : public engine::Component {};

}  // namespace game
