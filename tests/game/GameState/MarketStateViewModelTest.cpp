/*
 * Covers the view model of one market: income and its timer, unlock and reveal, reward, promotion,
 * sale prices and completion. A test that needs a particular state edits the saved record first
 * and then asks for the view model through Market, because object states are taken from the record
 * when the view model is built. The results are checked in the record, in the observables, in the
 * recorded analytics events and in the save, which is either queued or written at once. The store,
 * clock and engine come from the base fixture, so a test moves time by advancing the clock itself.
 */
#include "game/GameState/MarketStateViewModel.h"

#include "game/GameState/GameStateTestSetup.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/Utils/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;

class MarketStateViewModelTest : public GameStateTestSetup {
protected:
    // Hands out the live record of the loaded save by reference, so writes through it change that
    // save. Take it again after a reload or a promotion, which put another record in its place.
    static MarketData& Record(MarketType type) { return *Saved().Markets->At(type); }
    // Marks that many of FruitOasis's generators, shelves and assistants unlocked in the save.
    static void UnlockInSave(int count) {
        // Generators come first, then shelves, then assistants. FruitOasis has 3 + 2 + 2 of them,
        // so a count of 3 covers the generators and 6 leaves one assistant locked. The register
        // and the next-market node are left out because they do not count towards progress. Flags
        // are set and never cleared, and a count above 7 makes at() throw.
        auto& market = Record(MarketType::FruitOasis);
        std::vector<UnlockableObjectData*> objects;
        for (auto& [identity, record] : *market.GeneratorsData) objects.push_back(record.get());
        for (auto& [identity, record] : *market.ShelvesData) objects.push_back(record.get());
        for (auto& [identity, record] : *market.AssistantsData) objects.push_back(record.get());
        for (int i = 0; i < count; ++i) objects.at(static_cast<size_t>(i))->IsUnlocked = true;
    }
    // Keeps the map's own iteration order, so comparing the result checks the order as well as the
    // members.
    static std::vector<MarketIdentity> Keys(const MarketStateViewModel::UnlockableObjectsMap& map) {
        std::vector<MarketIdentity> keys;
        for (const auto& [identity, object] : map) keys.push_back(identity);
        return keys;
    }
    // Reads back the text held by the store, so it shows what was written and not the state in
    // memory. A save must already be stored under the key.
    std::shared_ptr<SaveData> StoredSave() const {
        return SaveDataSerializer::Read(*_store->TryGetString(SaveGameService::SavedGameKey));
    }
    static std::shared_ptr<ProductData> Product(std::vector<std::shared_ptr<const ProductData>> ingredients = {}) {
        auto product = std::make_shared<ProductData>();
        product->Ingredients = std::move(ingredients);
        return product;
    }
};

TEST_F(MarketStateViewModelTest, ObjectsAreListedRegisterAssistantsGeneratorsShelvesThenTheNode) {
    using enum MarketIdentity;
    EXPECT_EQ(Keys(Market(MarketType::FruitOasis).UnlockableObjectsViewModels()),
              (std::vector{CASHREGISTER, CASHIER, SERVANT_1, GENERATOR_A_1, GENERATOR_A_2, GENERATOR_A_3, SHELF_1,
                           SHELF_2, NEXT_MARKET}));
    // The last market has no next-market node.
    EXPECT_EQ(Keys(Market(MarketType::Pizzeria).UnlockableObjectsViewModels()),
              (std::vector{CASHREGISTER, GENERATOR_B_1, SHELF_1}));
    auto& fruit = Market(MarketType::FruitOasis);
    // The combined map holds the same view model objects as the maps by kind, not copies, so a
    // change made through one is seen through the other.
    EXPECT_EQ(fruit.UnlockableObjectsViewModels().At(CASHIER), fruit.AssistantsViewModels().At(CASHIER));
    EXPECT_EQ(fruit.UnlockableObjectsViewModels().At(CASHREGISTER), fruit.CashRegisterViewModel());
}

TEST_F(MarketStateViewModelTest, IncomeIsTheRankTimesTheProgressTimesATruncatedShare) {
    struct Case {
        int unlocked;
        int32_t rank;
        int32_t income;
    };
    // MaxIncome 100 over 7 points: 14 a point.
    const Case cases[] = {{0, 1, 0}, {3, 2, 84}, {7, 3, 294}};
    // The division truncates before anything is multiplied: 100 / 7 gives 14, so 3 unlocked at
    // rank 2 earn 2 * 3 * 14 = 84, where dividing last would give 85. All 7 at rank 3 earn 294,
    // not 300.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        // The order of these steps matters. Load has to come before the record is edited, or the
        // edits would go to a record that is then replaced, and Market has to come after the edits
        // so that the view model is built from them.
        _store->SetString(SaveGameService::SavedGameKey, "");
        SaveGameService::Load();
        GameStateViewModel::Reset();
        UnlockInSave(c.unlocked);
        Record(MarketType::FruitOasis).CurrentRank = c.rank;
        auto& market = Market(MarketType::FruitOasis);
        EXPECT_EQ(market.PointsToComplete(), 7);
        EXPECT_EQ(market.CurrentProgress(), c.unlocked);
        EXPECT_EQ(market.IsProgressComplete(), c.unlocked == 7);
        EXPECT_EQ(market.CurrentIncome(), c.income);
    }
}

TEST_F(MarketStateViewModelTest, AMarketWithoutObjectsIsCompleteAndEarnsNothing) {
    auto record = std::make_shared<MarketData>();
    MarketStateViewModel market(MarketType::Pizzeria, record);
    EXPECT_EQ(market.PointsToComplete(), 0);
    // With 0 points there is nothing to divide the maximum income by, so the result has to be 0
    // without a division. Progress of 0 out of 0 counts as complete.
    EXPECT_EQ(market.CurrentIncome(), 0);
    EXPECT_TRUE(market.IsProgressComplete());
    // The same record was accepted for Pizzeria above, so it is the market type that the
    // constructor cannot find.
    EXPECT_THROW(MarketStateViewModel(MarketType::Bakery, record), KeyNotFoundError);
}

TEST_F(MarketStateViewModelTest, IncomeIsCollectedOnceEveryThreeHours) {
    UnlockInSave(3);
    auto& market = Market(MarketType::FruitOasis);  // income 42
    const int32_t money = Player().CurrentMoney().Value();
    EXPECT_EQ(market.TimeToCollectIncome(), 3h);
    EXPECT_FALSE(market.CanCollectIncome());
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked too.
    // ADD_FAILURE reports the case in which nothing is thrown.
    try {
        market.CollectIncome(1);
        ADD_FAILURE() << "collected before the timer was due";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot collect income yet");
    }
    EXPECT_EQ(Player().CurrentMoney().Value(), money);

    _clock->Advance(3h);
    EXPECT_TRUE(market.CanCollectIncome());
    // The argument multiplies the income: 2 * 42 = 84. Collecting also restarts the three hours
    // from the present moment, so a second call right afterwards is refused and pays nothing.
    market.CollectIncome(2);
    EXPECT_EQ(Player().CurrentMoney().Value(), money + 84);
    EXPECT_EQ(market.TimeToCollectIncome(), 3h);
    // The refused call before this one sent no event, so the list holds the successful collection
    // alone.
    EXPECT_EQ(_analytics.events,
              (std::vector<AnalyticsRecorder::Event>{{"marketCollectIncome", "marketName=FruitOasis"}}));
    EXPECT_THROW(market.CollectIncome(1), InvalidOperationError);
    EXPECT_EQ(Player().CurrentMoney().Value(), money + 84);
}

TEST_F(MarketStateViewModelTest, TheIncomeTimerFollowsTheClock) {
    auto& market = Market(MarketType::FruitOasis);
    // Setting the clock back an hour lengthens the wait to 3 + 1 = 4 hours. The 5 hours forward
    // then leave 4 - 5 = -1: the time left is not held at zero, and a negative value still allows
    // collecting.
    _clock->Advance(-1h);
    EXPECT_EQ(market.TimeToCollectIncome(), 4h);
    _clock->Advance(5h);
    EXPECT_EQ(market.TimeToCollectIncome(), -1h);
    EXPECT_TRUE(market.CanCollectIncome());
    // A change of the local offset does not move the timer.
    _clock->SetLocalOffset(std::chrono::hours(-5));
    EXPECT_EQ(market.TimeToCollectIncome(), -1h);
}

TEST_F(MarketStateViewModelTest, UnlockAndRevealHappenOnce) {
    auto& pizzeria = Market(MarketType::Pizzeria);
    std::vector<bool> unlocked;
    // The observable passes the old value and the new one, of which the new one is kept. The
    // subscription is held in a variable so that it lasts to the end of the test.
    auto subscription = pizzeria.IsUnlocked()->ValueChanged.Subscribe([&](bool, bool value) { unlocked.push_back(value); });
    // Takes away a save that may already be queued, so that the check after Unlock can be credited
    // to Unlock.
    TakeQueuedSave();

    pizzeria.Unlock();
    EXPECT_TRUE(Record(MarketType::Pizzeria).IsUnlocked);
    EXPECT_EQ(unlocked, (std::vector<bool>{true}));
    EXPECT_TRUE(TakeQueuedSave());
    EXPECT_EQ(_analytics.events, (std::vector<AnalyticsRecorder::Event>{{"marketUnlocked", "marketName=Pizzeria"}}));
    try {
        pizzeria.Unlock();
        ADD_FAILURE() << "unlocked twice";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Market is already unlocked");
    }

    pizzeria.Reveal();
    EXPECT_TRUE(Record(MarketType::Pizzeria).IsRevealed);
    EXPECT_TRUE(pizzeria.IsRevealed()->Value());
    EXPECT_TRUE(TakeQueuedSave());
    try {
        pizzeria.Reveal();
        ADD_FAILURE() << "revealed twice";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Market is already revealed");
    }
    // Still the one event of the first Unlock: neither Reveal nor the refused calls report
    // anything. The refused Reveal queues no save either.
    EXPECT_EQ(_analytics.events.size(), 1u);
    EXPECT_FALSE(TakeQueuedSave());
}

TEST_F(MarketStateViewModelTest, ClaimingTheRewardGrantsNothingByItself) {
    auto& market = Market(MarketType::FruitOasis);
    const int32_t gems = Player().CurrentGems().Value();
    // The claim sets the flag, queues a save and reports an event. The gems are compared before
    // and after because paying them out is not part of this call.
    market.ClaimMarketReward();
    EXPECT_TRUE(market.RewardClaimed()->Value());
    EXPECT_TRUE(Record(MarketType::FruitOasis).MarketRewardClaimed);
    EXPECT_EQ(Player().CurrentGems().Value(), gems);
    EXPECT_TRUE(TakeQueuedSave());
    EXPECT_EQ(_analytics.events,
              (std::vector<AnalyticsRecorder::Event>{{"marketClaimReward", "marketName=FruitOasis"}}));
}

TEST_F(MarketStateViewModelTest, APromotionNeedsTheWholeMarketAndItsRewardBelowTheTopRank) {
    struct Case {
        int unlocked;
        bool claimed;
        int32_t rank;
        bool canUpgrade;
    };
    const Case cases[] = {{7, true, 1, true}, {7, true, 2, true}, {7, true, 3, false}, {6, true, 1, false},
                          {7, false, 1, false}};
    // The last three cases break one condition apiece: rank 3 is the top rank, six of seven
    // objects leave the progress unfinished, and the last reward is unclaimed.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " unlocked, rank " + std::to_string(c.rank));
        // Reloading keeps one case from leaking into the next. The fourth unlocks 6 objects after
        // three cases with 7, and since UnlockInSave clears no flags, a record carried over would
        // still be complete.
        _store->SetString(SaveGameService::SavedGameKey, "");
        SaveGameService::Load();
        GameStateViewModel::Reset();
        UnlockInSave(c.unlocked);
        Record(MarketType::FruitOasis).MarketRewardClaimed = c.claimed;
        Record(MarketType::FruitOasis).CurrentRank = c.rank;
        EXPECT_EQ(Market(MarketType::FruitOasis).CanUpgrade(), c.canUpgrade);
    }
}

TEST_F(MarketStateViewModelTest, APromotionStartsTheMarketOverAtTheNextRankAndWritesAtOnce) {
    UnlockInSave(7);
    Record(MarketType::FruitOasis).MarketRewardClaimed = true;
    auto& market = Market(MarketType::FruitOasis);
    // Taken before the promotion so that the view models handed out afterwards can be told apart
    // from these.
    auto oldGenerator = market.GeneratorsViewModels().At(MarketIdentity::GENERATOR_A_1);
    auto oldRank = market.CurrentRank();
    std::vector<int32_t> rankRaises;
    // Listens to the rank observable that Promote replaces. It stays silent, so code that shows
    // the rank has to take the new observable after a promotion.
    auto subscription = oldRank->ValueChanged.Subscribe([&](int32_t, int32_t rank) { rankRaises.push_back(rank); });
    const int saves = _store->Saves();

    market.Promote();
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info,
                              "PROMOTE, Creating market data for market: FruitOasis, current rank: 1"));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info,
                              "PROMOTE, Created market data for market: FruitOasis, current rank: 2"));
    EXPECT_EQ(_store->Saves(), saves + 1);

    // Fetched after Promote, because the promotion builds a new record. The market stays unlocked
    // and revealed, while the claimed reward is reset along with the progress.
    auto& record = Record(MarketType::FruitOasis);
    EXPECT_EQ(record.CurrentRank, 2);
    EXPECT_TRUE(record.IsUnlocked);
    EXPECT_TRUE(record.IsRevealed);
    EXPECT_FALSE(record.MarketRewardClaimed);
    EXPECT_EQ(StoredSave()->Markets->At(MarketType::FruitOasis)->CurrentRank, 2);

    // New view models over the new record; the old ones stay with their subscribers.
    EXPECT_EQ(GameStateViewModel::MarketsViewModels().At(MarketType::FruitOasis).get(), &market);
    EXPECT_NE(market.GeneratorsViewModels().At(MarketIdentity::GENERATOR_A_1), oldGenerator);
    EXPECT_NE(market.CurrentRank(), oldRank);
    EXPECT_EQ(market.CurrentRank()->Value(), 2);
    EXPECT_TRUE(rankRaises.empty());
    EXPECT_FALSE(market.RewardClaimed()->Value());
    EXPECT_EQ(market.CurrentProgress(), 0);

    // Prices doubled against rank 1.
    EXPECT_EQ(market.UnlockableObjectsViewModels().At(MarketIdentity::GENERATOR_A_1)->UnlockMoneyLeft().Value(), 180);
    EXPECT_EQ(market.UnlockableObjectsViewModels().At(MarketIdentity::SHELF_2)->UnlockMoneyLeft().Value(), 80);
    // The node costs 2 * 500 = 1000 at rank 2, while Pizzeria's own UnlockPrice below stays at
    // 500. The doubling follows the rank of the market that holds the object.
    EXPECT_EQ(market.UnlockableObjectsViewModels().At(MarketIdentity::NEXT_MARKET)->UnlockMoneyLeft().Value(), 1000);
    EXPECT_EQ(market.GeneratorsViewModels().At(MarketIdentity::GENERATOR_A_1)->CostToUpgrade(), 200);
    EXPECT_EQ(market.UnlockPrice(), 0);
    EXPECT_EQ(Market(MarketType::Pizzeria).UnlockPrice(), 500);
}

TEST_F(MarketStateViewModelTest, SalePricesAreDoubledBeforeTheyAreRoundedUp) {
    auto raw = Product();
    auto twoRaw = Product({Product(), Product()});  // base price 5
    auto& doubleMoney = GameStateViewModel::BuffsViewModel().DoubleMoneyBuff();
    auto& fruit = Market(MarketType::FruitOasis);  // income multiplier 1.25
    auto& pizzeria = Market(MarketType::Pizzeria);  // 1
    // 5 * 1.25 = 6.25 is rounded up to 7. With the buff it is 12.5, rounded up to 13; doubling
    // after the rounding would give 14.
    EXPECT_EQ(fruit.GetProductPrice(*twoRaw), 7);
    EXPECT_EQ(pizzeria.GetProductPrice(*raw), 1);
    doubleMoney.Activate(3min);
    EXPECT_EQ(fruit.GetProductPrice(*twoRaw), 13);
    EXPECT_EQ(pizzeria.GetProductPrice(*raw), 2);
    // Ended here so that the last check sees the rank alone: rank 2 doubles 6.25 to 12.5 just as
    // the buff did, which gives 13 again.
    doubleMoney.Deactivate();

    _store->SetString(SaveGameService::SavedGameKey, "");
    SaveGameService::Load();
    GameStateViewModel::Reset();
    Record(MarketType::FruitOasis).CurrentRank = 2;
    // Looked up again rather than read through fruit, which was handed out before the reset.
    EXPECT_EQ(Market(MarketType::FruitOasis).GetProductPrice(*twoRaw), 13);
}

TEST_F(MarketStateViewModelTest, CompletingAMarketUnlocksItAndTheNextOneThenWritesAndQuits) {
    auto& fruit = Market(MarketType::FruitOasis);
    std::vector<std::string> events;
    // The three subscriptions write into one list, so the check covers the order of the signals
    // and that each is raised once.
    auto s1 = GameStateViewModel::FTUEFinished().Subscribe([&] { events.push_back("FTUEFinished"); });
    auto s2 = GameStateViewModel::FTUEUpgradesFinished().Subscribe([&] { events.push_back("FTUEUpgradesFinished"); });
    auto s3 = GameStateViewModel::FTUEMarketsFinished().Subscribe([&] { events.push_back("FTUEMarketsFinished"); });
    const int saves = _store->Saves();

    fruit.CompleteMarket();
    EXPECT_EQ(events, (std::vector<std::string>{"FTUEFinished", "FTUEUpgradesFinished", "FTUEMarketsFinished"}));
    EXPECT_TRUE(GameStateViewModel::JoystickFTUEDone());
    // One write made at once, not a queued save, which would still be waiting when the quit is
    // requested.
    EXPECT_EQ(_store->Saves(), saves + 1);
    EXPECT_TRUE(_engine->QuitRequested());

    auto stored = StoredSave();
    const auto& market = *stored->Markets->At(MarketType::FruitOasis);
    // The register and the next-market node are single records outside the three maps, so they are
    // added by hand: 2 + 7 = 9 objects to check.
    std::vector<const UnlockableObjectData*> objects{market.CashRegisterData.get(), market.NextMarketData.get()};
    for (const auto& [identity, record] : *market.GeneratorsData) objects.push_back(record.get());
    for (const auto& [identity, record] : *market.ShelvesData) objects.push_back(record.get());
    for (const auto& [identity, record] : *market.AssistantsData) objects.push_back(record.get());
    for (const auto* object : objects) {
        EXPECT_TRUE(object->IsUnlocked);
        EXPECT_EQ(object->UnlockMoneyLeft, 0);
    }
    EXPECT_TRUE(stored->Markets->At(MarketType::Pizzeria)->IsUnlocked);
    EXPECT_TRUE(Market(MarketType::Pizzeria).IsUnlocked()->Value());
    // The object view models are not refreshed; the game quits.
    EXPECT_FALSE(fruit.CashRegisterViewModel()->IsUnlocked().Value());
}

TEST_F(MarketStateViewModelTest, CompletingWhenTheNextMarketIsUnlockedFailsBeforeItWritesAtOnce) {
    Market(MarketType::Pizzeria).Unlock();
    const int saves = _store->Saves();
    // Completing a market also unlocks the next one, which is refused if that is already unlocked.
    // The exception leaves before the write and the quit but after FruitOasis's own records have
    // changed.
    EXPECT_THROW(Market(MarketType::FruitOasis).CompleteMarket(), InvalidOperationError);
    EXPECT_EQ(_store->Saves(), saves);
    EXPECT_FALSE(_engine->QuitRequested());
    // The changed records reach the save through the queued one.
    EXPECT_TRUE(TakeQueuedSave());
    EXPECT_TRUE(StoredSave()->Markets->At(MarketType::FruitOasis)->CashRegisterData->IsUnlocked);

    // The last market has no next one to unlock.
    Market(MarketType::Pizzeria).CompleteMarket();
    EXPECT_TRUE(_engine->QuitRequested());
}

}  // namespace
}  // namespace game
