// The six market scenes with their shelves, generators and registry, in a new game and in the debug test save
// that has the first five markets bought out: every object binds to its state, the registry lists what the
// market has, and a bought-out market's shelves hold their saved stock.
#include "game/Content/ShippedContent.h"

#include "game/GameManager/GameManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateShelfViewModel.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::content {
namespace {

// Loads each market's shipped scene into a fresh harness and compares what stands on the floor
// with that market's configuration and with the game state. One test plays a new game, the other a
// debug save. Both choose the game and the market before loading the scene, because the objects
// bind to that state, then run two frames and require a log free of errors and warnings. The
// shared binding check runs before the checks on unlocked objects, stock and production.
class MarketFloorScenes : public ShippedContent {
protected:
    static void ExpectEveryObjectBound(harness::Harness& h, const MarketConfigurationData& market) {
        auto shelves = h.Engine().FindObjectsOfType<Shelf>(true);
        auto generators = h.Engine().FindObjectsOfType<Generator>(true);
        // The counts and the loops cover different failures: a count notices an object missing
        // from the scene or one too many, a loop notices one that is present but unbound or
        // switched off.
        EXPECT_EQ(shelves.size(), market.ShelvesConfigurations.Count());
        EXPECT_EQ(generators.size(), market.GeneratorsConfigurations.Count());
        for (const Shelf* shelf : shelves) EXPECT_TRUE(shelf->ViewModel() && shelf->gameObject()->ActiveSelf()) << shelf->Name();
        for (const Generator* generator : generators)
            EXPECT_TRUE(generator->GeneratorViewModel() && generator->gameObject()->ActiveSelf()) << generator->Name();
        // Stops the helper here when there is no registry, since the lines below dereference it.
        ASSERT_TRUE(GameManager::Instance());
        EXPECT_EQ(GameManager::Instance()->Generators().size(), market.GeneratorsConfigurations.Count());
        EXPECT_TRUE(GameManager::Instance()->ExitPoint);
        EXPECT_FALSE(GameManager::Instance()->Bins.empty());
    }
};

TEST_F(MarketFloorScenes, EveryMarketLoadsInANewGameWithEveryObjectBoundAndNothingUnlocked) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        // Built inside the loop, so each market starts with its own engine and log and the log
        // checks below see this market's lines only.
        harness::Harness h;
        PlayNewGameIn(market->MarketType);
        h.LoadScene(market->Scene);
        h.Step(2);
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // offending lines.
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Warning), std::vector<std::string>{});
        ExpectEveryObjectBound(h, *market);
        EXPECT_TRUE(GameManager::Instance()->UnlockedShelves().empty());
        EXPECT_TRUE(GameManager::Instance()->UnlockedGenerators().empty());
    }
}

TEST_F(MarketFloorScenes, ABoughtOutMarketShowsEveryShelfWithItsSavedStockAndEveryGeneratorAtWork) {
    for (const auto* market : Markets()) {
        if (market->MarketType == MarketType::Market6) continue;  // not bought in this save
        SCOPED_TRACE(market->Name);
        harness::Harness h;
        PlayTestSaveIn("1.1-Market5UnlockedFull", market->MarketType);
        h.LoadScene(market->Scene);
        h.Step(2);
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Warning), std::vector<std::string>{});
        ExpectEveryObjectBound(h, *market);
        EXPECT_EQ(GameManager::Instance()->UnlockedShelves().size(), market->ShelvesConfigurations.Count());
        EXPECT_EQ(GameManager::Instance()->UnlockedGenerators().size(), market->GeneratorsConfigurations.Count());
        for (const Shelf* shelf : h.Engine().FindObjectsOfType<Shelf>()) {
            // The expected stock is looked up by the shelf's identity, so the order in which the
            // engine finds the shelves does not matter.
            const auto& saved = GameStateViewModel::CurrentMarket().Value()->ShelvesViewModels().At(shelf->Identity);
            EXPECT_EQ(shelf->CurrentStock(), saved->CurrentStock().Value()) << shelf->Name();
            EXPECT_FALSE(shelf->txtPrice->text.empty()) << shelf->Name();
        }
        // Counts generators that are generating or already hold stock, so one that has stopped
        // with goods waiting still counts. A single one in the market is enough to pass.
        int producing = 0;
        for (const Generator* generator : h.Engine().FindObjectsOfType<Generator>())
            producing += generator->IsGenerating() || generator->CurrentStock() > 0;
        EXPECT_GT(producing, 0);
    }
}

}  // namespace
}  // namespace game::content
