#include "game/SaveGame/SaveDataRepair.h"

#include "game/SaveGame/SaveDataSerializer.h"
#include "game/SaveGame/SaveGameTestSetup.h"

#include "game/Content/ShippedContent.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

// Configuration of the "valid" fixture: FruitOasis (next market Pizzeria at 500) with SHELF_1 30, SHELF_2 40,
// GENERATOR_A_1 25, GENERATOR_A_2 60 (unlocks NEXT_MARKET), CASHIER 100; Pizzeria, the last market, with a
// register unlocked by default, SHELF_1 70 and GENERATOR_B_1 80; hats cap and crown (3 ads), skins classic and
// panda.
class SaveDataRepairTest : public SaveGameTestSetup {
protected:
    SaveData& LoadFruitOasis(const std::string& marketMembers) {
        return LoadDocument(R"({"Player":{},"Settings":{},"Markets":{"FruitOasis":{)" + marketMembers + "}}}");
    }
    MarketData& Fruit() { return *SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis); }
    // Loads what the repair wrote once more: nothing is left to repair or to warn about.
    void ExpectTheStoredDocumentNeedsNoRepair() {
        const std::string repaired = *Stored();
        SaveGameService::Reset();
        _log.Clear();
        LoadDocument(repaired);
        EXPECT_EQ(*Stored(), repaired);
        EXPECT_TRUE(_log.Lines(engine::LogLevel::Warning).empty());
    }
};

template <class Records>
std::vector<MarketIdentity> Keys(const Records& records) {
    std::vector<MarketIdentity> keys;
    for (const auto& [identity, record] : *records) keys.push_back(identity);
    return keys;
}

TEST_F(SaveDataRepairTest, AnOlderSaveKeepsEverythingEarnedAndMatchesTheConfiguration) {
    SaveData& save = LoadDocument(Fixture("older-version.json"));

    // Player, settings and flags untouched.
    EXPECT_EQ(save.SessionCount, 7);
    EXPECT_EQ(save.Player->CurrentMoney, 1234);
    EXPECT_EQ(save.Player->CurrentTier, 2);
    EXPECT_TRUE(save.Settings->PrivacyPolicyAccepted);

    // The market the save lacked appears at rank 1; the saved ones keep rank and progress; an unconfigured one
    // stays as it was, in its place.
    ASSERT_EQ(save.Markets->Count(), 3u);
    EXPECT_EQ(save.Markets->EntryAt(2).first, MarketType::Pizzeria);
    EXPECT_EQ(save.Markets->At(MarketType::Pizzeria)->CurrentRank, 1);
    EXPECT_EQ(save.Markets->At(MarketType::Pizzeria)->CashRegisterData->CurrentMoney, 150);
    const MarketData& bakery = *save.Markets->At(MarketType::Bakery);
    EXPECT_EQ(bakery.CurrentRank, 3);
    EXPECT_EQ(bakery.ShelvesData->At(MarketIdentity::SHELF_4)->UnlockMoneyLeft, 12345);

    MarketData& fruit = Fruit();
    EXPECT_EQ(fruit.CurrentRank, 2);
    EXPECT_TRUE(fruit.MarketRewardClaimed);
    EXPECT_EQ(fruit.NextTimeToCollectIncome.ToIsoString(), "2024-05-01T13:00:00+02:00");
    // Objects no longer configured are gone with their tier and stock; configured ones missing from the save
    // are added locked at price × rank, in authored order after the saved ones.
    EXPECT_EQ(Keys(fruit.GeneratorsData), (std::vector{MarketIdentity::GENERATOR_A_1, MarketIdentity::GENERATOR_A_2}));
    EXPECT_EQ(Keys(fruit.ShelvesData), (std::vector{MarketIdentity::SHELF_1, MarketIdentity::SHELF_2}));
    EXPECT_EQ(fruit.GeneratorsData->At(MarketIdentity::GENERATOR_A_1)->CurrentTier, 2);
    const auto& added = *fruit.GeneratorsData->At(MarketIdentity::GENERATOR_A_2);
    EXPECT_EQ(added.UnlockMoneyLeft, 120);
    EXPECT_FALSE(added.IsUnlocked || added.IsUnlockable);
    EXPECT_EQ(fruit.AssistantsData->At(MarketIdentity::CASHIER)->UnlockMoneyLeft, 200);
    // Owed amounts are capped by today's price × rank: SHELF_1 (30 × 2) drops from 300, SHELF_2 (40 × 2) keeps 50.
    EXPECT_EQ(fruit.ShelvesData->At(MarketIdentity::SHELF_1)->UnlockMoneyLeft, 60);
    // SHELF_1 is locked: the 3 products its record held are gone.
    EXPECT_EQ(fruit.ShelvesData->At(MarketIdentity::SHELF_1)->CurrentStock, 0);
    EXPECT_EQ(fruit.ShelvesData->At(MarketIdentity::SHELF_2)->UnlockMoneyLeft, 50);
    // The node's amount capped at 500 × 2; not unlockable while GENERATOR_A_2 is locked.
    EXPECT_EQ(fruit.NextMarketData->UnlockMoneyLeft, 1000);
    EXPECT_FALSE(fruit.NextMarketData->IsUnlockable);
    // The register is never touched.
    EXPECT_EQ(fruit.CashRegisterData->CurrentMoney, 321);
    EXPECT_EQ(fruit.CashRegisterData->UnlockMoneyLeft, 999);

    // Cosmetics: new items added, a removed one kept, an ad item whose progress reaches its price owned.
    EXPECT_EQ(save.CustomizationItems->Count(), 5u);
    EXPECT_TRUE(save.CustomizationItems->At("tophat")->IsOwned);
    EXPECT_TRUE(save.CustomizationItems->At("crown")->IsOwned);
    EXPECT_FALSE(save.CustomizationItems->At("panda")->IsOwned);

    // What was written is the repaired tree.
    EXPECT_EQ(Stored(), SaveDataSerializer::Write(save));
}

TEST_F(SaveDataRepairTest, AnAdItemOwnedOnlyOnceItsProgressReachesThePrice) {
    struct Case {
        const char* items;
        bool owned;
    };
    const Case cases[] = {
        {R"({"crown":{"Id":"crown","CurrentProgress":2}})", false},
        {R"({"crown":{"Id":"crown","CurrentProgress":4}})", true},
        {R"({"cap":{"Id":"cap","CurrentProgress":500}})", false},  // priced in money: progress does not count
    };
    for (const auto& c : cases) {
        SaveGameService::Reset();
        SaveData& save = LoadDocument(std::string(R"({"Player":{},"Settings":{},"Markets":{},"CustomizationItems":)") +
                                      c.items + "}");
        const auto& [id, record] = save.CustomizationItems->EntryAt(0);
        EXPECT_EQ(record->IsOwned, c.owned) << c.items;
    }
}

TEST_F(SaveDataRepairTest, TheNextMarketNodeIsReDerived) {
    struct Case {
        const char* name;
        std::string members;
        int32_t left;
        bool unlockable;
        bool unlocked;
    };
    const std::string lockedGenerator = R"("GeneratorsData":{"GENERATOR_A_2":{"MarketIdentity":3}})";
    const std::string unlockedGenerator = R"("GeneratorsData":{"GENERATOR_A_2":{"MarketIdentity":3,"IsUnlocked":true}})";
    const Case cases[] = {
        {"never finished, generator locked", R"("NextMarketData":{"MarketIdentity":85},)" + lockedGenerator, 500,
         false, false},
        {"never finished, generator unlocked", R"("NextMarketData":{"MarketIdentity":85},)" + unlockedGenerator, 500,
         true, false},
        {"empty node of a market that had no next market", unlockedGenerator, 500, true, false},
        {"no node at all", R"("NextMarketData":null)", 500, false, false},
        {"part paid", R"("NextMarketData":{"MarketIdentity":85,"UnlockMoneyLeft":120,"IsUnlockable":true})", 120,
         true, false},
        {"owing more than the price", R"("NextMarketData":{"MarketIdentity":85,"UnlockMoneyLeft":900})", 500, false,
         false},
        {"unlocked", R"("NextMarketData":{"MarketIdentity":85,"IsUnlocked":true,"UnlockMoneyLeft":0})", 0, false,
         true},
    };
    for (const auto& c : cases) {
        SaveGameService::Reset();
        LoadFruitOasis(c.members);
        const auto& node = *Fruit().NextMarketData;
        EXPECT_EQ(node.MarketIdentity, MarketIdentity::NEXT_MARKET) << c.name;
        EXPECT_EQ(node.UnlockMoneyLeft, c.left) << c.name;
        EXPECT_EQ(node.IsUnlockable, c.unlockable) << c.name;
        EXPECT_EQ(node.IsUnlocked, c.unlocked) << c.name;
    }
}

// A second load of the repaired document must find nothing left to repair, also where the rank was out of range:
// the rank is brought to 1 first, so a node part paid at rank 0 is capped at the rank-1 price, not rebuilt.
TEST_F(SaveDataRepairTest, ARepairedDocumentLoadsUnchanged) {
    const std::string documents[] = {
        Fixture("older-version.json"),
        R"({"Player":{},"Settings":{},"Markets":{"FruitOasis":{"CurrentRank":0,)"
        R"("NextMarketData":{"MarketIdentity":85,"UnlockMoneyLeft":120,"IsUnlockable":true}}}})",
        R"({"Player":{},"Settings":{},"Markets":{"FruitOasis":{"CurrentRank":-2,"NextMarketData":null}}})",
    };
    for (const std::string& document : documents) {
        SaveGameService::Reset();
        LoadDocument(document);
        const std::string repaired = *Stored();
        SaveGameService::Reset();
        LoadDocument(repaired);
        EXPECT_EQ(*Stored(), repaired) << document;
    }
    SaveGameService::Reset();
    LoadDocument(documents[1]);
    EXPECT_EQ(Fruit().CurrentRank, 1);
    EXPECT_TRUE(Fruit().NextMarketData->IsUnlockable);
    EXPECT_EQ(Fruit().NextMarketData->UnlockMoneyLeft, 120);
}

TEST_F(SaveDataRepairTest, TheLastMarketKeepsItsNodeRecordAsSaved) {
    SaveData& save = LoadDocument(
        R"({"Player":{},"Settings":{},"Markets":{"Pizzeria":{"NextMarketData":{"MarketIdentity":0,"UnlockMoneyLeft":7}}}})");
    const auto& node = *save.Markets->At(MarketType::Pizzeria)->NextMarketData;
    EXPECT_EQ(node.MarketIdentity, MarketIdentity::CASHREGISTER);
    EXPECT_EQ(node.UnlockMoneyLeft, 7);
}

TEST_F(SaveDataRepairTest, AnUnlockCutShortDuringItsFlyInMakesItsListBuyable) {
    // Stored when the game was ended while GENERATOR_A_1's drops flew in: unlocked, but SHELF_1, which its unlock
    // makes buyable, was never made so.
    LoadDocument(Fixture("interrupted-unlock.json"));
    const auto& shelf = *Fruit().ShelvesData->At(MarketIdentity::SHELF_1);
    EXPECT_TRUE(shelf.IsUnlockable);
    EXPECT_FALSE(shelf.IsUnlocked);
    EXPECT_EQ(shelf.UnlockMoneyLeft, 30);
    EXPECT_EQ(_log.Lines(engine::LogLevel::Warning),
              std::vector<std::string>{"SHELF_1 of FruitOasis was left locked by the unlock of GENERATOR_A_1; it can be "
                                       "bought again"});
    // Only what an unlocked object names, and only in its own market.
    EXPECT_FALSE(Fruit().GeneratorsData->At(MarketIdentity::GENERATOR_A_2)->IsUnlockable);
    EXPECT_FALSE(Fruit().AssistantsData->At(MarketIdentity::CASHIER)->IsUnlockable);
    EXPECT_FALSE(SaveGameService::SaveData()->Markets->At(MarketType::Pizzeria)->ShelvesData->At(MarketIdentity::SHELF_1)->IsUnlockable);
}

TEST_F(SaveDataRepairTest, ObjectsMissingFromTheSaveComeBackBuyableWhenAnUnlockedObjectNamesThem) {
    // SHELF_1 is unlocked, but neither GENERATOR_A_2 nor CASHIER, which it unlocks, was saved.
    LoadFruitOasis(R"("ShelvesData":{"SHELF_1":{"MarketIdentity":65,"IsUnlocked":true}})");
    EXPECT_TRUE(Fruit().GeneratorsData->At(MarketIdentity::GENERATOR_A_2)->IsUnlockable);
    EXPECT_TRUE(Fruit().AssistantsData->At(MarketIdentity::CASHIER)->IsUnlockable);
    EXPECT_FALSE(Fruit().GeneratorsData->At(MarketIdentity::GENERATOR_A_2)->IsUnlocked);
    EXPECT_EQ(Fruit().ShelvesData->At(MarketIdentity::SHELF_1)->UnlockMoneyLeft, 0);
    // Nothing it does not name: SHELF_2 waits for GENERATOR_A_2.
    EXPECT_FALSE(Fruit().ShelvesData->At(MarketIdentity::SHELF_2)->IsUnlockable);
}

TEST_F(SaveDataRepairTest, AnUnconfiguredCurrentMarketFallsBackToFruitOasis) {
    SaveData& save = LoadDocument(R"({"Player":{},"Settings":{},"Markets":{"Bakery":{}},"CurrentMarket":"Bakery"})");
    EXPECT_EQ(save.CurrentMarket, MarketType::FruitOasis);
    EXPECT_TRUE(save.Markets->ContainsKey(MarketType::Bakery));
    EXPECT_EQ(_log.Lines(engine::LogLevel::Warning),
              std::vector<std::string>{"The saved current market Bakery is not configured; the game goes on in FruitOasis"});

    SaveGameService::Reset();
    _log.Clear();
    EXPECT_EQ(LoadDocument(R"({"Player":{},"Settings":{},"Markets":{}})").CurrentMarket, MarketType::FruitOasis);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "The saved current market BASE is not configured"));
}

// One saved value out of range per document: the repair brings it into range with exactly one warning naming it,
// and the repaired document loads again with no change and no warning.
TEST_F(SaveDataRepairTest, EachValueOutOfRangeIsBroughtIntoRangeWithOneWarning) {
    using Read = std::function<int32_t(SaveData&)>;
    struct Case {
        std::string player;  // members of the player record
        std::string fruit;   // members of the FruitOasis record
        Read read;
        int32_t kept;
        std::string warning;
    };
    const Read playerTier = [](SaveData& save) { return save.Player->CurrentTier; };
    const Read rank = [](SaveData& save) { return save.Markets->At(MarketType::FruitOasis)->CurrentRank; };
    const auto generatorTier = [](MarketIdentity identity) {
        return Read([identity](SaveData& save) {
            return save.Markets->At(MarketType::FruitOasis)->GeneratorsData->At(identity)->CurrentTier;
        });
    };
    const auto shelfStock = [](MarketIdentity identity) {
        return Read([identity](SaveData& save) {
            return save.Markets->At(MarketType::FruitOasis)->ShelvesData->At(identity)->CurrentStock;
        });
    };
    const std::string lowest = std::to_string(std::numeric_limits<int32_t>::min());
    const Case cases[] = {
        // The mascot's table has three costs: tiers 0 to 3.
        {R"("CurrentTier":9)", "", playerTier, 3,
         "The saved CurrentTier of the player was 9, outside 0 to 3; it is set to 3"},
        {R"("CurrentTier":-1)", "", playerTier, 0,
         "The saved CurrentTier of the player was -1, outside 0 to 3; it is set to 0"},
        // The apple tree has two costs; the pear tree none (never upgraded).
        {"", R"("GeneratorsData":{"GENERATOR_A_1":{"MarketIdentity":2,"CurrentTier":7}})",
         generatorTier(MarketIdentity::GENERATOR_A_1), 2,
         "The saved CurrentTier of GENERATOR_A_1 of FruitOasis was 7, outside 0 to 2; it is set to 2"},
        {"", R"("GeneratorsData":{"GENERATOR_A_2":{"MarketIdentity":3,"CurrentTier":1}})",
         generatorTier(MarketIdentity::GENERATOR_A_2), 0,
         "The saved CurrentTier of GENERATOR_A_2 of FruitOasis was 1, outside 0 to 0; it is set to 0"},
        {"", R"("AssistantsData":{"CASHIER":{"MarketIdentity":1,"CurrentTier":-4}})",
         [](SaveData& save) {
             return save.Markets->At(MarketType::FruitOasis)->AssistantsData->At(MarketIdentity::CASHIER)->CurrentTier;
         },
         0, "The saved CurrentTier of CASHIER of FruitOasis was -4, outside 0 to 2; it is set to 0"},
        {"", R"("CurrentRank":0)", rank, 1, "The saved CurrentRank of FruitOasis was 0, outside 1 to 3; it is set to 1"},
        {"", R"("CurrentRank":4)", rank, 3, "The saved CurrentRank of FruitOasis was 4, outside 1 to 3; it is set to 3"},
        {R"("CurrentMoney":-5)", "", [](SaveData& save) { return save.Player->CurrentMoney; }, 0,
         "The saved CurrentMoney of the player was -5, below 0; it is set to 0"},
        {R"("CurrentGems":-1)", "", [](SaveData& save) { return save.Player->CurrentGems; }, 0,
         "The saved CurrentGems of the player was -1, below 0; it is set to 0"},
        {R"("CurrentAdTickets":)" + lowest, "", [](SaveData& save) { return save.Player->CurrentAdTickets; }, 0,
         "The saved CurrentAdTickets of the player was " + lowest + ", below 0; it is set to 0"},
        {"", R"("CashRegisterData":{"IsUnlocked":true,"CurrentMoney":-44},)"
             R"("GeneratorsData":{"GENERATOR_A_1":{"MarketIdentity":2,"IsUnlockable":true}})",
         [](SaveData& save) { return save.Markets->At(MarketType::FruitOasis)->CashRegisterData->CurrentMoney; }, 0,
         "The saved CurrentMoney of the cash register of FruitOasis was -44, below 0; it is set to 0"},
        {"", R"("ShelvesData":{"SHELF_2":{"MarketIdentity":66,"CurrentStock":3,"UnlockMoneyLeft":40}})",
         shelfStock(MarketIdentity::SHELF_2), 0,
         "The saved CurrentStock of SHELF_2 of FruitOasis was 3 on a locked shelf; it is set to 0"},
        {"", R"("ShelvesData":{"SHELF_2":{"MarketIdentity":66,"CurrentStock":-3,"UnlockMoneyLeft":40}})",
         shelfStock(MarketIdentity::SHELF_2), 0,
         "The saved CurrentStock of SHELF_2 of FruitOasis was -3 on a locked shelf; it is set to 0"},
        // SHELF_1 unlocked, with the objects it unlocks buyable.
        {"", R"("GeneratorsData":{"GENERATOR_A_2":{"MarketIdentity":3,"IsUnlockable":true}},)"
             R"("AssistantsData":{"CASHIER":{"MarketIdentity":1,"IsUnlockable":true}},)"
             R"("ShelvesData":{"SHELF_1":{"MarketIdentity":65,"IsUnlocked":true,"CurrentStock":)" + lowest + "}}",
         shelfStock(MarketIdentity::SHELF_1), 0,
         "The saved CurrentStock of SHELF_1 of FruitOasis was " + lowest + ", below 0; it is set to 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        SaveGameService::Reset();
        _log.Clear();
        SaveData& save = LoadDocument(R"({"CurrentMarket":"FruitOasis","Player":{)" + c.player +
                                      R"(},"Settings":{},"Markets":{"FruitOasis":{"IsUnlocked":true,"IsRevealed":true)" +
                                      (c.fruit.empty() ? "" : "," + c.fruit) + "}}}");
        EXPECT_EQ(c.read(save), c.kept);
        EXPECT_EQ(_log.Lines(engine::LogLevel::Warning), std::vector<std::string>{c.warning});

        ExpectTheStoredDocumentNeedsNoRepair();
    }
}

// One record per document that disagrees with its key, with itself or with the clock: the repair makes it agree
// with exactly one warning naming it, and the repaired document loads again with no change and no warning.
TEST_F(SaveDataRepairTest, EachRecordThatDisagreesIsMadeToAgreeWithOneWarning) {
    using Holds = std::function<bool(MarketData&)>;
    struct Case {
        std::string fruit;  // members of the FruitOasis record, bought and revealed
        Holds holds;
        std::string warning;
    };
    const auto generator = [](MarketData& fruit, MarketIdentity identity) -> MarketGeneratorData& {
        return *fruit.GeneratorsData->At(identity);
    };
    const Case cases[] = {
        // A record without its identity member reads as CASHREGISTER.
        {R"("GeneratorsData":{"GENERATOR_A_1":{"CurrentTier":1}})",
         [&](MarketData& fruit) {
             return generator(fruit, MarketIdentity::GENERATOR_A_1).MarketIdentity == MarketIdentity::GENERATOR_A_1 &&
                    generator(fruit, MarketIdentity::GENERATOR_A_1).CurrentTier == 1;
         },
         "The saved record GENERATOR_A_1 of FruitOasis had the identity CASHREGISTER; its identity is set to "
         "GENERATOR_A_1"},
        // A record naming another object than its key.
        {R"("GeneratorsData":{"GENERATOR_A_2":{"MarketIdentity":2}})",
         [&](MarketData& fruit) {
             return generator(fruit, MarketIdentity::GENERATOR_A_2).MarketIdentity == MarketIdentity::GENERATOR_A_2 &&
                    generator(fruit, MarketIdentity::GENERATOR_A_1).MarketIdentity == MarketIdentity::GENERATOR_A_1;
         },
         "The saved record GENERATOR_A_2 of FruitOasis had the identity GENERATOR_A_1; its identity is set to "
         "GENERATOR_A_2"},
        {R"("AssistantsData":{"CASHIER":{"MarketIdentity":65}})",
         [](MarketData& fruit) {
             return fruit.AssistantsData->At(MarketIdentity::CASHIER)->MarketIdentity == MarketIdentity::CASHIER;
         },
         "The saved record CASHIER of FruitOasis had the identity SHELF_1; its identity is set to CASHIER"},
        {R"("CashRegisterData":{"MarketIdentity":3,"IsUnlockable":true,"UnlockMoneyLeft":40})",
         [](MarketData& fruit) {
             return fruit.CashRegisterData->MarketIdentity == MarketIdentity::CASHREGISTER &&
                    fruit.CashRegisterData->UnlockMoneyLeft == 40;
         },
         "The saved record CASHREGISTER of FruitOasis had the identity GENERATOR_A_2; its identity is set to "
         "CASHREGISTER"},
        // A node part paid, its identity member lost.
        {R"("NextMarketData":{"UnlockMoneyLeft":120,"IsUnlockable":true})",
         [](MarketData& fruit) {
             return fruit.NextMarketData->MarketIdentity == MarketIdentity::NEXT_MARKET &&
                    fruit.NextMarketData->UnlockMoneyLeft == 120;
         },
         "The saved record NEXT_MARKET of FruitOasis had the identity CASHREGISTER; its identity is set to "
         "NEXT_MARKET"},
        // Bought wins over for sale.
        {R"("ShelvesData":{"SHELF_1":{"MarketIdentity":65,"IsUnlocked":true,"IsUnlockable":true,"UnlockMoneyLeft":30}},)"
         R"("GeneratorsData":{"GENERATOR_A_2":{"MarketIdentity":3,"IsUnlockable":true}},)"
         R"("AssistantsData":{"CASHIER":{"MarketIdentity":1,"IsUnlockable":true}})",
         [](MarketData& fruit) {
             const auto& shelf = *fruit.ShelvesData->At(MarketIdentity::SHELF_1);
             return shelf.IsUnlocked && !shelf.IsUnlockable && shelf.UnlockMoneyLeft == 0;
         },
         "The saved SHELF_1 of FruitOasis was bought and for sale with 30 owed; it is bought, nothing owed"},
        // A register not bought holds nothing.
        {R"("CashRegisterData":{"MarketIdentity":0,"IsUnlockable":true,"UnlockMoneyLeft":40,"CurrentMoney":50})",
         [](MarketData& fruit) {
             return fruit.CashRegisterData->CurrentMoney == 0 && fruit.CashRegisterData->UnlockMoneyLeft == 40;
         },
         "The saved CurrentMoney of the cash register of FruitOasis was 50 on a locked cash register; it is set to 0"},
        // An income time saved by a clock set far ahead waits one period from now (12:00 local).
        {R"("NextTimeToCollectIncome":"2099-01-01T00:00:00+02:00")",
         [](MarketData& fruit) {
             return fruit.NextTimeToCollectIncome.ToIsoString() == "2024-05-01T15:00:00+02:00";
         },
         "The saved NextTimeToCollectIncome of FruitOasis was 2099-01-01T00:00:00+02:00, more than 3 hours ahead; it "
         "is set to 2024-05-01T15:00:00+02:00"},
        // One period ahead, as a collection leaves it, is kept.
        {R"("NextTimeToCollectIncome":"2024-05-01T15:00:00+02:00")",
         [](MarketData& fruit) {
             return fruit.NextTimeToCollectIncome.ToIsoString() == "2024-05-01T15:00:00+02:00";
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fruit);
        SaveGameService::Reset();
        _log.Clear();
        LoadDocument(R"({"CurrentMarket":"FruitOasis","Player":{},"Settings":{},)"
                     R"("Markets":{"FruitOasis":{"IsUnlocked":true,"IsRevealed":true,)" + c.fruit + "}}}");
        EXPECT_TRUE(c.holds(Fruit()));
        EXPECT_EQ(_log.Lines(engine::LogLevel::Warning),
                  c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});

        ExpectTheStoredDocumentNeedsNoRepair();
    }
}

// Rank 0 made every price 0: the node was rebuilt owing nothing and bought itself before it knew its market, so
// it was saved bought while the next market stayed locked. A node saved so has its market bought with it.
TEST_F(SaveDataRepairTest, ANodeBoughtWhileItsMarketWasNotBuysTheMarket) {
    SaveData& save = LoadDocument(
        R"({"CurrentMarket":"FruitOasis","Player":{},"Settings":{},"Markets":{"FruitOasis":{"CurrentRank":0,)"
        R"("NextMarketData":{"MarketIdentity":85,"IsUnlocked":true}}}})");
    EXPECT_TRUE(save.Markets->At(MarketType::Pizzeria)->IsUnlocked);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning,
                              "The next-market node of FruitOasis was bought but Pizzeria was not; Pizzeria is bought"));
    ExpectTheStoredDocumentNeedsNoRepair();
}

// The state model builds the cosmetics' view models by id: a record whose id is another item's (the fuzzer's find)
// gave two records of one id, and the game state did not build.
TEST_F(SaveDataRepairTest, ACosmeticRecordTakesTheIdOfItsKey) {
    SaveData& save = LoadDocument(R"({"CurrentMarket":"FruitOasis","Player":{},"Settings":{},"Markets":{},)"
                                  R"("CustomizationItems":{"crown":{"Id":"cap","IsOwned":true},"tophat":{"Id":null}}})");
    EXPECT_EQ(save.CustomizationItems->At("crown")->Id, "crown");
    EXPECT_TRUE(save.CustomizationItems->At("crown")->IsOwned);
    EXPECT_EQ(save.CustomizationItems->At("cap")->Id, "cap");
    EXPECT_EQ(save.CustomizationItems->At("tophat")->Id, "tophat");
    EXPECT_EQ(_log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{"The saved cosmetic item crown had the id cap; its id is set to crown",
                                        "The saved cosmetic item tophat had the id none; its id is set to tophat"}));
    ExpectTheStoredDocumentNeedsNoRepair();
}

// The current market's scene opens at launch: one not bought gives way to the furthest market bought, on the
// shipped markets (FruitOasis, unlocked by default, then Pizzeria, Bakery, Market4...).
class SaveDataRepairShippedTest : public content::ShippedContent {
protected:
    SaveData& Load(const std::string& document) {
        _store->SetString(SaveGameService::SavedGameKey, document);
        SaveGameService::SetStore(_store);
        SaveGameService::Load();
        return *SaveGameService::SaveData();
    }
    std::shared_ptr<MemorySaveStore> _store = std::make_shared<MemorySaveStore>();
    engine::LogCapture _log;
};

TEST_F(SaveDataRepairShippedTest, ACurrentMarketNotBoughtGivesWayToTheFurthestMarketBought) {
    const std::string kFruitOasisRecordedBought =
        "The saved market FruitOasis is unlocked by default but was recorded not bought or not revealed; it is "
        "recorded bought and revealed";
    struct Case {
        const char* current;
        const char* markets;
        MarketType opened;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"Market4", R"("Pizzeria":{"IsUnlocked":true},"Bakery":{"IsUnlocked":true,"IsRevealed":true},"Market4":{})",
         MarketType::Bakery, {"The saved current market Market4 is not bought; the game goes on in Bakery"}},
        // FruitOasis is bought by default, whatever its record says, and its record says so from then on.
        {"Pizzeria", R"("FruitOasis":{"IsUnlocked":false})", MarketType::FruitOasis,
         {kFruitOasisRecordedBought, "The saved current market Pizzeria is not bought; the game goes on in FruitOasis"}},
        {"Pizzeria", R"("Pizzeria":{"IsUnlocked":true,"IsRevealed":true})", MarketType::Pizzeria, {}},
        // Gone to before its reveal: the market the player stands in is revealed.
        {"Pizzeria", R"("Pizzeria":{"IsUnlocked":true})", MarketType::Pizzeria,
         {"The saved current market Pizzeria is bought but not revealed; it is revealed"}},
        {"Market4", R"("Pizzeria":{"IsUnlocked":true},"Bakery":{"IsUnlocked":true},"Market4":{})", MarketType::Bakery,
         {"The saved current market Market4 is not bought; the game goes on in Bakery",
          "The saved current market Bakery is bought but not revealed; it is revealed"}},
        {"FruitOasis", R"("FruitOasis":{"IsUnlocked":false},"Bakery":{"IsUnlocked":true})", MarketType::FruitOasis,
         {kFruitOasisRecordedBought}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " " + c.markets);
        ForgetTheGame();
        _log.Clear();
        SaveData& save = Load(std::string(R"({"CurrentMarket":")") + c.current +
                              R"(","Player":{},"Settings":{},"Markets":{)" + c.markets + "}}");
        EXPECT_EQ(save.CurrentMarket, c.opened);
        EXPECT_TRUE(save.Markets->At(MarketType::FruitOasis)->IsUnlocked);
        EXPECT_TRUE(save.Markets->At(MarketType::FruitOasis)->IsRevealed);
        EXPECT_TRUE(save.Markets->At(save.CurrentMarket)->IsRevealed);
        EXPECT_EQ(_log.Lines(engine::LogLevel::Warning), c.warnings);
    }
}

TEST_F(SaveDataRepairTest, NullMembersOfAConfiguredMarketAreRebuilt) {
    LoadFruitOasis(R"("CurrentRank":2,"ShelvesData":null,"GeneratorsData":null,"AssistantsData":null,"CashRegisterData":null)");
    MarketData& fruit = Fruit();
    EXPECT_EQ(fruit.ShelvesData->Count(), 2u);
    EXPECT_EQ(fruit.GeneratorsData->Count(), 2u);
    EXPECT_EQ(fruit.AssistantsData->Count(), 1u);
    ASSERT_TRUE(fruit.CashRegisterData);
    EXPECT_EQ(fruit.CashRegisterData->UnlockMoneyLeft, 40);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "The saved market FruitOasis had no cash register record"));
}

struct TutorialFlags {
    bool joystickDone, upgradeInProgress, upgradeDone, marketsInProgress, marketsDone, ftueInProgress;
    bool operator==(const TutorialFlags&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TutorialFlags& f) {
    return out << "{" << f.joystickDone << f.upgradeInProgress << f.upgradeDone << f.marketsInProgress << f.marketsDone
               << f.ftueInProgress << "}";
}

// Flags that contradict the order of the steps would leave the mascot and the register waiting for a step that
// cannot end; they resolve toward done, one warning for each flag changed, and a second load changes nothing.
TEST_F(SaveDataRepairTest, ContradictoryTutorialFlagsResolveTowardDone) {
    struct Case {
        const char* name;
        TutorialFlags saved;
        TutorialFlags repaired;
        std::vector<const char*> changed;
    };
    const Case cases[] = {
        {"a new game", {false, false, false, false, false, true}, {false, false, false, false, false, true}, {}},
        {"the main tutorial", {true, false, false, false, false, true}, {true, false, false, false, false, true}, {}},
        {"the upgrades step", {true, true, false, false, false, false}, {true, true, false, false, false, false}, {}},
        {"the markets step", {true, false, true, true, false, false}, {true, false, true, true, false, false}, {}},
        {"all done", {true, false, true, false, true, false}, {true, false, true, false, true, false}, {}},
        {"the upgrades step running and done", {true, true, true, false, false, false},
         {true, false, true, false, false, false}, {"UpgradeScreenFTUEInProgress"}},
        // Running again for the next market bought.
        {"the markets step running and done", {true, false, true, true, true, false},
         {true, false, true, true, true, false}, {}},
        {"the main tutorial running in a finished game", {true, false, true, false, true, true},
         {true, false, true, false, true, false}, {"FTUEInProgress"}},
        {"the main tutorial running beside the upgrades step", {true, true, false, false, false, true},
         {true, true, false, false, false, false}, {"FTUEInProgress"}},
        {"the markets step reached without the upgrades step", {true, false, false, false, true, false},
         {true, false, true, false, true, false}, {"UpgradeScreenFTUEDone"}},
        {"the markets step reached while the upgrades step runs", {true, true, false, true, false, false},
         {true, false, true, true, false, false}, {"UpgradeScreenFTUEDone", "UpgradeScreenFTUEInProgress"}},
        {"every flag set", {true, true, true, true, true, true}, {true, false, true, true, true, false},
         {"UpgradeScreenFTUEInProgress", "FTUEInProgress"}},
        // The joystick step ends at the first move: it plays again, whatever else is saved.
        {"the joystick step in a finished game", {false, false, true, false, true, false},
         {false, false, true, false, true, false}, {}},
    };
    const auto text = [](bool flag) { return flag ? "true" : "false"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveGameService::Reset();
        _log.Clear();
        const TutorialFlags& f = c.saved;
        SaveData& save = LoadDocument(fmt::format(
            R"({{"Player":{{}},"Settings":{{}},"Markets":{{}},"CurrentMarket":"FruitOasis","JoystickFTUEDone":{0},)"
            R"("UpgradeScreenFTUEInProgress":{1},"UpgradeScreenFTUEDone":{2},"MarketsFTUEInProgress":{3},)"
            R"("MarketsFTUEDone":{4},"FTUEInProgress":{5}}})",
            text(f.joystickDone), text(f.upgradeInProgress), text(f.upgradeDone), text(f.marketsInProgress),
            text(f.marketsDone), text(f.ftueInProgress)));
        EXPECT_EQ((TutorialFlags{save.JoystickFTUEDone, save.UpgradeScreenFTUEInProgress, save.UpgradeScreenFTUEDone,
                                 save.MarketsFTUEInProgress, save.MarketsFTUEDone, save.FTUEInProgress}),
                  c.repaired);
        std::vector<std::string> warnings;
        for (const char* flag : c.changed)
            warnings.push_back(fmt::format(
                "The saved tutorial flag {0} contradicted the order of the steps; it is now {1}", flag,
                std::string(flag) == "UpgradeScreenFTUEDone" ? "true" : "false"));
        EXPECT_EQ(_log.Lines(engine::LogLevel::Warning), warnings);

        const std::string repaired = *Stored();
        SaveGameService::Reset();
        _log.Clear();
        LoadDocument(repaired);
        EXPECT_EQ(*Stored(), repaired);
        EXPECT_EQ(_log.Count(engine::LogLevel::Warning), 0u);
    }
}

}  // namespace
}  // namespace game
