/*
 * Drives the GameStateViewModel facade through its static calls and compares three things: what
 * the facade reports, what the save tree holds, and whether a save was queued. The facade is built
 * at its first use, so tests that need a special save edit the tree first, or call Reset() to
 * force a second build from the edited tree. Building can itself queue a save, so tests empty the
 * queue with TakeQueuedSave() before the call they measure. Scene loads are looked for after
 * Frame() has run.
 */
#include "game/GameState/GameStateViewModel.h"

#include "game/GameState/CustomizationHatItemViewModel.h"
#include "game/GameState/CustomizationSkinItemViewModel.h"
#include "game/GameState/GameStateTestSetup.h"
#include "game/Utils/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

class GameStateViewModelTest : public GameStateTestSetup {
protected:
    // Returns the keys in the map's own iteration order, without sorting them, so a comparison
    // with a fixed list also checks the order. The call builds the facade if nothing has used it
    // yet.
    std::vector<MarketType> MarketTypes() {
        std::vector<MarketType> types;
        for (const auto& [type, market] : GameStateViewModel::MarketsViewModels()) types.push_back(type);
        return types;
    }
};

// Two conditions must hold together: the tutorial is over and the session count has reached 2. The
// first half ends the tutorial at count 1, then raises the count. The second half sets count 5
// with the tutorial running, then ends the tutorial. Each half therefore shows that one condition
// alone is not enough.
TEST_F(GameStateViewModelTest, ForcedAdsWaitForTheSecondLaunchAndTheEndOfTheTutorial) {
    EXPECT_EQ(GameStateViewModel::SessionCount(), 0);
    GameStateViewModel::StartSession();
    EXPECT_EQ(GameStateViewModel::SessionCount(), 1);
    EXPECT_TRUE(TakeQueuedSave());
    GameStateViewModel::FinishFTUE();
    EXPECT_FALSE(GameStateViewModel::ShouldShowForcedAds());
    GameStateViewModel::StartSession();  // the next launch
    EXPECT_TRUE(GameStateViewModel::ShouldShowForcedAds());

    // Written straight into the tree without a rebuild: the facade reads these fields at the time
    // of the call.
    Saved().FTUEInProgress = true;
    Saved().SessionCount = 5;
    EXPECT_FALSE(GameStateViewModel::ShouldShowForcedAds());
    GameStateViewModel::FinishFTUE();
    EXPECT_TRUE(GameStateViewModel::ShouldShowForcedAds());
}

TEST_F(GameStateViewModelTest, TutorialStepsWriteTheirFlagsSaveAndThenRaise) {
    // The whole tutorial state in one value. The defaulted comparison checks six flags at once, so
    // a step that touches a flag it should leave alone fails as well.
    struct Flags {
        bool joystickDone, upgradeInProgress, upgradeDone, marketsInProgress, marketsDone, ftueInProgress;
        bool operator==(const Flags&) const = default;
    };
    // The initializers must keep the order in which Flags declares its members. They are all bool,
    // so two swapped entries would compile and compare the wrong flags.
    auto read = [] {
        return Flags{GameStateViewModel::JoystickFTUEDone(), GameStateViewModel::UpgradeScreenFTUEInProgress(),
                     GameStateViewModel::UpgradeScreenFTUEDone(), GameStateViewModel::MarketsFTUEInProgress(),
                     GameStateViewModel::MarketsFTUEDone(), GameStateViewModel::FTUEInProgress()};
    };
    Player();  // built first: building wears the default skin, which saves
    // What each handler sees when it runs.
    std::vector<std::string> raised;
    // Declared before the subscriptions below, so the lists outlive the handles whose handlers
    // write into them.
    std::vector<Flags> seen;
    // Makes a handler for one event. The inner lambda takes name by value because it outlives this
    // call, where a reference to the parameter would dangle; the lists are captured by reference.
    // The suffix is added when a save is already queued as the handler runs, which is how the
    // order of saving and raising becomes visible.
    auto record = [&](const char* name) {
        return [&, name] {
            raised.push_back(name + std::string(_scheduler->SaveQueued() ? " after the save" : ""));
            seen.push_back(read());
        };
    };
    auto s1 = GameStateViewModel::FTUEFinished().Subscribe(record("FTUEFinished"));
    auto s2 = GameStateViewModel::FTUEUpgradesFinished().Subscribe(record("FTUEUpgradesFinished"));
    auto s3 = GameStateViewModel::FTUEMarketsFinished().Subscribe(record("FTUEMarketsFinished"));

    // One row of the script: the call, the flags expected after it, the event it raises (null for
    // none) and whether it queues a save.
    struct Step {
        const char* name;
        std::function<void()> run;
        Flags after;
        const char* raises;
        bool saves = true;
    };
    // The rows run in sequence on one save, so each expected state builds on the row before it.
    // Inserting or moving a row changes what the later rows start from.
    const Step steps[] = {
        {"new game", [] {}, {false, false, false, false, false, true}, nullptr, false},
        {"joystick", GameStateViewModel::FinishJoystickFTUE, {true, false, false, false, false, true}, nullptr},
        {"main tutorial", GameStateViewModel::FinishFTUE, {true, false, false, false, false, false}, "FTUEFinished"},
        {"upgrade step starts", GameStateViewModel::StartUpgradeFTUE, {true, true, false, false, false, false}, nullptr},
        {"upgrade step ends", GameStateViewModel::FinishUpgradeFTUE, {true, false, true, false, false, false},
         "FTUEUpgradesFinished"},
        {"markets step starts", GameStateViewModel::StartMarketsFTUE, {true, false, true, true, false, false}, nullptr},
        {"markets step ends", GameStateViewModel::FinishMarketsFTUE, {true, false, true, false, true, false},
         "FTUEMarketsFinished"},
        // A done upgrades step does not start again: its running flag would hold the mascot for good.
        {"upgrade step starts once done", GameStateViewModel::StartUpgradeFTUE, {true, false, true, false, true, false},
         nullptr, false},
        // The markets step runs again for the next market bought, and ends again at the button.
        {"markets step starts for the next market", GameStateViewModel::StartMarketsFTUE,
         {true, false, true, true, true, false}, nullptr},
        {"markets step ends again", GameStateViewModel::FinishMarketsFTUE, {true, false, true, false, true, false},
         "FTUEMarketsFinished"},
        // Finishing again checks nothing and sets the flags all the same.
        {"upgrade step ends again", GameStateViewModel::FinishUpgradeFTUE, {true, false, true, false, true, false},
         "FTUEUpgradesFinished"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Writes whatever is still pending, so that both the suffix in the handler and the check
        // at the end of the loop speak of this step alone.
        TakeQueuedSave();
        raised.clear();
        seen.clear();
        step.run();
        EXPECT_EQ(read(), step.after);
        // Two accessors for one state: they must agree after each row, including rows that have
        // nothing to do with upgrades.
        EXPECT_EQ(GameStateViewModel::FTUEUpgradesInProgress(), GameStateViewModel::UpgradeScreenFTUEInProgress());
        if (step.raises) {
            EXPECT_EQ(raised, (std::vector<std::string>{step.raises + std::string(" after the save")}));
            // One entry, equal to the final flags: the handler ran once and already saw the
            // finished state, not a half-written one.
            EXPECT_EQ(seen, (std::vector<Flags>{step.after}));
        } else {
            EXPECT_TRUE(raised.empty());
        }
        EXPECT_EQ(TakeQueuedSave(), step.saves);
    }
}

TEST_F(GameStateViewModelTest, MarketsAreListedInTypeOrderWithTheSavedCurrentOne) {
    // Saved in the other order: the map still goes by type.
    auto& markets = Saved().Markets.value();
    // Plain auto copies the handles out of the map, so the records survive Clear() and can be
    // added back in the reverse order.
    auto pizzeria = markets.At(MarketType::Pizzeria);
    auto fruit = markets.At(MarketType::FruitOasis);
    markets.Clear();
    markets.Add(MarketType::Pizzeria, pizzeria);
    markets.Add(MarketType::FruitOasis, fruit);
    // This has to come before the first use of the facade, which the next line makes; the current
    // market is chosen during the build.
    Saved().CurrentMarket = MarketType::Pizzeria;

    EXPECT_EQ(MarketTypes(), (std::vector{MarketType::FruitOasis, MarketType::Pizzeria}));
    // Compares the pointers, so the current market must be the very view model in the map and not
    // a second one over the same record.
    EXPECT_EQ(GameStateViewModel::CurrentMarket().Value(), GameStateViewModel::MarketsViewModels().At(MarketType::Pizzeria));
    EXPECT_EQ(GameStateViewModel::CurrentMarket().Value()->MarketType(), MarketType::Pizzeria);
}

TEST_F(GameStateViewModelTest, AMarketNoLongerConfiguredKeepsItsRecordWithoutAViewModel) {
    // Market() builds the facade just to borrow a configuration for the new record. Without the
    // Reset() after it, the Bakery entry would be added too late for the build to notice it.
    auto bakery = SaveGameService::CreateMarketData(Market(MarketType::Pizzeria).Configuration(), 1);
    GameStateViewModel::Reset();
    Saved().Markets->Add(MarketType::Bakery, bakery);
    Saved().CurrentMarket = MarketType::Bakery;

    // This call triggers the second build, which logs the two warnings checked below.
    EXPECT_EQ(MarketTypes(), (std::vector{MarketType::FruitOasis, MarketType::Pizzeria}));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning,
                              "The saved market Bakery is not configured; its record is kept without a view model"));
    EXPECT_TRUE(Saved().Markets->ContainsKey(MarketType::Bakery));
    // The current market falls back to the first one.
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning,
                              "The saved current market Bakery has no view model; the game goes on in FruitOasis"));
    EXPECT_EQ(GameStateViewModel::CurrentMarket().Value()->MarketType(), MarketType::FruitOasis);
    // The fallback is written back to the save and queued, so the tree and the view model agree on
    // the market again.
    EXPECT_EQ(Saved().CurrentMarket, MarketType::FruitOasis);
    EXPECT_TRUE(TakeQueuedSave());
}

TEST_F(GameStateViewModelTest, TheFirstSkinOwnedByDefaultIsWornWhenNoneIsSaved) {
    // Two skins are owned by default, classic before panda.
    EXPECT_EQ(Player().CustomizationViewModel().EquippedSkin.Value(), "classic");
    EXPECT_EQ(Saved().Player->EquippedSkin, "classic");
    // Also writes the save that the default skin queued. Left pending, it would make the last
    // check of this test fail.
    EXPECT_TRUE(TakeQueuedSave());

    // The skin is chosen while the player's view model is built, so a fresh build is needed to see
    // how a saved value is treated.
    GameStateViewModel::Reset();
    Saved().Player->EquippedSkin = "";  // an empty id is a choice: kept
    EXPECT_EQ(Player().CustomizationViewModel().EquippedSkin.Value(), "");
    EXPECT_FALSE(TakeQueuedSave());
}

// The save gets one record with an id the catalogue lacks. It yields an error line and no view
// model, while the record stays in the save, so nothing the player owned is dropped.
TEST_F(GameStateViewModelTest, CosmeticItemsFollowTheSavedRecordsThatTheCatalogueNames) {
    auto& records = Saved().CustomizationItems.value();
    auto lost = std::make_shared<CustomizationItemData>();
    lost->Id = "sombrero";
    records.Add("sombrero", lost);

    std::vector<std::string> ids;
    for (const auto& [id, item] : GameStateViewModel::CustomizationItems()) ids.push_back(id);
    // The expected order is hats first, then skins, each group by id.
    EXPECT_EQ(ids, (std::vector<std::string>{"cap", "crown", "helmet", "propeller", "classic", "fox", "panda"}));
    // The pointer form of dynamic_cast gives null for another type, so these two checks prove that
    // a hat and a skin get their own classes.
    EXPECT_NE(dynamic_cast<CustomizationHatItemViewModel*>(GameStateViewModel::CustomizationItems().At("cap").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CustomizationSkinItemViewModel*>(GameStateViewModel::CustomizationItems().At("fox").get()),
              nullptr);
    // Compares the full list of error lines, so the configured items must have logged none.
    EXPECT_EQ(_log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"Customization item sombrero not found in configuration"}));
    EXPECT_TRUE(records.ContainsKey("sombrero"));
}

TEST_F(GameStateViewModelTest, LoadMarketMakesTheMarketCurrentSavesAndLoadsItsScene) {
    const auto& pizzeria = Market(MarketType::Pizzeria).Configuration();
    const auto& fruit = Market(MarketType::FruitOasis).Configuration();
    // Kept to show at the end that travelling back finds the same object, not a rebuilt one.
    auto fruitViewModel = GameStateViewModel::CurrentMarket().Value();
    // Reading the markets above built the facade, which queued a save for the default skin. It is
    // cleared here so the next check sees LoadMarket's own save.
    TakeQueuedSave();

    GameStateViewModel::LoadMarket(pizzeria);
    EXPECT_EQ(GameStateViewModel::CurrentMarket().Value(), GameStateViewModel::MarketsViewModels().At(MarketType::Pizzeria));
    EXPECT_EQ(Saved().CurrentMarket, MarketType::Pizzeria);
    EXPECT_TRUE(TakeQueuedSave());
    Frame();
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{"Pizzeria"}));

    // The same market again still writes, saves and reloads; the view model keeps its state.
    GameStateViewModel::LoadMarket(pizzeria);
    EXPECT_TRUE(TakeQueuedSave());
    Frame();
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{"Pizzeria", "Pizzeria"}));
    GameStateViewModel::LoadMarket(fruit);
    EXPECT_EQ(GameStateViewModel::CurrentMarket().Value(), fruitViewModel);
}

// The market being played is one the player has opened: going to a bought market reveals it, in the record and
// once in its observable, within the travel's save. A locked market (only a debug save goes there) stays locked
// and unrevealed, and a revealed one is gone to again without complaint.
TEST_F(GameStateViewModelTest, LoadMarketRevealsABoughtMarketNotYetRevealed) {
    MarketStateViewModel& pizzeria = Market(MarketType::Pizzeria);
    // The first LoadMarket below covers the locked case, so the test stops here if the fixture has
    // the market unlocked from the start.
    ASSERT_FALSE(pizzeria.IsUnlocked()->Value());
    std::vector<bool> revealed;
    // Collects each change instead of the latest value, so a second raise would show up as a
    // second entry.
    auto subscription = pizzeria.IsRevealed()->ValueChanged.Subscribe([&](bool, bool now) { revealed.push_back(now); });
    TakeQueuedSave();

    GameStateViewModel::LoadMarket(pizzeria.Configuration());
    EXPECT_FALSE(Saved().Markets->At(MarketType::Pizzeria)->IsRevealed);
    EXPECT_TRUE(revealed.empty());

    pizzeria.Unlock();
    GameStateViewModel::LoadMarket(pizzeria.Configuration());
    EXPECT_TRUE(Saved().Markets->At(MarketType::Pizzeria)->IsRevealed);
    EXPECT_EQ(revealed, std::vector<bool>{true});
    EXPECT_TRUE(TakeQueuedSave());

    // The list still has one entry afterwards: going to a revealed market does not raise the
    // observable again.
    EXPECT_NO_THROW(GameStateViewModel::LoadMarket(pizzeria.Configuration()));
    EXPECT_EQ(revealed, std::vector<bool>{true});
}

// The lookup has to fail before anything is written. Otherwise the save could name a market that
// has no view model.
TEST_F(GameStateViewModelTest, LoadMarketOfAMarketWithoutAViewModelChangesNothing) {
    MarketConfigurationData bakery;
    bakery.MarketType = MarketType::Bakery;
    auto current = GameStateViewModel::CurrentMarket().Value();
    TakeQueuedSave();
    EXPECT_THROW(GameStateViewModel::LoadMarket(bakery), KeyNotFoundError);
    EXPECT_EQ(GameStateViewModel::CurrentMarket().Value(), current);
    EXPECT_EQ(Saved().CurrentMarket, MarketType::FruitOasis);
    EXPECT_FALSE(TakeQueuedSave());
    // Runs a frame so that a scene load requested in spite of the exception would show up in the
    // list.
    Frame();
    EXPECT_TRUE(loadedScenes.empty());
}

TEST_F(GameStateViewModelTest, FlagsReadTheLiveSaveTree) {
    EXPECT_TRUE(GameStateViewModel::FTUEInProgress());
    // A copy, so the tree in use keeps its own values until SetSaveData() swaps the trees. The
    // changed answers then come from the swap, which would fail if the facade had cached the flags
    // or held on to the old tree.
    auto replaced = std::make_shared<SaveData>(Saved());
    replaced->FTUEInProgress = false;
    replaced->SessionCount = 9;
    SaveGameService::SetSaveData(replaced);
    EXPECT_FALSE(GameStateViewModel::FTUEInProgress());
    EXPECT_EQ(GameStateViewModel::SessionCount(), 9);
}

// With no save loaded the first build throws, and loading one afterwards does not repair it: later
// calls throw the same error until Reset() permits a new build.
TEST_F(GameStateViewModelTest, AFacadeThatCannotBeBuiltStaysUnusable) {
    SaveGameService::Reset();
    EXPECT_THROW(GameStateViewModel::GameStatePlayerViewModel(), InvalidOperationError);
    SaveGameService::Load();
    EXPECT_THROW(GameStateViewModel::MarketsViewModels(), InvalidOperationError);
    GameStateViewModel::Reset();
    EXPECT_EQ(GameStateViewModel::MarketsViewModels().Count(), 2u);
}

}  // namespace
}  // namespace game
