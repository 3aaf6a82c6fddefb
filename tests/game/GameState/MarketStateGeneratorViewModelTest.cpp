/*
 * Checks how a generator's stack limit, generation time, break chance and upgrade cost follow from
 * its tier tables, the worn hat and the rank of its market. Most tests use two trees of the
 * fixture's FruitOasis, one with tier tables and one without. Cases the fixture lacks, such as a
 * higher rank or tables that are too short, use a generator built by hand over a record of its
 * own. Money comes from the shared player in both cases, so balances are set through Player().
 */
#include "game/GameState/MarketStateGeneratorViewModel.h"

#include "game/GameState/GameStateTestSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

class MarketStateGeneratorViewModelTest : public GameStateTestSetup {
protected:
    // Apple tree: base 3 products, 2 seconds, 10 % break chance; speed tiers 20/50/95, stamina 50/50/75.
    static MarketStateGeneratorViewModel& Apple() {
        return *Market(MarketType::FruitOasis).GeneratorsViewModels().At(MarketIdentity::GENERATOR_A_1);
    }
    // Pear tree: not upgradeable, no tier tables.
    static MarketStateGeneratorViewModel& Pear() {
        return *Market(MarketType::FruitOasis).GeneratorsViewModels().At(MarketIdentity::GENERATOR_A_2);
    }
    // Builds a generator that belongs to no market: its record is not in the save tree, so tier
    // changes here leave the saved markets alone. The tables in upgrade are, in order, costs,
    // stack bonuses, speed percentages and stamina percentages. The rank multiplies the costs.
    static std::shared_ptr<MarketStateGeneratorViewModel> Standalone(GeneratorUpgradeConfiguration upgrade, int32_t rank,
                                                                     int32_t tier = 0) {
        auto configuration = std::make_shared<MarketGeneratorConfiguration>("Mill", true, std::move(upgrade), 1);
        auto record = std::make_shared<MarketGeneratorData>();
        record->CurrentTier = tier;
        return std::make_shared<MarketStateGeneratorViewModel>(record, configuration, rank);
    }
};

TEST_F(MarketStateGeneratorViewModelTest, StatsFollowTheTier) {
    auto& apple = Apple();
    EXPECT_EQ(apple.Name(), "Apple tree");
    EXPECT_EQ(apple.MaxTier(), 2);
    EXPECT_EQ(apple.MaxStack().Value(), 3);
    // 20 % off the 2 seconds gives 1.6, and 50 % off the 10 % break chance gives 5.
    EXPECT_FLOAT_EQ(apple.GenerationTimeInSeconds(), 1.6f);
    EXPECT_FLOAT_EQ(apple.BreakChancePercentage(), 5.0f);
    EXPECT_EQ(apple.GetUpgradeStats(), (std::vector<UpgradeStat>{{"Stacking level", "+0", "+1"},
                                                                 {"Generation speed", "+20%", "+50%"},
                                                                 {"Breaking resistance", "+50%", "+50%"}}));

    Player().AddCurrentMoney(1000);
    std::vector<int32_t> tiers;
    auto subscription = apple.CurrentTier().ValueChanged.Subscribe([&](int32_t, int32_t tier) { tiers.push_back(tier); });
    TakeQueuedSave();
    apple.UpgradeTier();
    // The balance was 150 before the 1000 were added, and the first upgrade costs 100.
    EXPECT_EQ(Player().CurrentMoney().Value(), 1150 - 100);
    EXPECT_EQ(tiers, (std::vector<int32_t>{1}));
    EXPECT_EQ(apple.MaxStack().Value(), 4);
    // Speed tier 50 halves the base time: 2 × 0.5 = 1 second. The stamina entry is 50 again, so
    // the break chance in the log line stays at 5.
    EXPECT_FLOAT_EQ(apple.GenerationTimeInSeconds(), 1.0f);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Tier upgraded to 1. Generation Time: 1. BreakChance: 5"));
    EXPECT_TRUE(TakeQueuedSave());

    // The generation factor never falls below a tenth of the base time.
    apple.UpgradeTier();
    // 95 % off would leave 2 × 0.05 = 0.1 seconds; the floor makes it 2 × 0.1 = 0.2. The break
    // chance takes its full 75 % off: 10 × 0.25 = 2.5.
    EXPECT_FLOAT_EQ(apple.GenerationTimeInSeconds(), 0.2f);
    EXPECT_FLOAT_EQ(apple.BreakChancePercentage(), 2.5f);
    EXPECT_TRUE(apple.IsMaxTier());
    EXPECT_TRUE(apple.GetUpgradeStats().empty());
    // The upgrades went into the save's record as well, not just into the observable.
    EXPECT_EQ(Saved().Markets->At(MarketType::FruitOasis)->GeneratorsData->At(MarketIdentity::GENERATOR_A_1)->CurrentTier, 2);
}

TEST_F(MarketStateGeneratorViewModelTest, AWornHatSpeedsUpMachinesThatHaveSpeedTiers) {
    std::vector<int32_t> raises;
    auto subscription = Apple().MaxStack().ValueChanged.Subscribe([&](int32_t, int32_t value) { raises.push_back(value); });
    Player().EquipHat("crown");  // +10 machines speed
    // The hat's 10 points join the tier's 20: 2 × (1 - 0.3) = 1.4 seconds. The pear tree has no
    // speed table, so the hat leaves it at its base time.
    EXPECT_FLOAT_EQ(Apple().GenerationTimeInSeconds(), 1.4f);
    EXPECT_FLOAT_EQ(Pear().GenerationTimeInSeconds(), 2.0f);
    // The hat's bonus as a fraction, 10 points being 0.1, without the tier's share.
    EXPECT_FLOAT_EQ(Apple().GetEquippedGearGenerationSpeedMultiplier(), 0.1f);
    Player().EquipHat(std::nullopt);
    EXPECT_FLOAT_EQ(Apple().GenerationTimeInSeconds(), 1.6f);
    // Putting on and taking off a hat changes the speed but must not raise the stack limit, which
    // did not change.
    EXPECT_TRUE(raises.empty());
}

TEST_F(MarketStateGeneratorViewModelTest, WithoutTierTablesTheBaseValuesHold) {
    auto& pear = Pear();
    EXPECT_EQ(pear.MaxTier(), 0);
    // Tier 0 of 0 is already the top, so a generator without tables counts as fully upgraded.
    EXPECT_TRUE(pear.IsMaxTier());
    EXPECT_EQ(pear.MaxStack().Value(), 2);
    EXPECT_FLOAT_EQ(pear.BreakChancePercentage(), 10.0f);
}

TEST_F(MarketStateGeneratorViewModelTest, CostsScaleWithTheMarketsRank) {
    // Rank 3 turns the costs 100 and 200 into 300 and 600.
    auto mill = Standalone({std::vector<int32_t>{100, 200}, std::vector<int32_t>{0, 1, 2}, std::vector<int32_t>{0, 0, 0},
                            std::vector<int32_t>{0, 0, 0}},
                           3);
    EXPECT_EQ(mill->CostToUpgrade(), 300);
    // Adding the difference sets the balance to exactly 300. The 0 left after the upgrade then
    // proves that the scaled price was both asked for and taken; the unscaled 100 would leave 200.
    Player().AddCurrentMoney(300 - Player().CurrentMoney().Value());
    EXPECT_TRUE(mill->HaveEnoughMoneyToUpgrade());
    mill->UpgradeTier();
    EXPECT_EQ(Player().CurrentMoney().Value(), 0);
    EXPECT_EQ(mill->CostToUpgrade(), 600);
}

// Tables may have fewer entries than there are tiers. Reads past the end fall back to the last
// entry instead of running out of range.
TEST_F(MarketStateGeneratorViewModelTest, AShortTierTableIsReadInRange) {
    // The stat rows read the next tier, which these tables lack: they show the last entry again.
    auto mill = Standalone({std::vector<int32_t>{100}, std::vector<int32_t>{1}, std::vector<int32_t>{10},
                            std::vector<int32_t>{50}},
                           1);
    EXPECT_EQ(mill->GetUpgradeStats(), (std::vector<UpgradeStat>{{"Stacking level", "+1", "+1"},
                                                                {"Generation speed", "+10%", "+10%"},
                                                                {"Breaking resistance", "+50%", "+50%"}}));
    // Tier 1 of a one-entry stack table, without speed and stamina tables: the base values.
    auto shortMill = Standalone({std::vector<int32_t>{100}, std::vector<int32_t>{1}, std::nullopt, std::nullopt}, 1, 1);
    EXPECT_EQ(shortMill->MaxStack().Value(), 2);
    EXPECT_FLOAT_EQ(shortMill->GenerationTimeInSeconds(), 2.0f);
    // With a single cost entry, tier 1 is the top tier, so there is no next step to show.
    EXPECT_TRUE(shortMill->GetUpgradeStats().empty());
}

TEST_F(MarketStateGeneratorViewModelTest, UnlockingRaisesTheBadgeOfUpgradeableGeneratorsOnly) {
    auto& apple = Apple();
    apple.PayToUnlock(apple.UnlockMoneyLeft().Value());
    // The drops' fly-ins complete at once without a fly-in controller.
    EXPECT_TRUE(apple.IsNotificationActive().Value());
    // A reference into the save tree, read again after the badge is cleared: the observable and
    // the record have to change together.
    auto& record = *Saved().Markets->At(MarketType::FruitOasis)->GeneratorsData->At(MarketIdentity::GENERATOR_A_1);
    EXPECT_TRUE(record.IsNotificationActive);

    Pear().PayToUnlock(Pear().UnlockMoneyLeft().Value());
    EXPECT_FALSE(Pear().IsNotificationActive().Value());

    // Writes the save left by the two unlocks, so the last check sees the one that
    // ClearNotification() queues.
    TakeQueuedSave();
    apple.ClearNotification();
    EXPECT_FALSE(apple.IsNotificationActive().Value());
    EXPECT_FALSE(record.IsNotificationActive);
    EXPECT_TRUE(TakeQueuedSave());
}

}  // namespace
}  // namespace game
