/*
 * Checks how an assistant's carrying limit, waking time and speed come from its base values, its
 * tier, the speed buff and the worn hat. The view models are taken from the FruitOasis market of
 * the facade, so upgrades, hats and buffs go through the same player and buff objects the game
 * uses. Percentages from different sources are added together before they are applied to the base
 * value. Two assistants serve as contrast: one with tier tables and one without.
 */
#include "game/GameState/MarketStateAssistantViewModel.h"

#include "game/GameState/GameStateTestSetup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;

class MarketStateAssistantViewModelTest : public GameStateTestSetup {
protected:
    // Cashier: base 2 products, speed 1.5, 30 seconds awake; speed tiers 20/40, stamina 50/60.
    static MarketStateAssistantViewModel& Cashier() {
        return *Market(MarketType::FruitOasis).AssistantsViewModels().At(MarketIdentity::CASHIER);
    }
    // Servant: not upgradeable, no tier tables; base 3 products, speed 2, 20 seconds awake.
    static MarketStateAssistantViewModel& Servant() {
        return *Market(MarketType::FruitOasis).AssistantsViewModels().At(MarketIdentity::SERVANT_1);
    }
};

// At tier 0 the cashier has 2 + 0 products, 30 × 1.5 = 45 seconds awake and speed 1.5 × 1.2 = 1.8.
// At tier 1 it has 2 + 1 = 3, 30 × 1.6 = 48 and 1.5 × 1.4 = 2.1. Each stat row shows the current
// tier's bonus and then the next one's.
TEST_F(MarketStateAssistantViewModelTest, StatsFollowTheTier) {
    auto& cashier = Cashier();
    EXPECT_EQ(cashier.Name(), "Cashier");
    EXPECT_EQ(cashier.MaxStack().Value(), 2);
    EXPECT_FLOAT_EQ(cashier.SleepingTime().Value(), 45.0f);
    EXPECT_FLOAT_EQ(cashier.MovementSpeed().Value(), 1.8f);
    EXPECT_EQ(cashier.CostToUpgrade(), 100);
    EXPECT_EQ(cashier.GetUpgradeStats(), (std::vector<UpgradeStat>{{"Stacking level", "+0", "+1"},
                                                                   {"Movement speed", "+20%", "+40%"},
                                                                   {"Sleep resistance", "+50%", "+60%"}}));

    Player().AddCurrentMoney(1000);
    std::vector<std::string> raises;
    // The generic parameters let one helper watch both the int and the float observables.
    auto watch = [&](auto& observable, const char* name) {
        return observable.ValueChanged.Subscribe([&raises, name](auto, auto) { raises.push_back(name); });
    };
    auto s1 = watch(cashier.CurrentTier(), "tier");
    auto s2 = watch(cashier.MaxStack(), "maxStack");
    auto s3 = watch(cashier.SleepingTime(), "sleepingTime");
    auto s4 = watch(cashier.MovementSpeed(), "movementSpeed");
    // Cleared so that the missing "Tier upgraded" line is judged on this upgrade alone.
    _log.Clear();
    cashier.UpgradeTier();
    // The tier raises first and the derived stats follow, one raise each.
    EXPECT_EQ(raises, (std::vector<std::string>{"tier", "maxStack", "sleepingTime", "movementSpeed"}));
    EXPECT_EQ(cashier.MaxStack().Value(), 3);
    EXPECT_FLOAT_EQ(cashier.SleepingTime().Value(), 48.0f);
    EXPECT_FLOAT_EQ(cashier.MovementSpeed().Value(), 2.1f);
    EXPECT_FALSE(_log.Contains("Tier upgraded"));
    EXPECT_TRUE(cashier.IsMaxTier());
    EXPECT_FALSE(cashier.HaveEnoughMoneyToUpgrade());
    EXPECT_TRUE(cashier.GetUpgradeStats().empty());
}

TEST_F(MarketStateAssistantViewModelTest, TheSpeedBuffAndTheWornHatChangeTheSpeedAtOnce) {
    auto& buff = GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff();
    std::vector<float> speeds;
    auto subscription = Cashier().MovementSpeed().ValueChanged.Subscribe([&](float, float speed) { speeds.push_back(speed); });

    buff.Activate(3min);
    // The buff adds 30 points to the tier's 20: 1.5 × (1 + 0.2 + 0.3) = 2.25. Multiplying the
    // bonuses would give 1.8 × 1.3 = 2.34.
    EXPECT_FLOAT_EQ(Cashier().MovementSpeed().Value(), 2.25f);
    EXPECT_FLOAT_EQ(Servant().MovementSpeed().Value(), 2.6f);
    buff.Deactivate();
    EXPECT_FLOAT_EQ(Cashier().MovementSpeed().Value(), 1.8f);

    Player().EquipHat("helmet");  // +10 workers speed
    // The hat's 10 points add up the same way: 1.5 × 1.3 = 1.95, and 2 × 1.1 = 2.2 for the servant
    // without tiers.
    EXPECT_FLOAT_EQ(Cashier().MovementSpeed().Value(), 1.95f);
    EXPECT_FLOAT_EQ(Servant().MovementSpeed().Value(), 2.2f);
    // One raise per change: buff on, buff off, hat on. It is an ASSERT because the lines below
    // index the list.
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_FLOAT_EQ(speeds[0], 2.25f);
    EXPECT_FLOAT_EQ(speeds[1], 1.8f);
    EXPECT_FLOAT_EQ(speeds[2], 1.95f);
}

TEST_F(MarketStateAssistantViewModelTest, WithoutTierTablesTheBaseValuesHold) {
    auto& servant = Servant();
    EXPECT_EQ(servant.MaxStack().Value(), 3);
    EXPECT_FLOAT_EQ(servant.SleepingTime().Value(), 20.0f);
    EXPECT_FLOAT_EQ(servant.MovementSpeed().Value(), 2.0f);
    // Having no tables counts as being at the top, so no balance makes an upgrade possible.
    EXPECT_TRUE(servant.IsMaxTier());
    EXPECT_FALSE(servant.HaveEnoughMoneyToUpgrade());
}

TEST_F(MarketStateAssistantViewModelTest, UnlockingRaisesTheBadgeOfUpgradeableAssistantsOnly) {
    // Pays exactly what is owed, which unlocks the object in one call.
    Cashier().PayToUnlock(Cashier().UnlockMoneyLeft().Value());
    Servant().PayToUnlock(Servant().UnlockMoneyLeft().Value());
    EXPECT_TRUE(Cashier().IsNotificationActive().Value());
    EXPECT_FALSE(Servant().IsNotificationActive().Value());
    Cashier().ClearNotification();
    // Clearing goes through to the record, so the badge does not come back with the next load.
    EXPECT_FALSE(Saved().Markets->At(MarketType::FruitOasis)->AssistantsData->At(MarketIdentity::CASHIER)->IsNotificationActive);
}

}  // namespace
}  // namespace game
