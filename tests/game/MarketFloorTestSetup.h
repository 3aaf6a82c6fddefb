#pragma once
// What the shelf, generator and registry tests share: the floor tests' set-up on the "shelves" fixture content
// (one market with three shelves, five generators and the products they take) with a new game loaded. A test
// changes the new game's records, then loads a scene and starts it; the registry switches the log off outside
// debug builds when the scene starts, so Start() turns it back on for the test to read.
#include "game/Configuration/MarketType.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Shared/FloorTestSetup.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

#include <string>

namespace game {

class MarketFloorTestSetup : public FloorTestSetup {
protected:
    MarketFloorTestSetup() {
        // The harness puts the previous root back when it goes.
        engine::Resources::SetRoot(NIBBOLT_TEST_FIXTURES "/shelves");
        LoadSave();
    }
    engine::LogCapture& Log() { return H().Log(); }

    // The new game's record of the market, to change before the scene is loaded.
    static MarketData& Record() { return *SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis); }
    static void UnlockInSave(MarketIdentity identity) {
        UnlockableObjectData& record = Find(identity);
        record.IsUnlocked = true;
        record.IsUnlockable = false;
        record.UnlockMoneyLeft = 0;
    }
    static void MakeUnlockableInSave(MarketIdentity identity) { Find(identity).IsUnlockable = true; }
    static void SetShelfStockInSave(MarketIdentity identity, int32_t stock) {
        Record().ShelvesData->At(identity)->CurrentStock = stock;
    }
    static MarketStateViewModel& Market() { return *GameStateViewModel::CurrentMarket().Value(); }

    // Builds the scene (creation steps) and runs its first frame (start steps).
    void Start(const std::string& scene) {
        H().LoadScene(scene);
        H().Step();
        engine::Log::SetEnabled(true);
    }

private:
    static UnlockableObjectData& Find(MarketIdentity identity) {
        MarketData& market = Record();
        if (auto* shelf = market.ShelvesData->Find(identity)) return **shelf;
        return *market.GeneratorsData->At(identity);
    }
};

}  // namespace game
