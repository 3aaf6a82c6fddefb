/*
 * Checks the upgrade rules shared by the player, a generator and an assistant through the one
 * interface they implement. A table pairs a name with a getter, and both tests run the same
 * assertions over that table, tracing the name so that a failure tells which kind broke. Money
 * belongs to the player whichever kind is under test, so a test sets the balance before asking
 * whether an upgrade is affordable.
 */
#include "game/UI/IUpgradeableViewModel.h"

#include "game/Player/GameStateTestSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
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
    // Reaches the target by adding the difference, which may be negative: with 400 held,
    // SetMoney(250) adds -150.
    static void SetMoney(int32_t money) { Player().AddCurrentMoney(money - Player().CurrentMoney().Value()); }
};

TEST_F(IUpgradeableViewModelTest, MoneyEqualToTheCostIsEnough) {
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto& viewModel = kind.viewModel();
        // The cost is read again for both sides of the limit: a cost of 50 passes with 50 held and
        // fails with 49.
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
        // A large balance makes the refusal below come from the tier and not from a shortage of
        // money.
        SetMoney(1'000'000);
        while (!viewModel.IsMaxTier()) viewModel.UpgradeTier();
        EXPECT_EQ(viewModel.CurrentTier().Value(), viewModel.MaxTier());
        EXPECT_TRUE(viewModel.GetUpgradeStats().empty());
        // The cost table has no entry for the maximum tier; asking for the money must not read it.
        EXPECT_FALSE(viewModel.HaveEnoughMoneyToUpgrade());
        EXPECT_THROW(viewModel.CostToUpgrade(), std::out_of_range);
    }
}

}  // namespace
}  // namespace game
