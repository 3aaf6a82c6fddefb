// The six shipped markets, read with the real configuration service: what the game's code expects of them and
// what keeps each one playable from its first price marker to its last.
#include "ShippedContent.h"

#include "game/Configuration/PlayerConfiguration.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game::content {
namespace {

using Identities = std::vector<MarketIdentity>;

// The entry of the market's table of unlockable objects (the register is not part of it).
const MarketUnlockableObjectConfiguration* Entry(const MarketConfigurationData& market, MarketIdentity identity) {
    // Tries the three tables in turn and returns the entry through its common base type. The
    // result is null for an identity that none of them holds, such as NEXT_MARKET or the register.
    // Callers that use the result unchecked must pass an identity from Configured, or one that
    // validation has tied to a table.
    if (const auto* shelf = market.ShelvesConfigurations.Find(identity)) return shelf;
    if (const auto* generator = market.GeneratorsConfigurations.Find(identity)) return generator;
    if (const auto* assistant = market.AssistantsConfigurations.Find(identity)) return assistant;
    return nullptr;
}

// Lists shelves, generators and assistants, in that order and without the register, so Entry is
// never null for an identity from this list.
Identities Configured(const MarketConfigurationData& market) {
    Identities all;
    for (const auto& [identity, shelf] : market.ShelvesConfigurations) all.push_back(identity);
    for (const auto& [identity, generator] : market.GeneratorsConfigurations) all.push_back(identity);
    for (const auto& [identity, assistant] : market.AssistantsConfigurations) all.push_back(identity);
    return all;
}

// Every object a player can ever be offered: those on offer when the market's record is made, the ones the
// bought register offers, and then whatever each offered object's unlock offers in turn.
Identities Offered(const MarketConfigurationData& market) {
    // Walks the unlocks breadth first. For example, a register that must be bought puts
    // GENERATOR_A_1 in the queue, and that generator's unlocks then add SHELF_1.
    std::deque<MarketIdentity> queue;
    for (MarketIdentity identity : Configured(market))
        if (Entry(market, identity)->IsUnlockable) queue.push_back(identity);
    const auto& cashRegister = market.CashRegisterConfiguration;
    // A register that is open from the start is never bought, so its unlocks would never take
    // effect and are left out.
    if (!cashRegister.UnlockedByDefault && cashRegister.IsUnlockable)
        queue.insert(queue.end(), cashRegister.Unlocks.begin(), cashRegister.Unlocks.end());
    Identities offered;
    while (!queue.empty()) {
        MarketIdentity identity = queue.front();
        queue.pop_front();
        // An identity can be queued more than once, through two objects that unlock it or through
        // a cycle. Skipping the ones already seen keeps the result free of duplicates and makes
        // the loop end.
        if (std::find(offered.begin(), offered.end(), identity) != offered.end()) continue;
        offered.push_back(identity);
        // NEXT_MARKET has no entry in the tables: it counts as offered but leads no further within
        // this market.
        if (const auto* entry = Entry(market, identity))
            queue.insert(queue.end(), entry->Unlocks.begin(), entry->Unlocks.end());
    }
    return offered;
}

bool Contains(const Identities& identities, MarketIdentity identity) {
    return std::find(identities.begin(), identities.end(), identity) != identities.end();
}

int64_t TotalPrice(const MarketConfigurationData& market) {
    // The register adds to the cost only where it has to be bought. The sum is kept in 64 bits so
    // that adding up many prices cannot overflow a 32-bit value. The price of the next market is
    // not part of it.
    int64_t total = market.CashRegisterConfiguration.UnlockedByDefault ? 0 : market.CashRegisterConfiguration.UnlockPrice;
    for (MarketIdentity identity : Configured(market)) total += Entry(market, identity)->UnlockPrice;
    return total;
}

class ShippedMarkets : public ShippedContent {};

TEST_F(ShippedMarkets, PassValidationAndAreKeyedInTheOrderOfTheMarkets) {
    std::vector<MarketType> types;
    // The loop stands inside the macro so that an error thrown while reading or validating the
    // markets is reported as a failure of this test.
    ASSERT_NO_THROW(for (const auto& [type, market] : ConfigurationService::MarketConfigurations()) types.push_back(type));
    EXPECT_EQ(types, (std::vector{MarketType::FruitOasis, MarketType::Pizzeria, MarketType::Bakery,
                                  MarketType::Market4, MarketType::Market5, MarketType::Market6}));
}

TEST_F(ShippedMarkets, FormOneChainFromFruitOasisWithPricesThatGrowAlongIt) {
    const auto* market = ConfigurationService::GetMarketConfiguration(MarketType::FruitOasis).get();
    std::vector<const MarketConfigurationData*> chain;
    // Lets a seventh entry in on purpose. If the chain is too long or runs in a circle, it stops
    // at seven and the size check below fails, instead of the loop running forever.
    while (market && chain.size() <= 6) {
        chain.push_back(market);
        market = market->NextMarket.get();
    }
    ASSERT_EQ(chain.size(), 6u) << "the NextMarket chain from FruitOasis must visit all six markets and end";
    std::set<std::string> names, scenes, icons;
    for (size_t i = 0; i < chain.size(); ++i) {
        const auto& m = *chain[i];
        SCOPED_TRACE(m.Name);
        // The chain must visit the markets in the same order in which Markets() lists them.
        EXPECT_EQ(m.MarketType, Markets()[i]->MarketType);
        EXPECT_EQ(m.IsUnlockedByDefault, i == 0);
        // insert reports false in its second member when the name is already in the set, so this
        // catches duplicates as well as an empty name.
        EXPECT_TRUE(names.insert(m.Name).second && !m.Name.empty());
        EXPECT_TRUE(scenes.insert(m.Scene).second);
        EXPECT_TRUE(icons.insert(m.MarketIcon).second);
        EXPECT_TRUE(SpriteExists(m.MarketIcon));
        EXPECT_GT(m.IncomeMultiplier, 0.0f);
        EXPECT_GT(m.MaxIncome, 0);
        // The first market is unlocked by default and has no predecessor, so the comparisons below
        // start with the second.
        if (i == 0) continue;
        const auto& previous = *chain[i - 1];
        EXPECT_GT(m.UnlockPrice, 0) << "the next-market node that buys it";
        EXPECT_GT(m.UnlockPrice, previous.UnlockPrice);
        // Compares the cost of completing each market, not just of entering it. One market may
        // hold cheaper single objects than the last, as long as its total is higher.
        EXPECT_GT(TotalPrice(m), TotalPrice(previous));
        EXPECT_GT(m.IncomeMultiplier, previous.IncomeMultiplier);
        EXPECT_GT(m.MaxIncome, previous.MaxIncome);
    }
}

TEST_F(ShippedMarkets, ANewGameCanBuyTheRegisterTheFirstGeneratorTheFirstShelfAndTheFirstUpgrade) {
    // Through the real new game, so the starting money is the one a player gets.
    auto store = std::make_shared<MemorySaveStore>();
    // A virtual clock at a fixed time, 24 * 365 * 55 = 481,800 hours after its epoch, keeps the
    // new game independent of the real time. The previous clock is kept so it can be put back.
    auto previousClock = engine::Time::SetClock(std::make_shared<engine::VirtualWallClock>(
        engine::WallClock::TimePoint(std::chrono::hours(24 * 365 * 55))));
    // Drops any save data held from before, so that Load has to go to the store set next. That
    // store is empty, which is what leads to a new game.
    SaveGameService::Reset();
    SaveGameService::SetStore(store);
    SaveGameService::Load();
    // Copied out as a number, because the reset on the next line discards the save data it comes
    // from.
    int32_t money = SaveGameService::SaveData()->Player->CurrentMoney;
    // The service and the clock are shared by the whole process. They are put back before the
    // first assertion that could leave the test early, so later tests do not inherit this store or
    // this time.
    SaveGameService::Reset();
    SaveGameService::SetStore(nullptr);
    engine::Time::SetClock(previousClock);

    const auto& fruit = *ConfigurationService::GetMarketConfiguration(MarketType::FruitOasis);
    const auto& cashRegister = fruit.CashRegisterConfiguration;
    // These two assertions guard the lookups with At below, which need the keys to exist.
    ASSERT_TRUE(fruit.GeneratorsConfigurations.ContainsKey(MarketIdentity::GENERATOR_A_1));
    ASSERT_TRUE(fruit.ShelvesConfigurations.ContainsKey(MarketIdentity::SHELF_1));
    const auto& generator = fruit.GeneratorsConfigurations.At(MarketIdentity::GENERATOR_A_1);
    const auto& shelf = fruit.ShelvesConfigurations.At(MarketIdentity::SHELF_1);

    // The tutorial's path: the register is on offer, it offers the generator, the generator offers the shelf,
    // each with its arrow.
    EXPECT_FALSE(cashRegister.UnlockedByDefault);
    EXPECT_TRUE(cashRegister.IsUnlockable);
    EXPECT_TRUE(Contains(cashRegister.Unlocks, MarketIdentity::GENERATOR_A_1));
    EXPECT_TRUE(Contains(generator.Unlocks, MarketIdentity::SHELF_1));
    // Neither the generator nor the shelf may be on offer from the start; the player reaches them
    // through the chain alone, one purchase at a time.
    EXPECT_FALSE(generator.IsUnlockable);
    EXPECT_FALSE(shelf.IsUnlockable);
    // The three have different types, so the list is spelled out as pointers to their common base.
    for (const auto* step : std::vector<const MarketUnlockableObjectConfiguration*>{&cashRegister, &generator, &shelf})
        EXPECT_TRUE(step->ShowArrowIndicatorOnUnlockableDuringFTUE);
    // Nothing else is on offer before the register, so the money cannot go elsewhere first.
    for (MarketIdentity identity : Configured(fruit))
        EXPECT_FALSE(Entry(fruit, identity)->IsUnlockable) << Where(fruit, identity);

    // Index 0 is the cost of the player's first upgrade.
    int32_t firstUpgrade = ConfigurationService::PlayerConfiguration().UpgradeTierCosts.at(0);
    // Demands equality, not just enough money. With prices of, say, 5, 10 and 15 and an upgrade at
    // 10, a new game would have to start with exactly 40. Changing one of these prices therefore
    // means changing the starting money too.
    EXPECT_EQ(money, cashRegister.UnlockPrice + generator.UnlockPrice + shelf.UnlockPrice + firstUpgrade);
    EXPECT_GT(cashRegister.UnlockPrice, 0);
}

TEST_F(ShippedMarkets, ARegisterThatStartsUnlockedHoldsMoneyForAFirstShelfAndGeneratorThatAreOnOffer) {
    for (const auto* market : Markets()) {
        // Registers that have to be bought are left to the other tests.
        if (!market->CashRegisterConfiguration.UnlockedByDefault) continue;
        SCOPED_TRACE(market->Name);
        // EntryAt(0) below needs a non-empty table, and these assertions end the test before it is
        // reached without one.
        ASSERT_FALSE(market->ShelvesConfigurations.Empty());
        ASSERT_FALSE(market->GeneratorsConfigurations.Empty());
        // First means first in the order of the file, so moving entries around in a market's table
        // can break this.
        EXPECT_TRUE(market->ShelvesConfigurations.EntryAt(0).second.IsUnlockable);
        EXPECT_TRUE(market->GeneratorsConfigurations.EntryAt(0).second.IsUnlockable);
        // The register is already open, so it must not be offered for sale as well.
        EXPECT_FALSE(market->CashRegisterConfiguration.IsUnlockable);
        EXPECT_TRUE(market->CashRegisterConfiguration.Unlocks.empty()) << "a register that is never bought unlocks nothing";
    }
}

TEST_F(ShippedMarkets, EveryMarketWithANextMarketHasAGeneratorThatUnlocksIt) {
    for (const auto* market : Markets()) {
        // Looks through the generators only, so a shelf or an assistant that unlocks the next
        // market does not count here.
        bool named = std::any_of(market->GeneratorsConfigurations.begin(), market->GeneratorsConfigurations.end(),
                                 [](const auto& entry) { return Contains(entry.second.Unlocks, MarketIdentity::NEXT_MARKET); });
        // Works in both directions: a market with a successor needs such a generator, and the last
        // market must not have one.
        EXPECT_EQ(named, market->NextMarket != nullptr) << market->Name;
    }
}

TEST_F(ShippedMarkets, EveryObjectCanBeOfferedSoEveryMarketCanBeCompleted) {
    for (const auto* market : Markets()) {
        // An object that is neither on offer from the start nor reachable through unlocks could
        // never be bought, and the market could never be completed.
        Identities offered = Offered(*market);
        for (MarketIdentity identity : Configured(*market))
            EXPECT_TRUE(Contains(offered, identity)) << Where(*market, identity) << " is never offered";
        EXPECT_EQ(Contains(offered, MarketIdentity::NEXT_MARKET), market->NextMarket != nullptr) << market->Name;
    }
}

TEST_F(ShippedMarkets, EveryObjectThatAnUnlockChainOffersHasAPriceAbove0) {
    for (const auto* market : Markets()) {
        for (MarketIdentity identity : Offered(*market)) {
            // The price of NEXT_MARKET is stored with the market it leads to. Using NextMarket and
            // Entry unchecked relies on validation, which rejects an unlock that names the
            // register, or the next market where there is none.
            int32_t price = identity == MarketIdentity::NEXT_MARKET ? market->NextMarket->UnlockPrice
                                                                    : Entry(*market, identity)->UnlockPrice;
            EXPECT_GT(price, 0) << Where(*market, identity);
        }
        const auto& cashRegister = market->CashRegisterConfiguration;
        // The register is not part of the offered list, so its price is checked apart, and only
        // where it is for sale.
        if (cashRegister.IsUnlockable) {
            EXPECT_GT(cashRegister.UnlockPrice, 0) << market->Name;
        }
    }
}

// Works for generators and assistants alike, since all it needs is a member named
// UpgradeConfiguration.
template <class Configuration>
void ExpectATierTableForEveryTier(const MarketConfigurationData& market, MarketIdentity identity,
                                  const Configuration& configuration) {
    SCOPED_TRACE(Where(market, identity));
    const auto& upgrade = configuration.UpgradeConfiguration;
    // The four tables are optionals and must hold a value before they are dereferenced below. A
    // failed assertion leaves this helper but not the calling test, which goes on with the next
    // object.
    ASSERT_TRUE(upgrade.TierUpgradeCosts && upgrade.StackTiers && upgrade.SpeedTiers && upgrade.StaminaTiers);
    const auto& costs = *upgrade.TierUpgradeCosts;
    ASSERT_FALSE(costs.empty()) << "an upgradeable object has at least one tier to buy";
    for (int32_t cost : costs) EXPECT_GT(cost, 0);
    // Equal neighbours pass: costs may stay level from one tier to the next but not fall.
    EXPECT_TRUE(std::is_sorted(costs.begin(), costs.end()));
    for (const auto* bonus : {&*upgrade.StackTiers, &*upgrade.SpeedTiers, &*upgrade.StaminaTiers}) {
        // Tiers count from 0 while costs start with the step to tier 1. Three costs therefore lead
        // to tiers 1, 2 and 3, and each bonus table needs four entries.
        ASSERT_EQ(bonus->size(), costs.size() + 1) << "one entry for each tier from 0 to the maximum";
        EXPECT_EQ(bonus->front(), 0) << "tier 0 is the base";
        EXPECT_TRUE(std::is_sorted(bonus->begin(), bonus->end())) << "no tier takes a bonus away";
        EXPECT_GT(bonus->back(), 0) << "the last tier gives something";
    }
}

TEST_F(ShippedMarkets, EveryBonusTableHasAnEntryForEachTierFrom0ToTheMaximum) {
    for (const auto* market : Markets()) {
        for (const auto& [identity, generator] : market->GeneratorsConfigurations)
            if (generator.IsUpgradeable) ExpectATierTableForEveryTier(*market, identity, generator);
        for (const auto& [identity, assistant] : market->AssistantsConfigurations)
            if (assistant.IsUpgradeable) ExpectATierTableForEveryTier(*market, identity, assistant);
    }
}

TEST_F(ShippedMarkets, GeneratorsAndAssistantsHaveWhatTheFloorAndTheUpgradeScreenShow) {
    for (const auto* market : Markets()) {
        // Shared by the generators and the assistants of one market, so a name may not appear in
        // both tables; another market may use it again.
        std::set<std::string> names;
        for (const auto& [identity, generator] : market->GeneratorsConfigurations) {
            SCOPED_TRACE(Where(*market, identity));
            EXPECT_TRUE(names.insert(generator.Name).second) << "two rows of the upgrade screen read " << generator.Name;
            EXPECT_TRUE(SpriteExists(generator.Icon));
            EXPECT_TRUE(generator.IsUpgradeable);
            EXPECT_GT(generator.BaseMaxStack, 0);
            EXPECT_GT(generator.BaseGenerationDurationInSeconds, 0.0f);
            EXPECT_GE(generator.BaseBreakChancePercentage, 0.0f);
            EXPECT_LT(generator.BaseBreakChancePercentage, 50.0f);
        }
        for (const auto& [identity, assistant] : market->AssistantsConfigurations) {
            SCOPED_TRACE(Where(*market, identity));
            EXPECT_TRUE(names.insert(assistant.Name).second) << assistant.Name;
            // The cashier only stands at the register: nothing of it could be upgraded.
            EXPECT_EQ(assistant.IsUpgradeable, identity != MarketIdentity::CASHIER);
            if (identity == MarketIdentity::CASHIER) continue;
            EXPECT_GT(assistant.BaseMaxStack, 0);
            EXPECT_GT(assistant.BaseMovementSpeed, 0.0f);
            EXPECT_GT(assistant.BaseSleepingTime, 0.0f);
        }
    }
}

TEST_F(ShippedMarkets, EveryMarketHiresACashierAndAServantAndFromTheSecondOnAChef) {
    // FruitOasis sells raw fruit only; the recipes themselves are checked against the scenes' generators.
    for (const auto* market : Markets()) {
        bool hasChef = false, hasServant = false;
        for (const auto& [identity, assistant] : market->AssistantsConfigurations) {
            // The range test relies on CHEF_1 to CHEF_5 being consecutive enum values, and the
            // same goes for the servants below. Once a flag is true, later assistants cannot clear
            // it.
            hasChef |= identity >= MarketIdentity::CHEF_1 && identity <= MarketIdentity::CHEF_5;
            hasServant |= identity >= MarketIdentity::SERVANT_1 && identity <= MarketIdentity::SERVANT_5;
        }
        // The comparison also forbids a chef in FruitOasis instead of merely not asking for one.
        EXPECT_EQ(hasChef, market->MarketType != MarketType::FruitOasis) << market->Name;
        EXPECT_TRUE(hasServant) << market->Name;
        EXPECT_TRUE(market->AssistantsConfigurations.ContainsKey(MarketIdentity::CASHIER)) << market->Name;
    }
}

TEST_F(ShippedMarkets, TutorialArrowsPointOnlyAlongTheFirstStepsOfFruitOasis) {
    // The main tutorial ends at the first money taken in FruitOasis; arrows anywhere else would never show.
    const Identities firstSteps{MarketIdentity::CASHREGISTER, MarketIdentity::GENERATOR_A_1, MarketIdentity::SHELF_1};
    for (const auto* market : Markets()) {
        bool start = market->MarketType == MarketType::FruitOasis;
        // Compares the arrow with the place it should have, so it fails for a missing arrow on one
        // of the three first steps and for an extra one anywhere else. Outside FruitOasis start is
        // false, and no entry may have an arrow.
        auto check = [&](MarketIdentity identity, const MarketUnlockableObjectConfiguration& entry) {
            // Either flag counts, whether the arrow shows while the object is for sale or after it
            // has been bought.
            bool arrow = entry.ShowArrowIndicatorOnUnlockableDuringFTUE || entry.ShowArrowIndicatorOnUnlockedDuringFTUE;
            EXPECT_EQ(arrow, start && Contains(firstSteps, identity)) << Where(*market, identity);
        };
        // Passed separately because Configured leaves the register out.
        check(MarketIdentity::CASHREGISTER, market->CashRegisterConfiguration);
        for (MarketIdentity identity : Configured(*market)) check(identity, *Entry(*market, identity));
    }
}

}  // namespace
}  // namespace game::content
