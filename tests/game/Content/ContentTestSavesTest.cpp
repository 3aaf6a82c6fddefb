// The four debug test saves: assets/testsaves/<name>.json, each one saved-game document under the resource name
// the debug options load it by. The "1.0" saves were written when the game had three markets, the "1.1" ones
// hold all six.
#include "ShippedContent.h"

#include "game/SaveGame/SaveDataRepair.h"
#include "game/SaveGame/SaveDataSerializer.h"

#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace game::content {
namespace {

// One row describes what a save file must contain, and each test below loops over the whole table.
// The name serves as the file name without ".json" and as the trace label in failures.
struct TestSave {
    const char* name;
    // Expected CurrentMarket. It has to be the last of the full markets, which the market test
    // checks as well.
    MarketType current;
    // Markets 1 to fullMarkets are bought and have every object unlocked; the save holds recordedMarkets.
    int fullMarkets;
    // A count below the number of configured markets sends the save down the "older save" branch
    // of the repair test.
    int recordedMarkets;
    // Compared for the current market only, as "reward claimed and rank still below the maximum".
    bool readyToPromote;
};

const TestSave kTestSaves[] = {
    {"1.0-Market1UnlockedFull", MarketType::FruitOasis, 1, 3, false},
    {"1.1-Market1UnlockedFull - ReadyToUpgrade", MarketType::FruitOasis, 1, 6, true},
    {"1.0-Market3UnlockedFull-NextMarketMissing", MarketType::Bakery, 3, 3, false},
    {"1.1-Market5UnlockedFull", MarketType::Market5, 5, 6, false},
};

// A file that cannot be opened gives an empty string rather than an error, which is why the first
// test asserts that the text is not empty before parsing it.
std::string Text(const std::string& name) {
    std::ifstream in(std::string(NIBBOLT_ASSETS_DIR) + "/testsaves/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TestSaves : public ShippedContent {
protected:
    // The saves' times carry a zero offset; reading and writing them on such a clock keeps their text.
    void SetUp() override {
        ShippedContent::SetUp();
        using namespace std::chrono;
        // SetClock hands back the clock it replaces. It is kept so TearDown can put it back;
        // otherwise the fixed time of 6 January 2025, 09:00 would leak into tests that run later
        // in the same process.
        _previous = engine::Time::SetClock(
            std::make_shared<engine::VirtualWallClock>(sys_days{year{2025} / January / 6} + hours(9)));
    }
    void TearDown() override {
        engine::Time::SetClock(_previous);
        ShippedContent::TearDown();
    }

private:
    std::shared_ptr<engine::WallClock> _previous;
};

// The first member where two documents differ, as a path ("Markets.Bakery.NextMarketData"); empty when equal.
std::string FirstDifference(const engine::Json& a, const engine::Json& b, const std::string& path = "") {
    // Descends member by member only while both sides are objects. Anything else, arrays included,
    // is compared whole and printed whole: {"A":{"B":1}} against {"A":{"B":2}} gives "A.B: 1
    // became 2".
    if (a.is_object() && b.is_object()) {
        for (const auto& [key, value] : a.items()) {
            std::string at = path.empty() ? key : path + "." + key;
            if (!b.contains(key)) return at + " (gone)";
            if (auto difference = FirstDifference(value, b[key], at); !difference.empty()) return difference;
        }
        // By now every member of a has an equal in b, so the only difference left to find is a
        // member that b has in addition.
        for (const auto& [key, value] : b.items())
            if (!a.contains(key)) return (path.empty() ? key : path + "." + key) + " (added)";
        return "";
    }
    return a == b ? "" : path + ": " + a.dump() + " became " + b.dump();
}

// The state of a bought object: unlocked, no longer on offer and with nothing left to pay. A
// record that is unlocked but still has a price or an offer fails here.
void ExpectUnlocked(const UnlockableObjectData& record, const std::string& where) {
    EXPECT_TRUE(record.IsUnlocked) << where;
    EXPECT_FALSE(record.IsUnlockable) << where;
    EXPECT_EQ(record.UnlockMoneyLeft, 0) << where;
}

// Compares the text itself and not the parsed values, so member order, spacing and number format
// in the files must match the writer too. An ASSERT that fails ends the test, leaving the later
// saves in the table unchecked.
TEST_F(TestSaves, AreSavedGameDocumentsInTheExactFormTheGameWrites) {
    for (const auto& save : kTestSaves) {
        SCOPED_TRACE(save.name);
        std::string text = Text(save.name);
        ASSERT_FALSE(text.empty()) << "no resource assets/testsaves/" << save.name << ".json";
        std::shared_ptr<SaveData> tree;
        ASSERT_NO_THROW(tree = SaveDataSerializer::Read(text));
        ASSERT_TRUE(tree->Player && tree->Settings && tree->Markets && tree->CustomizationItems);
        EXPECT_EQ(SaveDataSerializer::Write(*tree), text);
    }
}

// Reads the saves without running the repair, so the checks see what the files themselves hold.
TEST_F(TestSaves, HoldTheMarketsTheirNamesPromise) {
    const auto markets = Markets();
    for (const auto& save : kTestSaves) {
        SCOPED_TRACE(save.name);
        auto tree = SaveDataSerializer::Read(Text(save.name));
        EXPECT_EQ(tree->CurrentMarket, save.current);
        EXPECT_FALSE(tree->FTUEInProgress);
        EXPECT_TRUE(tree->JoystickFTUEDone);
        EXPECT_TRUE(tree->UpgradeScreenFTUEDone);
        ASSERT_EQ(tree->Markets->Count(), static_cast<size_t>(save.recordedMarkets));
        for (int i = 0; i < save.recordedMarkets; ++i) {
            // Saved markets and configured markets are paired by position. The type check just
            // below proves the two orders agree before anything else is compared.
            const auto& configuration = *markets[static_cast<size_t>(i)];
            SCOPED_TRACE(configuration.Name);
            const auto& [type, market] = tree->Markets->EntryAt(static_cast<size_t>(i));
            ASSERT_EQ(type, configuration.MarketType);
            // With 5 full markets of 6 recorded, indexes 0 to 4 are full and index 5 must be
            // recorded but still locked.
            bool full = i < save.fullMarkets;
            EXPECT_EQ(market->IsUnlocked, full);
            EXPECT_EQ(market->IsRevealed, full);
            EXPECT_EQ(market->CurrentRank, 1);
            // A record for every configured object, and in a full market every one of them bought.
            ASSERT_EQ(market->ShelvesData->Count(), configuration.ShelvesConfigurations.Count());
            ASSERT_EQ(market->GeneratorsData->Count(), configuration.GeneratorsConfigurations.Count());
            ASSERT_EQ(market->AssistantsData->Count(), configuration.AssistantsConfigurations.Count());
            // A locked market only has to have its records; their contents are not looked at.
            if (!full) continue;
            ExpectUnlocked(*market->CashRegisterData, "CASHREGISTER");
            for (const auto& [identity, shelf] : *market->ShelvesData) {
                ExpectUnlocked(*shelf, EnumToString(identity));
                EXPECT_LE(shelf->CurrentStock, 4) << "more than a shelf holds";
            }
            for (const auto& [identity, generator] : *market->GeneratorsData) {
                ExpectUnlocked(*generator, EnumToString(identity));
                // The cost list may be null, and then only tier 0 is allowed. Otherwise each cost
                // buys one tier, so a list of three costs allows tiers 0 to 3.
                const auto& costs = configuration.GeneratorsConfigurations.At(identity).UpgradeConfiguration.TierUpgradeCosts;
                EXPECT_LE(generator->CurrentTier, costs ? static_cast<int32_t>(costs->size()) : 0);
            }
            for (const auto& [identity, assistant] : *market->AssistantsData) ExpectUnlocked(*assistant, EnumToString(identity));
            // The way on is bought from every full market but the last one, where it is on offer.
            const auto& node = *market->NextMarketData;
            // With 3 full markets, the way on is bought at indexes 0 and 1 and on offer at index
            // 2.
            bool last = i + 1 == save.fullMarkets;
            // Any other identity means the record describes no next market, which is accepted for
            // the last full market alone.
            if (node.MarketIdentity == MarketIdentity::NEXT_MARKET) {
                EXPECT_EQ(node.IsUnlocked, !last);
                EXPECT_EQ(node.IsUnlockable, last);
            } else {
                EXPECT_TRUE(last) << "only the last market of an older save had no way on";
            }
            bool current = type == save.current;
            EXPECT_TRUE(current || !last) << "the current market is the last one bought";
            if (current) {
                EXPECT_EQ(market->MarketRewardClaimed && market->CurrentRank < ConfigurationService::MaxMarketRank,
                          save.readyToPromote);
            }
        }
    }
}

// The repair changes the tree in place. The "before" side is parsed from the file's own text, so a
// change made by reading or writing would show up as well as one made by the repair.
TEST_F(TestSaves, AgreeWithTheConfigurationSoOnlyTheOlderOnesAreRepaired) {
    const auto markets = Markets();
    for (const auto& save : kTestSaves) {
        SCOPED_TRACE(save.name);
        std::string text = Text(save.name);
        auto tree = SaveDataSerializer::Read(text);
        SaveDataRepair::CheckAndUpdateDataIntegrity(*tree);
        auto before = engine::Json::parse(text);
        auto after = engine::Json::parse(SaveDataSerializer::Write(*tree));
        if (save.recordedMarkets == static_cast<int>(markets.size())) {
            EXPECT_EQ(FirstDifference(before, after), "") << "a save of today's markets needs no repair";
            continue;
        }
        // An older save gains today's markets, locked at rank 1, and the last of its markets gains its way on;
        // everything else stays as it was.
        ASSERT_EQ(tree->Markets->Count(), markets.size());
        for (size_t i = 0; i < markets.size(); ++i) {
            const auto& configuration = *markets[i];
            SCOPED_TRACE(configuration.Name);
            const auto& market = *tree->Markets->EntryAt(i).second;
            const std::string key = EnumToString(configuration.MarketType);
            // Markets the repair adds come after the recorded ones, and there is no earlier record
            // to compare them with.
            if (i >= static_cast<size_t>(save.recordedMarkets)) {
                EXPECT_FALSE(market.IsUnlocked);
                EXPECT_EQ(market.CurrentRank, 1);
                continue;
            }
            // These are copies, so erasing members from them below leaves the two full documents
            // as they are.
            auto left = before["Markets"][key], right = after["Markets"][key];
            // The last recorded market is the one whose way on is expected to change. That node is
            // checked field by field and then taken out of both copies, so the comparison below
            // covers the rest of the market.
            if (i + 1 == static_cast<size_t>(save.recordedMarkets)) {
                const auto& node = *market.NextMarketData;
                EXPECT_EQ(node.MarketIdentity, MarketIdentity::NEXT_MARKET);
                EXPECT_EQ(node.UnlockMoneyLeft, configuration.NextMarket->UnlockPrice);
                EXPECT_FALSE(node.IsUnlocked);
                // Both cases occur: in the save with one full market of three, the third is locked
                // and its way on is not offered, while in the save with three full markets it is.
                EXPECT_EQ(node.IsUnlockable, market.IsUnlocked) << "on offer once its generator is bought";
                left.erase("NextMarketData");
                right.erase("NextMarketData");
            }
            EXPECT_EQ(FirstDifference(left, right), "");
        }
        // The markets were compared one by one above; with them removed, the remaining members
        // must be equal without exception.
        before.erase("Markets");
        after.erase("Markets");
        EXPECT_EQ(FirstDifference(before, after), "");
    }
}

}  // namespace
}  // namespace game::content
