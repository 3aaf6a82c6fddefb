// A bought-out market's world objects, frame by frame, with no characters yet: Market5 of the debug test save
// that has the first five markets bought out (its shelves stocked, every generator producing, breaking and
// waiting), after the scene has run for a few seconds. Logging is off, as in release builds. The time is one
// frame's: the components' steps, tweens, physics and navigation, without drawing.
#include "game/Generators/Generator.h"
#include "game/Player/GameStateViewModel.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

void BM_BoughtOutMarketFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetEnabled(false);
    engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
    std::ifstream in(std::string(NIBBOLT_ASSETS_DIR) + "/testsaves/1.1-Market5UnlockedFull.json");
    std::stringstream document;
    document << in.rdbuf();
    auto store = std::make_shared<MemorySaveStore>();
    store->SetString(SaveGameService::SavedGameKey, document.str());
    SaveGameService::SetStore(store);
    SaveGameService::Load();
    SaveGameService::SaveData()->CurrentMarket = MarketType::Market5;

    {
        engine::Engine engine;
        engine.SetSceneLoader(engine::SceneBuilder::LoadSceneFromAssets);
        engine::GameObject* scheduler = engine.CreateGameObject("SaveGameManager");
        scheduler->AddComponent<SaveGameManager>();
        engine.DontDestroyOnLoad(scheduler);
        engine.LoadSceneNow("Market5");
        for (int i = 0; i < 300; ++i) engine.Frame(kFrame);
        state.counters["generators"] = static_cast<double>(engine.FindObjectsOfType<Generator>().size());
        for (auto _ : state) engine.Frame(kFrame);
    }
    GameStateViewModel::Reset();
    SaveGameService::Reset();
    SaveGameService::SetStore(nullptr);
    engine::Log::SetEnabled(true);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BoughtOutMarketFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
