/*
 * Buys customization items for money, gems, tickets, watched ads or nothing, and checks what each
 * purchase leaves in the save, the observables, the analytics and the save queue. A purchase is a
 * task: the test starts it, answers the scripted ad where one is needed, runs a frame so that the
 * waiting code continues, and then reads the result. The last tests cover which items count as
 * worn and how ownership by default combines with the saved record.
 */
#include "game/GameState/CustomizationItemViewModel.h"

#include "game/GameState/GameStateTestSetup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

class CustomizationItemViewModelTest : public GameStateTestSetup {
protected:
    static CustomizationItemViewModel& Item(const std::string& id) { return *GameStateViewModel::CustomizationItems().At(id); }
    // Starts a purchase and lets the frame loop carry it as far as it goes.
    engine::Task<bool> Buy(const std::string& id) {
        // The task is returned as it stands after one frame. A purchase that waits for an ad would
        // still be open, so this helper suits prices that need no answer.
        auto purchase = Item(id).TryBuy();
        Frame();
        return purchase;
    }
    std::vector<AnalyticsRecorder::Event> Bought(const std::string& id) {
        return {{"customization_buyItem", "item=" + id}};
    }

    ScriptedAds _ads;
};

TEST_F(CustomizationItemViewModelTest, APriceInMoneyOrGemsIsPaidWhenTheBalanceCoversIt) {
    struct Case {
        const char* id;
        int32_t balance;
        bool bought;
    };
    const Case cases[] = {
        {"cap", 500, true},      // money 500: exactly enough
        {"cap", 499, false},
        {"helmet", 50, true},    // gems 50
        {"helmet", 49, false},
        {"propeller", 2, true},  // tickets 2
        {"propeller", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.balance));
        // Items belong to the state that is dropped here, so the item is looked up again after
        // loading, and the subscription is made on the new one.
        GameStateViewModel::Reset();
        _store->SetString(SaveGameService::SavedGameKey, "");
        SaveGameService::Load();  // a new game each time
        auto& player = *Saved().Player;
        // All three currencies get the same balance, so the item's price alone decides which of
        // them is charged.
        player.CurrentMoney = player.CurrentGems = player.CurrentAdTickets = c.balance;
        _analytics.events.clear();
        auto& item = Item(c.id);
        std::vector<bool> ownership;
        auto subscription = item.IsOwned.ValueChanged.Subscribe([&](bool, bool owned) { ownership.push_back(owned); });
        // Empties the save queue, so that the check after the purchase sees only a save caused by
        // the purchase.
        TakeQueuedSave();

        EXPECT_EQ(Buy(c.id).Result(), c.bought);
        EXPECT_EQ(Saved().CustomizationItems->At(c.id)->IsOwned, c.bought);
        const std::string id = c.id;
        // Reads the currency that the item is priced in. In the successful cases the balance
        // equals the price, so 0 must be left; a refused purchase leaves it untouched.
        const int32_t left = id == "cap"      ? Player().CurrentMoney().Value()
                             : id == "helmet" ? Player().CurrentGems().Value()
                                              : Player().CurrentAdTickets().Value();
        EXPECT_EQ(left, c.bought ? 0 : c.balance);
        // Ownership is raised once on success and not at all on refusal.
        EXPECT_EQ(ownership, c.bought ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(_analytics.events, c.bought ? Bought(c.id) : std::vector<AnalyticsRecorder::Event>{});
        EXPECT_EQ(TakeQueuedSave(), c.bought);
        EXPECT_EQ(_ads.requests, 0);
    }
}

TEST_F(CustomizationItemViewModelTest, AnItemWithoutAPriceIsBoughtAtOnce) {
    auto purchase = Item("fox").TryBuy();
    // No frame runs here: with nothing to pay or wait for, the task is complete when the call
    // returns.
    ASSERT_TRUE(purchase.IsCompleted());
    EXPECT_TRUE(purchase.Result());
    EXPECT_TRUE(Item("fox").IsOwned.Value());
    EXPECT_EQ(_analytics.events, Bought("fox"));
}

TEST_F(CustomizationItemViewModelTest, AnAdPriceIsEarnedOneWatchedVideoAtATime) {
    auto& crown = Item("crown");  // 3 ads
    std::vector<std::pair<int32_t, int32_t>> progress;
    auto subscription =
        crown.CurrentProgress.ValueChanged.Subscribe([&](int32_t from, int32_t to) { progress.emplace_back(from, to); });

    // The four rounds take the progress to 1, 1, 2 and 3. The second video is not watched to its
    // end and adds nothing, so the price of 3 is reached in the fourth round.
    const bool watched[] = {true, false, true, true};
    const bool bought[] = {false, false, false, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TakeQueuedSave();
        auto purchase = crown.TryBuy();
        EXPECT_FALSE(purchase.IsCompleted());
        _ads.AnswerNext(watched[i]);
        Frame();
        EXPECT_EQ(purchase.Result(), bought[i]);
        // Each watched ad queues a save even when the item is not bought yet, so progress is kept
        // between purchases. An unwatched one queues none.
        EXPECT_EQ(TakeQueuedSave(), watched[i]);
    }
    EXPECT_EQ(progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(Saved().CustomizationItems->At("crown")->CurrentProgress, 3);
    EXPECT_TRUE(crown.IsOwned.Value());
    EXPECT_EQ(_analytics.events, Bought("crown"));
}

TEST_F(CustomizationItemViewModelTest, EveryAwaitedAdCountsForThePurchaseThatAskedForIt) {
    auto& crown = Item("crown");
    auto first = crown.TryBuy();
    auto second = crown.TryBuy();
    // Both purchases are waiting when the answers come. Each adds one to the shared progress, 0 +
    // 1 + 1 = 2, which is below 3, so neither buys the item.
    _ads.AnswerNext(true);
    _ads.AnswerNext(true);
    Frame();
    EXPECT_FALSE(first.Result());
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(crown.CurrentProgress.Value(), 2);
}

TEST_F(CustomizationItemViewModelTest, AFailedAdReachesTheBuyer) {
    AdsManager::SetRewardedAdRequest([] {
        engine::TaskCompletionSource<bool> failed;
        failed.SetException(std::make_exception_ptr(std::runtime_error("no connection")));
        return failed.GetTask();
    });
    auto purchase = Item("crown").TryBuy();
    // The error is kept in the purchase's task and thrown again when the result is read. Progress
    // stays at 0, so a failed ad is not counted.
    EXPECT_THROW(purchase.Result(), std::runtime_error);
    EXPECT_EQ(Item("crown").CurrentProgress.Value(), 0);
}

TEST_F(CustomizationItemViewModelTest, WithoutAnAdsManagerNoAdIsWatched) {
    AdsManager::SetRewardedAdRequest(nullptr);
    auto purchase = Item("crown").TryBuy();
    // Without a request function there is nothing to wait for, so the purchase ends at once with
    // false and does not stay open.
    ASSERT_TRUE(purchase.IsCompleted());
    EXPECT_FALSE(purchase.Result());
    EXPECT_EQ(Item("crown").CurrentProgress.Value(), 0);
}

TEST_F(CustomizationItemViewModelTest, WornFollowsThePlayersIdsOfItsKind) {
    auto& cap = Item("cap");
    auto& fox = Item("fox");
    EXPECT_FALSE(cap.IsEquipped());  // no hat at all
    Player().EquipHat(std::string());
    EXPECT_FALSE(cap.IsEquipped());
    Player().EquipHat("cap");
    EXPECT_TRUE(cap.IsEquipped());
    EXPECT_FALSE(fox.IsEquipped());
    Player().EquipSkin("cap");  // a skin id that names the hat does not wear the hat twice
    EXPECT_FALSE(fox.IsEquipped());
    Player().EquipSkin("fox");
    EXPECT_TRUE(fox.IsEquipped());
    EXPECT_TRUE(cap.IsEquipped());
}

TEST_F(CustomizationItemViewModelTest, AnItemOwnedByDefaultStaysOwned) {
    auto& panda = Item("panda");
    EXPECT_TRUE(panda.IsOwned.Value());
    // The record says not owned while the observable says owned, so the default lies outside the
    // save. Code that reads only the record would miss such items.
    EXPECT_FALSE(Saved().CustomizationItems->At("panda")->IsOwned);
    // Progress refreshes the item from its record, whose flag is false. The default has to be
    // applied again at that point, or the item would be lost.
    panda.Progress(1);
    EXPECT_TRUE(panda.IsOwned.Value());
    EXPECT_EQ(panda.CurrentProgress.Value(), 1);
}

}  // namespace
}  // namespace game
