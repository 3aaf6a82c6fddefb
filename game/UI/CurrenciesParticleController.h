#pragma once
// The reward fly-in: a shower of a currency's particles that completes when the last one has landed. It credits
// nothing; callers await it and only then add the currency. The scene's fly-in controller registers how it
// plays; with none in the scene a fly-in completes at once.
#include "game/Configuration/CurrencyType.h"

#include "engine/tasks/Task.h"

#include <cstdint>
#include <functional>

namespace game {

class CurrenciesParticleController {
public:
    using FlyIn = std::function<engine::Task<void>(CurrencyType currencyType, int32_t amount)>;

    static engine::Task<void> PlayAnimationAsync(CurrencyType currencyType, int32_t amount);

    // Null unregisters.
    static void SetFlyIn(FlyIn flyIn);

private:
    static FlyIn& Current();
};

}  // namespace game
