#include "game/UI/CurrenciesParticleController.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <utility>

namespace game {

CurrenciesParticleController::FlyIn& CurrenciesParticleController::Current() {
    static FlyIn flyIn;
    return flyIn;
}

engine::Task<void> CurrenciesParticleController::PlayAnimationAsync(CurrencyType currencyType, int32_t amount) {
    if (const auto& flyIn = Current()) return flyIn(currencyType, amount);
    engine::TaskCompletionSource<void> done;
    done.SetResult();
    return done.GetTask();
}

void CurrenciesParticleController::SetFlyIn(FlyIn flyIn) { Current() = std::move(flyIn); }

}  // namespace game
