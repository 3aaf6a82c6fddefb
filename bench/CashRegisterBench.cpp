// A market opening with the balance its register saved: Fruit Oasis of the debug test save that has it bought
// out, its register holding the argument. The time of the opening is the scene load and its first frame (when
// the register lays its bills); the time of a frame is one frame of the open market once the bills have landed.
// Logging is off, as in release builds.
#include "TestSavePlay.h"

#include "game/CashRegister/CashRegisterController.h"
#include "game/GameManager/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

namespace {

using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

void PlayFruitOasisWithRegisterBalance(int64_t balance) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetEnabled(false);
    bench::PlayTestSaveIn("1.0-Market1UnlockedFull", MarketType::FruitOasis);
    SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis)->CashRegisterData->CurrentMoney =
        static_cast<int32_t>(balance);
}

void CountTheRegister(benchmark::State& state) {
    const CashRegisterController& cashRegister = *GameManager::Instance()->CashRegisterController;
    state.counters["bills"] = cashRegister.moneyStackController->BillsCount();
    state.counters["balance"] = cashRegister.CurrentMoney();
}

void ForgetTheGame() {
    bench::ForgetTheGame();
    engine::Log::SetEnabled(true);
    engine::Log::SetStderrEnabled(true);
}

void SmallAndLargestBalance(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("balance")->Arg(10)->Arg(std::numeric_limits<int32_t>::max());
}

void BM_MarketOpensWithRegisterBalance(benchmark::State& state) {
    PlayFruitOasisWithRegisterBalance(state.range(0));
    {
        engine::Engine engine;
        bench::LoadScene(engine, "FruitOasis");
        engine.Frame(kFrame);
        for (auto _ : state) {
            engine.LoadSceneNow("FruitOasis");
            engine.Frame(kFrame);
        }
        CountTheRegister(state);
    }
    ForgetTheGame();
}
BENCHMARK(BM_MarketOpensWithRegisterBalance)->Apply(SmallAndLargestBalance)->Unit(benchmark::kMillisecond);

void BM_MarketFrameWithRegisterBalance(benchmark::State& state) {
    PlayFruitOasisWithRegisterBalance(state.range(0));
    {
        engine::Engine engine;
        bench::LoadScene(engine, "FruitOasis");
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
        for (auto _ : state) engine.Frame(kFrame);
        CountTheRegister(state);
    }
    ForgetTheGame();
}
BENCHMARK(BM_MarketFrameWithRegisterBalance)->Apply(SmallAndLargestBalance)->Unit(benchmark::kMicrosecond);

}  // namespace
