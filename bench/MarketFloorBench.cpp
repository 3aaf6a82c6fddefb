// A bought-out market's world objects, frame by frame, with its customers but no mascot or assistants yet:
// Market5 of the debug test save that has the first five markets bought out (its shelves stocked, every generator
// producing, breaking and waiting), after the scene has run for a few seconds. Logging is off, as in release
// builds. The time is one frame's: the components' steps, tweens, physics and navigation, without drawing.
#include "TestSavePlay.h"

#include "game/Generators/Generator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

void BM_BoughtOutMarketFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetEnabled(false);
    bench::PlayTestSaveIn("1.1-Market5UnlockedFull", MarketType::Market5);

    {
        engine::Engine engine;
        bench::LoadScene(engine, "Market5");
        for (int i = 0; i < 300; ++i) engine.Frame(kFrame);
        state.counters["generators"] = static_cast<double>(engine.FindObjectsOfType<Generator>().size());
        for (auto _ : state) engine.Frame(kFrame);
    }
    bench::ForgetTheGame();
    engine::Log::SetEnabled(true);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BoughtOutMarketFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
