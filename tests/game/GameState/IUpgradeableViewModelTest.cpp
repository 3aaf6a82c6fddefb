#include "game/GameState/IUpgradeableViewModel.h"

#include "game/GameState/GameStateTestSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

class IUpgradeableViewModelTest : public GameStateTestSetup {
protected:
    struct Kind {
        const char* name;
        std::function<IUpgradeableViewModel&()> viewModel;
    };
    static std::vector<Kind> Kinds() {
        return {
            {"player", [] () -> IUpgradeableViewModel& { return Player(); }},
            {"generator",
             [] () -> IUpgradeableViewModel& {
                 return *Market(MarketType::FruitOasis).GeneratorsViewModels().At(MarketIdentity::GENERATOR_A_1);
             }},
            {"assistant",
             [] () -> IUpgradeableViewModel& {
                 return *Market(MarketType::FruitOasis).AssistantsViewModels().At(MarketIdentity::CASHIER);
             }},
        };
    }
    static void SetMoney(int32_t money) { Player().AddCurrentMoney(money - Player().CurrentMoney().Value()); }
};

TEST_F(IUpgradeableViewModelTest, MoneyEqualToTheCostIsEnough) {
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto& viewModel = kind.viewModel();
        SetMoney(viewModel.CostToUpgrade());
        EXPECT_TRUE(viewModel.HaveEnoughMoneyToUpgrade());
        SetMoney(viewModel.CostToUpgrade() - 1);
        EXPECT_FALSE(viewModel.HaveEnoughMoneyToUpgrade());
    }
}

TEST_F(IUpgradeableViewModelTest, AtTheMaximumTierThereIsNothingToPay) {
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto& viewModel = kind.viewModel();
        SetMoney(1'000'000);
        while (!viewModel.IsMaxTier()) viewModel.UpgradeTier();
        EXPECT_EQ(viewModel.CurrentTier().Value(), viewModel.MaxTier());
        EXPECT_TRUE(viewModel.GetUpgradeStats().empty());
        // The cost table has no entry for the maximum tier: there is nothing to pay, and asking for the cost reads
        // the table in range (its last entry) instead of past it.
        EXPECT_FALSE(viewModel.HaveEnoughMoneyToUpgrade());
        EXPECT_NO_THROW(viewModel.CostToUpgrade());
    }
}

// A tier the tables do not reach (a save the repair has not seen) is read at the nearest tier: nothing throws, from
// building the view models to the stat rows.
TEST_F(IUpgradeableViewModelTest, ATierOutsideTheTablesIsReadAtTheNearestTier) {
    auto& fruit = *Saved().Markets->At(MarketType::FruitOasis);
    Saved().Player->CurrentTier = 9;
    fruit.GeneratorsData->At(MarketIdentity::GENERATOR_A_1)->CurrentTier = 9;
    fruit.AssistantsData->At(MarketIdentity::CASHIER)->CurrentTier = -3;
    const int32_t costs[] = {400, 200, 100};
    const std::vector<UpgradeStat> stats[] = {
        {{"Stacking level", "+4", "+4"}},
        {{"Stacking level", "+2", "+2"}, {"Generation speed", "+95%", "+95%"}, {"Breaking resistance", "+75%", "+75%"}},
        {{"Stacking level", "+0", "+0"}, {"Movement speed", "+20%", "+20%"}, {"Sleep resistance", "+50%", "+50%"}},
    };
    const auto kinds = Kinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        auto& viewModel = kinds[i].viewModel();
        EXPECT_EQ(viewModel.CostToUpgrade(), costs[i]);
        EXPECT_EQ(viewModel.GetUpgradeStats(), stats[i]);
    }
    // The top tier's stacks (4 + 4, the apple tree's 3 + 2), the first tier's (the cashier's 2 + 0).
    EXPECT_EQ(Player().MaxStack().Value(), 8);
    EXPECT_EQ(Market(MarketType::FruitOasis).GeneratorsViewModels().At(MarketIdentity::GENERATOR_A_1)->MaxStack().Value(), 5);
    EXPECT_EQ(Market(MarketType::FruitOasis).AssistantsViewModels().At(MarketIdentity::CASHIER)->MaxStack().Value(), 2);
}

}  // namespace
}  // namespace game
