/*
 * Checks the player's tiers, currencies, speed and equipment through the view model, and compares
 * them with the save record beneath it. An operation changes the record, refreshes the observables
 * from it and queues a save, so the tests look at all three: the record's fields, the list of
 * raised values and the queue. Where a test writes to the record directly, an operation has to run
 * before the observables show the new values.
 */
#include "game/GameState/GameStatePlayerViewModel.h"

#include "game/GameState/GameStateTestSetup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;

class GameStatePlayerViewModelTest : public GameStateTestSetup {
protected:
    // Records every raise of the player's observables by name, with the new value.
    void RecordRaises() {
        auto& player = Player();
        auto watch = [this](ObservableVariable<int32_t>& observable, const char* name) {
            // The subscription is kept in a member because it has to outlive this function;
            // recording stops when it is destroyed.
            _subscriptions.push_back(observable.ValueChanged.Subscribe(
                [this, name](int32_t, int32_t value) { raises.push_back(name + std::string("=") + std::to_string(value)); }));
        };
        watch(player.CurrentMoney(), "money");
        watch(player.CurrentGems(), "gems");
        watch(player.CurrentAdTickets(), "tickets");
        watch(player.CurrentTier(), "tier");
        watch(player.MaxStack(), "maxStack");
    }

    std::vector<std::string> raises;
    // Declared after the list of raises and so destroyed before it, which leaves no callback that
    // could write into a destroyed list.
    std::vector<engine::Subscription> _subscriptions;
};

TEST_F(GameStatePlayerViewModelTest, TiersRaiseTheStackUpToTheMaximum) {
    auto& player = Player();
    EXPECT_EQ(player.Name(), "Player");
    EXPECT_TRUE(player.IsUnlocked().Value());
    EXPECT_EQ(player.CurrentTier().Value(), 0);
    EXPECT_EQ(player.MaxStack().Value(), 4);
    EXPECT_EQ(player.MaxTier(), 3);
    EXPECT_EQ(player.CostToUpgrade(), 10);
    EXPECT_FALSE(player.IsMaxTier());
    // The two texts are the bonus now and after the next upgrade: the stack of 4 is the base, +0,
    // and tier 1 gives 5, +1.
    EXPECT_EQ(player.GetUpgradeStats(), (std::vector<UpgradeStat>{{"Stacking level", "+0", "+1"}}));

    player.AddCurrentMoney(1000);
    // Both arrays are read at tier - 1. Tier 3 is the last and has no next price, so the costs
    // have one entry fewer and the check below skips that tier.
    const int32_t expectedStacks[] = {5, 6, 8};
    const int32_t expectedCosts[] = {150, 400};
    for (int tier = 1; tier <= 3; ++tier) {
        player.UpgradeTier();
        EXPECT_EQ(player.CurrentTier().Value(), tier);
        EXPECT_EQ(player.MaxStack().Value(), expectedStacks[tier - 1]);
        if (tier < 3) {
            EXPECT_EQ(player.CostToUpgrade(), expectedCosts[tier - 1]);
        }
    }
    // The new game's 150 and the 1000 added, less the prices 10, 150 and 400, leave 590.
    EXPECT_EQ(player.CurrentMoney().Value(), 1000 + 150 - 10 - 150 - 400);
    EXPECT_TRUE(player.IsMaxTier());
    EXPECT_TRUE(player.GetUpgradeStats().empty());
    EXPECT_EQ(Saved().Player->CurrentTier, 3);
}

TEST_F(GameStatePlayerViewModelTest, UpgradingPaysFirstAndRefreshesInOrder) {
    auto& player = Player();
    // Leaves exactly 10, the price of the first tier, so the upgrade also shows that an exact
    // balance is enough.
    player.SubstractCurrentMoney(player.CurrentMoney().Value() - 10);
    TakeQueuedSave();
    // Recording starts after the balance is prepared; otherwise that change would head the list.
    RecordRaises();

    player.UpgradeTier();
    // Listeners to the tier already see the reduced balance, and the stack follows last because it
    // depends on the tier.
    EXPECT_EQ(raises, (std::vector<std::string>{"money=0", "tier=1", "maxStack=5"}));
    EXPECT_EQ(Saved().Player->CurrentMoney, 0);
    EXPECT_EQ(Saved().Player->CurrentTier, 1);
    EXPECT_TRUE(TakeQueuedSave());
}

TEST_F(GameStatePlayerViewModelTest, CurrencyOperationsWriteRefreshAndSave) {
    struct Case {
        const char* name;
        std::function<void(GameStatePlayerViewModel&)> operation;
        std::vector<std::string> raises;
        bool saves;
    };
    const int32_t money = 150;  // the new game's
    const Case cases[] = {
        {"add money", [](auto& p) { p.AddCurrentMoney(50); }, {"money=200"}, true},
        {"subtract money", [](auto& p) { p.SubstractCurrentMoney(50); }, {"money=100"}, true},
        {"add gems", [](auto& p) { p.AddCurrentGems(7); }, {"gems=7"}, true},
        {"subtract gems", [](auto& p) { p.SubstractCurrentGems(7); }, {"gems=-7"}, true},
        {"add tickets", [](auto& p) { p.AddCurrentAdTickets(2); }, {"tickets=2"}, true},
        {"subtract tickets", [](auto& p) { p.SubstractCurrentAdTickets(2); }, {"tickets=-2"}, true},
        // 0 money or gems still refreshes and saves; 0 tickets does nothing at all.
        {"add no money", [](auto& p) { p.AddCurrentMoney(0); }, {}, true},
        {"subtract no gems", [](auto& p) { p.SubstractCurrentGems(0); }, {}, true},
        {"add no tickets", [](auto& p) { p.AddCurrentAdTickets(0); }, {}, false},
        {"subtract no tickets", [](auto& p) { p.SubstractCurrentAdTickets(0); }, {}, false},
    };
    RecordRaises();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same record, written directly and so without any raise.
        // Subtracting is expected to go below zero: 0 gems less 7 gives -7, so the balance is not
        // checked at this level.
        auto& record = *Saved().Player;
        record.CurrentMoney = money;
        record.CurrentGems = 0;
        record.CurrentAdTickets = 0;
        Player().AddCurrentMoney(0);  // refreshes every observable from the reset record
        // The refresh above queues a save and may raise values of its own. Both are cleared here,
        // after it, so that only the operation under test is measured.
        TakeQueuedSave();
        raises.clear();

        c.operation(Player());
        EXPECT_EQ(raises, c.raises);
        EXPECT_EQ(TakeQueuedSave(), c.saves);
    }
}

TEST_F(GameStatePlayerViewModelTest, SumsOfCurrencyStopAtTheLimits) {
    auto& player = Player();
    // 150 plus the largest int32 does not fit. The sum stops at the limit instead of wrapping to a
    // negative balance.
    player.AddCurrentMoney(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(player.CurrentMoney().Value(), std::numeric_limits<int32_t>::max());
    // 0 less the maximum is -2147483647, one above the smallest int32. Taking off 10 more would
    // pass the limit, so the balance stops at the minimum.
    player.SubstractCurrentGems(std::numeric_limits<int32_t>::max());
    player.SubstractCurrentGems(10);
    EXPECT_EQ(Saved().Player->CurrentGems, std::numeric_limits<int32_t>::min());
}

TEST_F(GameStatePlayerViewModelTest, SpeedFollowsTheBuffAndTheWornHat) {
    auto& player = Player();
    auto& buff = GameStateViewModel::BuffsViewModel().PlayerSpeedBuff();
    EXPECT_FLOAT_EQ(player.MovementSpeed(), 5.0f);

    buff.Activate(3min);
    // The buff adds half of the base speed: 5 x 1.5 = 7.5.
    EXPECT_FLOAT_EQ(player.MovementSpeed(), 7.5f);
    player.EquipHat("cap");  // +20 % player speed
    // Bonuses are added up before they are applied: 5 x (1 + 0.5 + 0.2) = 8.5. Multiplying them
    // one after the other would give 9.
    EXPECT_FLOAT_EQ(player.MovementSpeed(), 8.5f);
    buff.Deactivate();
    // Without the buff the hat's share remains: 5 x 1.2 = 6.
    EXPECT_FLOAT_EQ(player.MovementSpeed(), 6.0f);

    // Of two stats of one type only the first counts.
    player.EquipHat("propeller");
    EXPECT_FLOAT_EQ(player.GetEquippedHatStatValue(CustomizationItemStatType::PlayerSpeed), 10.0f);
    // The stat is a percentage, so 10 gives 5 x 1.1 = 5.5. A stat that the hat lacks reads as 0
    // and changes nothing.
    EXPECT_FLOAT_EQ(player.MovementSpeed(), 5.5f);
    EXPECT_FLOAT_EQ(player.GetEquippedHatStatValue(CustomizationItemStatType::WorkersSpeed), 0.0f);

    // An id the catalogue lacks is stored and counts as no hat.
    player.EquipHat("sombrero");
    // Having a hat equipped depends on the stored id alone, not on the catalogue, so true here
    // does not mean that an item can be found.
    EXPECT_TRUE(player.HasHatEquipped());
    EXPECT_EQ(Saved().Player->EquippedHat, "sombrero");
    EXPECT_FLOAT_EQ(player.MovementSpeed(), 5.0f);

    player.EquipHat(std::string());
    EXPECT_FALSE(player.HasHatEquipped());
}

TEST_F(GameStatePlayerViewModelTest, EquippingWritesTheRecordBeforeTheObservableAndSaves) {
    auto& player = Player();
    TakeQueuedSave();
    std::vector<std::optional<std::string>> seenInRecord;
    // The callback reads the record while the observable is being raised. If the record were
    // written afterwards, the list would hold the previous skin.
    auto subscription = player.CustomizationViewModel().EquippedSkin.ValueChanged.Subscribe(
        [&](const auto&, const auto&) { seenInRecord.push_back(Saved().Player->EquippedSkin); });

    player.EquipSkin("fox");
    EXPECT_EQ(player.CustomizationViewModel().EquippedSkin.Value(), "fox");
    EXPECT_EQ(seenInRecord, (std::vector<std::optional<std::string>>{"fox"}));
    EXPECT_TRUE(TakeQueuedSave());
}

}  // namespace
}  // namespace game
