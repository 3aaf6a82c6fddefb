// The state model's hot paths: a price marker paying one unit towards an unlock (every frame while the mascot
// stands on it) and the register pricing a product at checkout. Logging is off, as in release builds.
#include "game/Configuration/ConfigurationService.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/Products/ProductData.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#include "TestSavePlay.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace game;

// One market in a folder of its own, the least a new game needs.
constexpr const char* kMarket = R"({
  "IncomeMultiplier": 1.25, "Name": "Fruit Oasis", "Scene": "FruitOasis", "MaxIncome": 100,
  "IsUnlockedByDefault": true, "MarketType": "FruitOasis",
  "CashRegisterConfiguration": {"IsUnlockable": true, "UnlockPrice": 20, "Unlocks": ["GENERATOR_A_1"]},
  "ShelvesConfigurations": {"SHELF_1": {"UnlockPrice": 30}},
  "GeneratorsConfigurations": {"GENERATOR_A_1": {"UnlockPrice": 90, "Unlocks": ["SHELF_1"], "Name": "Apple tree"}},
  "AssistantsConfigurations": {}
})";

// One benchmark's game state, gone with it: a state kept to the process's end would save into whatever game a
// later benchmark left loaded.
class GameState {
public:
    GameState()
        : _root(std::filesystem::temp_directory_path() / ("nibbolt-viewmodel-bench-" + std::to_string(getpid()))),
          _engine(std::make_unique<engine::Engine>()) {
        bench::ForgetTheGame();
        std::filesystem::create_directories(_root / "markets");
        std::ofstream(_root / "markets" / "1-FruitOasis.json") << kMarket;
        engine::Resources::SetRoot(_root);
        ConfigurationService::Reset();
        engine::Log::SetEnabled(false);
        SaveGameService::SetStore(std::make_shared<MemorySaveStore>());
        SaveGameService::Load();
        engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    }
    ~GameState() {
        _engine.reset();  // its save scheduler writes while the game is still loaded
        bench::ForgetTheGame();
        ConfigurationService::Reset();
        engine::Log::SetEnabled(true);
        std::filesystem::remove_all(_root);
    }

    MarketStateViewModel& Market() { return *GameStateViewModel::CurrentMarket().Value(); }

private:
    std::filesystem::path _root;
    std::unique_ptr<engine::Engine> _engine;
};

void BM_PayToUnlockOneUnit(benchmark::State& state) {
    GameState game;
    auto& shelf = *game.Market().ShelvesViewModels().At(MarketIdentity::SHELF_1);
    // The price marker's label listens to the amount owed.
    int64_t raises = 0;
    auto label = shelf.UnlockMoneyLeft().ValueChanged.Subscribe([&](int32_t, int32_t) { ++raises; });
    auto& record = *SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis)->ShelvesData->At(MarketIdentity::SHELF_1);
    record.UnlockMoneyLeft = std::numeric_limits<int32_t>::max();
    for (auto _ : state) shelf.PayToUnlock(1);
    benchmark::DoNotOptimize(raises);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PayToUnlockOneUnit);

void BM_SalePrice(benchmark::State& state) {
    GameState game;
    auto& market = game.Market();
    auto raw = std::make_shared<ProductData>();
    ProductData pizza;  // a product of two raw ingredients: base price 5
    pizza.Ingredients = {raw, raw};
    for (auto _ : state) benchmark::DoNotOptimize(market.GetProductPrice(pizza));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SalePrice);

}  // namespace
