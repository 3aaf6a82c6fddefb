/*
 * Loads fixture folders through ConfigurationService and checks the resulting tables, the
 * defaults, the lookups by name or type, and the messages of refused configurations. A
 * StateFixtureRoot comes first in each test that reads loaded data: it redirects the resources and
 * resets the service, so the next access reads that folder, and its destructor puts the shipped
 * assets back. Loading and validation happen inside that first access, so an invalid folder shows
 * up as an exception from an ordinary getter.
 */
#include "game/Configuration/ConfigurationService.h"

#include "game/Configuration/StateFixtureRoot.h"
#include "game/Configuration/AdsCost.h"
#include "game/Configuration/CurrencyCost.h"
#include "game/Utils/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Keeps the map's iteration order, so comparing the result with a vector checks the order of the
// entries as well as which ones are there.
std::vector<MarketIdentity> Keys(const auto& map) {
    std::vector<MarketIdentity> keys;
    for (const auto& [identity, value] : map) keys.push_back(identity);
    return keys;
}

TEST(ConfigurationService, LoadsEveryMarketInFileOrderWithItsAuthoredTables) {
    StateFixtureRoot root("valid");
    const auto& markets = ConfigurationService::MarketConfigurations();
    // Stops the test on a wrong count, since EntryAt below reads positions 0 and 1.
    ASSERT_EQ(markets.Count(), 2u);
    EXPECT_EQ(markets.EntryAt(0).first, MarketType::FruitOasis);
    EXPECT_EQ(markets.EntryAt(1).first, MarketType::Pizzeria);  // authored as the number 3

    const auto& fruit = *ConfigurationService::GetMarketConfiguration(MarketType::FruitOasis);
    EXPECT_EQ(fruit.Name, "Fruit Oasis");
    EXPECT_EQ(fruit.Scene, "FruitOasis");
    // Compares the link itself with what the lookup returns, so the next market has to be the same
    // loaded entry and not an equal copy.
    EXPECT_EQ(fruit.NextMarket, ConfigurationService::GetMarketConfiguration(MarketType::Pizzeria));
    EXPECT_EQ(fruit.CashRegisterConfiguration.Unlocks, std::vector<MarketIdentity>{MarketIdentity::GENERATOR_A_1});
    EXPECT_TRUE(fruit.CashRegisterConfiguration.ShowArrowIndicatorOnUnlockableDuringFTUE);
    EXPECT_EQ(Keys(fruit.ShelvesConfigurations), (std::vector{MarketIdentity::SHELF_1, MarketIdentity::SHELF_2}));

    const auto& apple = fruit.GeneratorsConfigurations.At(MarketIdentity::GENERATOR_A_1);
    EXPECT_EQ(apple.Name, "Apple tree");
    EXPECT_EQ(apple.GemsDropAmount, 5);
    EXPECT_FLOAT_EQ(apple.BaseGenerationDurationInSeconds, 1.5f);
    EXPECT_EQ(apple.UpgradeConfiguration.SpeedTiers, (std::vector<int32_t>{0, 10, 20}));
    // Fields left out keep the code defaults; absent tier arrays stay absent.
    const auto& pear = fruit.GeneratorsConfigurations.At(MarketIdentity::GENERATOR_A_2);
    EXPECT_FLOAT_EQ(pear.BaseGenerationDurationInSeconds, 2.0f);
    EXPECT_FLOAT_EQ(pear.BaseBreakChancePercentage, 10.0f);
    // An absent tier array differs from an empty one: has_value() is false only when the file
    // leaves the field out, and validation treats the two differently for upgradeable objects.
    EXPECT_FALSE(pear.UpgradeConfiguration.StackTiers.has_value());
    // The last market of the chain has an empty link, which is how a walk along NextMarket ends.
    EXPECT_FALSE(ConfigurationService::GetMarketConfiguration(MarketType::Pizzeria)->NextMarket);
}

TEST(ConfigurationService, KeysHatsAndSkinsByAssetNameWithTheirPrices) {
    StateFixtureRoot root("valid");
    const auto& hats = ConfigurationService::CustomizationHats();
    ASSERT_EQ(hats.Count(), 2u);
    const auto& cap = *hats.At("cap");
    EXPECT_EQ(cap.Id(), "cap");
    EXPECT_EQ(cap.SortingOrder, HatSortingOrder::Front);
    // The cost is held as a base type, and the cast gives null for another kind of price. The
    // ASSERT after it therefore checks the kind and guards the reads that follow.
    auto capCost = std::dynamic_pointer_cast<const CurrencyCost>(cap.Cost);
    ASSERT_TRUE(capCost);
    EXPECT_EQ(capCost->CurrencyType, CurrencyType::Money);
    EXPECT_EQ(capCost->Amount, 100);
    auto crownCost = std::dynamic_pointer_cast<const AdsCost>(hats.At("crown")->Cost);
    ASSERT_TRUE(crownCost);
    EXPECT_EQ(crownCost->Amount, 3);

    const auto& classic = *ConfigurationService::CustomizationSkins().At("classic");
    EXPECT_TRUE(classic.IsOwnedByDefault);
    // An item owned from the start may have no price at all, so Cost can be null and has to be
    // tested before use.
    EXPECT_FALSE(classic.Cost);
    EXPECT_EQ(classic.EAR_R, "classic_ear_r");
}

TEST(ConfigurationService, PlayerTableAndConstants) {
    StateFixtureRoot root("valid");
    const auto& player = ConfigurationService::PlayerConfiguration();
    EXPECT_EQ(player.MaxStack, 4);
    EXPECT_EQ(player.UpgradeTierCosts, (std::vector<int32_t>{10, 150, 400}));
    EXPECT_EQ(player.StackTiers, (std::vector<int32_t>{0, 1, 2, 4}));
    // Checked while compiling, so changing either constant breaks the build of this test and not
    // its run. It also requires both to stay compile-time constants.
    static_assert(ConfigurationService::HoursToCollectMarketsIncome == 3);
    static_assert(ConfigurationService::MaxMarketRank == 3);
}

TEST(ConfigurationService, UnknownMarketTypesAreNotFound) {
    StateFixtureRoot root("valid");
    struct Case {
        MarketType type;
        const char* message;
    };
    // The first two values are named enumerators without a configuration, so the message carries
    // their names. 42 has no enumerator, so its number is printed instead.
    for (const auto& c : {Case{MarketType::BASE, "Configuration market 'BASE' not found"},
                          Case{MarketType::Market6, "Configuration market 'Market6' not found"},
                          Case{static_cast<MarketType>(42), "Configuration market '42' not found"}}) {
        try {
            ConfigurationService::GetMarketConfiguration(c.type);
            // Reached only if the lookup returns. It records a failure without stopping, so the
            // remaining cases still run; an exception of another type would pass the catch and
            // fail the whole test.
            ADD_FAILURE() << c.message;
        } catch (const KeyNotFoundError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ConfigurationService, RuleBendingConfigurationPasses) {
    // A register unlocking itself, a non-unlockable object at price 0, a next market priced 0, upgradeable objects
    // with empty bonus arrays and a plain generator without any.
    StateFixtureRoot root("lenient");
    // The call is the real check: it triggers loading and validation, and a rule that refused this
    // folder would throw here.
    EXPECT_EQ(ConfigurationService::MarketConfigurations().Count(), 2u);
}

// The folder lies under "invalid/" in the fixtures. The message is the full exception text,
// compared character by character, so spacing and punctuation count too.
struct InvalidCase {
    const char* folder;
    const char* message;
};

class InvalidConfiguration : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidConfiguration, FailsAtTheFirstUseWithItsMessageAndKeepsFailing) {
    StateFixtureRoot root(std::string("invalid/") + GetParam().folder);
    // The two uses ask for different tables. The hats are read first, so a fault in a market file
    // must already surface there, and the second use shows that a failed load isn't taken for a
    // finished one.
    auto firstUse = [] { return ConfigurationService::CustomizationHats().Count(); };
    auto laterUse = [] { return ConfigurationService::MarketConfigurations().Count(); };
    // Each lambda has a type of its own; the unary plus turns both into plain function pointers,
    // so that one initializer list can hold them. This works only while they capture nothing.
    for (const auto& use : {+firstUse, +laterUse}) {
        try {
            use();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // Any standard exception is accepted and only its text is compared, so a case doesn't
            // pin down the exception type.
            EXPECT_STREQ(e.what(), GetParam().message);
        }
    }
}

// Each entry runs as a separate test on its own fixture folder. A new validation rule needs a
// folder with that one fault and a line here with its exact message.
INSTANTIATE_TEST_SUITE_P(
    ConfigurationService, InvalidConfiguration,
    ::testing::Values(
        InvalidCase{"duplicate-market-type", "An item with the same key has already been added. Key: FruitOasis"},
        InvalidCase{"identity-in-two-tables", "An item with the same key has already been added. Key: SHELF_1"},
        InvalidCase{"next-market-in-a-table", "An item with the same key has already been added. Key: NEXT_MARKET"},
        InvalidCase{"repeated-unlocks",
                    "Market: Broken - There are repeated unlocks in the configuration: SHELF_2,SHELF_3,SHELF_1"},
        InvalidCase{"price-of-zero", "Market: Broken - Unlockable object 'SHELF_2' has a price of 0 or less"},
        InvalidCase{"unlock-of-the-register",
                    "Market: Broken - Unlockable object 'GENERATOR_C_4' has an unlock that does not exist in the "
                    "configuration"},
        InvalidCase{"next-market-in-the-last-market",
                    "Market: Broken - Unlockable object 'GENERATOR_A_1' has an unlock that does not exist in the "
                    "configuration"},
        InvalidCase{"generator-without-StackTiers",
                    "Market: Broken - Generator bject 'GENERATOR_B_2' is upgradeable but has no StackTiers upgrade "
                    "configuration"},
        InvalidCase{"generator-without-SpeedTiers",
                    "Market: Broken - Generator bject 'GENERATOR_B_2' is upgradeable but has no SpeedTiers upgrade "
                    "configuration"},
        InvalidCase{"generator-without-StaminaTiers",
                    "Market: Broken - Generator bject 'GENERATOR_B_2' is upgradeable but has no StaminaTiers upgrade "
                    "configuration"},
        InvalidCase{"assistant-without-StackTiers",
                    "Market:  Broken  - Generator bject 'CHEF_2' is upgradeable but has no StackTiers upgrade "
                    "configuration"},
        InvalidCase{"assistant-without-SpeedTiers",
                    "Market:  Broken  - Generator bject 'CHEF_2' is upgradeable but has no SpeedTiers upgrade "
                    "configuration"},
        InvalidCase{"assistant-without-StaminaTiers",
                    "Market:  Broken  - Generator bject 'CHEF_2' is upgradeable but has no StaminaTiers upgrade "
                    "configuration"},
        InvalidCase{"first-failing-market-reported",
                    "Market: Broken - Unlockable object 'SHELF_1' has a price of 0 or less"},
        InvalidCase{"next-market-cycle", "markets/1-Broken.json: the NextMarket chain comes back to '1-Broken'"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "price-of-zero" becomes
        // "priceofzero". Folder names must still differ once their hyphens are gone, as gtest
        // refuses duplicate names.
        std::string name = info.param.folder;
        std::erase(name, '-');
        return name;
    });

}  // namespace
}  // namespace game
