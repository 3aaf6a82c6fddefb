// A fully staffed market per frame: Pizzeria of the debug test save that has the first five markets bought out,
// with its cashier, two servants and two chefs at work (sleepers are woken between frames, as the mascot
// would), after the scene has run for a minute. Logging is off, as in release builds. The time is one frame's:
// the components' steps (the assistants' machines among them), tweens, physics and navigation, without drawing.
#include "game/Assistants/Servant.h"
#include "game/Generators/Generator.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace game;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 3600;

void WakeSleepers(const std::vector<Servant*>& assistants) {
    for (Servant* assistant : assistants)
        if (assistant->IsSleeping()) assistant->WakeUp();
}

void BM_StaffedMarketFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetEnabled(false);
    engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
    std::ifstream save(std::string(NIBBOLT_ASSETS_DIR) + "/testsaves/1.1-Market5UnlockedFull.json");
    auto memory = std::make_shared<MemorySaveStore>();
    memory->SetString(SaveGameService::SavedGameKey,
                      std::string(std::istreambuf_iterator<char>(save), std::istreambuf_iterator<char>()));
    SaveGameService::SetStore(memory);
    SaveGameService::Load();
    SaveGameService::SaveData()->CurrentMarket = MarketType::Pizzeria;
    {
        engine::Engine engine;
        engine.SetSceneLoader(engine::SceneBuilder::LoadSceneFromAssets);
        engine.DontDestroyOnLoad(engine.CreateGameObject("SaveGameManager")->AddComponent<SaveGameManager>()->gameObject());
        engine.LoadSceneNow("Pizzeria");
        engine.Frame(kFrameSeconds);
        const std::vector<Servant*> assistants = engine.FindObjectsOfType<Servant>();
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            engine.Frame(kFrameSeconds);
            WakeSleepers(assistants);
        }
        state.counters["assistants"] = static_cast<double>(assistants.size());
        for (auto _ : state) {
            engine.Frame(kFrameSeconds);
            state.PauseTiming();
            WakeSleepers(assistants);
            state.ResumeTiming();
        }
    }
    GameStateViewModel::Reset();
    SaveGameService::Reset();
    SaveGameService::SetStore(nullptr);
    engine::Log::SetEnabled(true);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_StaffedMarketFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
