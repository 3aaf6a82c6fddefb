// A bought-out Fruit Oasis (the debug test save) with as many customers as the spawner lets in: the
// extra-customers buff runs, the register is staffed and the shelves are kept full, so customers walk, pick,
// queue, pay and leave all the time. Logging is off, as in release builds. The time is one frame's logic: the
// components' steps, routines, tweens, physics and navigation, without drawing.
#include "TestSavePlay.h"

#include "game/GameState/BuffsViewModel.h"
#include "game/CashRegister/CashRegisterController.h"
#include "game/Customers/CustomerController.h"
#include "game/Customers/CustomerSpawner.h"
#include "game/GameManager/GameManager.h"
#include "game/Interfaces/ICashier.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shelves/Shelf.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the mascot at the till.
class BenchCashier final : public engine::Component, public ICashier {};

// Stands in for the servants: every unlocked shelf back to full.
void RefillShelves(engine::Engine& engine) {
    for (Shelf* shelf : engine.FindObjectsOfType<Shelf>())
        while (shelf->IsUnlocked() && !shelf->IsFull()) {
            ProductView* unit = ProductViewPool::Pool().GetResource();
            unit->SetProductData(shelf->ProductData);
            shelf->AddProduct(unit);
        }
}

int ActiveCustomers(engine::Engine& engine) { return static_cast<int>(engine.FindObjectsOfType<CustomerController>().size()); }

void BM_FruitOasisFullOfCustomersFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetEnabled(false);
    bench::PlayTestSaveIn("1.1-Market1UnlockedFull - ReadyToUpgrade", MarketType::FruitOasis);
    GameStateViewModel::BuffsViewModel().ExtraCustomersBuff().Activate(std::chrono::hours(1));
    {
        engine::Engine engine;
        bench::LoadScene(engine, "FruitOasis");
        engine.Frame(kFrame);
        engine::Log::SetEnabled(false);
        GameManager::Instance()->CashRegisterController->AddCashier(
            engine.CreateGameObject("Cashier")->AddComponent<BenchCashier>());
        // Long enough for the floor to fill up and the first customers to have paid and left.
        for (int i = 0; i < 60 * 60; ++i) {
            if (i % 60 == 0) RefillShelves(engine);
            engine.Frame(kFrame);
        }
        int frames = 0;
        double customers = 0;
        for (auto _ : state) {
            if (++frames % 60 == 0) {
                state.PauseTiming();
                RefillShelves(engine);
                customers += ActiveCustomers(engine);
                state.ResumeTiming();
            }
            engine.Frame(kFrame);
        }
        state.counters["customers"] = frames >= 60 ? customers / (frames / 60) : ActiveCustomers(engine);
        state.counters["cap"] = static_cast<double>(GameManager::Instance()->UnlockedProducts().size()) +
                                CustomerSpawner::Instance()->minCustomers + CustomerSpawner::ExtraCustomersWhileBuffed;
        state.counters["money"] = GameManager::Instance()->CashRegisterController->CurrentMoney();
    }
    bench::ForgetTheGame();
    engine::Log::SetEnabled(true);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_FruitOasisFullOfCustomersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
