/*
 * Follows SaveGameService through loading, creating market records from the configuration, and
 * saving the tree. What a load does depends on the stored text: a missing or empty one starts a
 * new game without writing, a usable one is repaired and written back at once, and an unusable one
 * is copied to a second key before a new game starts. A broken configuration ends the load with an
 * error instead. The service is static, so a test that loads several documents resets it between
 * them.
 */
#include "game/SaveGame/SaveGameService.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/SaveGame/SaveGameTestSetup.h"
#include "game/Utils/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

class SaveGameServiceTest : public SaveGameTestSetup {};

// Keeps the dictionary's order, which the caller compares too. The save must have its
// CustomizationItems.
std::vector<std::string> ItemIds(const SaveData& save) {
    std::vector<std::string> ids;
    for (const auto& [id, record] : *save.CustomizationItems) ids.push_back(id);
    return ids;
}

TEST_F(SaveGameServiceTest, FirstStartMakesANewGameAndStoresNothingYet) {
    SaveGameService::Load();
    const SaveData& save = *SaveGameService::SaveData();

    EXPECT_TRUE(save.FTUEInProgress);
    EXPECT_FALSE(save.UpgradeScreenFTUEInProgress);
    EXPECT_EQ(save.SessionCount, 0);
    EXPECT_EQ(save.CurrentMarket, MarketType::FruitOasis);
    // register 20 + GENERATOR_A_1 25 + SHELF_1 30 + the mascot's first upgrade 10
    EXPECT_EQ(save.Player->CurrentMoney, 85);
    EXPECT_EQ(save.Player->CurrentGems, 0);
    EXPECT_FALSE(save.Player->EquippedHat.has_value());
    EXPECT_TRUE(save.Settings->VibrationEnabled && save.Settings->SoundEffectsEnabled && save.Settings->MusicEnabled);
    EXPECT_FALSE(save.Settings->PrivacyPolicyShown || save.Settings->PrivacyPolicyAccepted);

    ASSERT_EQ(save.Markets->Count(), 2u);
    EXPECT_EQ(save.Markets->EntryAt(0).first, MarketType::FruitOasis);
    EXPECT_EQ(save.Markets->EntryAt(1).first, MarketType::Pizzeria);
    EXPECT_EQ(ItemIds(save), (std::vector<std::string>{"cap", "crown", "classic", "panda"}));
    EXPECT_EQ(*save.CustomizationItems->At("panda")->Id, "panda");

    EXPECT_FALSE(Stored().has_value());
    EXPECT_EQ(_store->Saves(), 0);
}

TEST_F(SaveGameServiceTest, AStoredEmptyStringCountsAsNoSave) {
    // The serializer refuses an empty text with a FormatError, yet here it counts as a first
    // start: 85 is a new game's money, and nothing is written.
    SaveData& save = LoadDocument("");
    EXPECT_EQ(save.Player->CurrentMoney, 85);
    EXPECT_EQ(_store->Saves(), 0);
}

TEST_F(SaveGameServiceTest, MarketRecordsFollowTheirConfigurationAndRank) {
    const auto& fruitConfig = *ConfigurationService::GetMarketConfiguration(MarketType::FruitOasis);
    const auto& pizzaConfig = *ConfigurationService::GetMarketConfiguration(MarketType::Pizzeria);

    // Only the configuration and the rank go in, so the test needs no Load. At rank 2 the prices
    // double: the register's 20 becomes 40, SHELF_2's 40 becomes 80 and GENERATOR_A_2's 60 becomes
    // 120.
    auto fruit = SaveGameService::CreateMarketData(fruitConfig, 2);
    EXPECT_EQ(fruit->CurrentRank, 2);
    EXPECT_TRUE(fruit->IsUnlocked && fruit->IsRevealed);
    EXPECT_EQ(fruit->NextMarketData->MarketIdentity, MarketIdentity::NEXT_MARKET);
    EXPECT_EQ(fruit->NextMarketData->UnlockMoneyLeft, 1000);  // Pizzeria's 500 at rank 2
    EXPECT_FALSE(fruit->NextMarketData->IsUnlockable || fruit->NextMarketData->IsUnlocked);
    EXPECT_EQ(fruit->NextTimeToCollectIncome.ToIsoString(), "2024-05-01T15:00:00+02:00");
    const auto& fruitRegister = *fruit->CashRegisterData;
    EXPECT_FALSE(fruitRegister.IsUnlocked);
    EXPECT_TRUE(fruitRegister.IsUnlockable);
    EXPECT_EQ(fruitRegister.UnlockMoneyLeft, 40);
    EXPECT_EQ(fruitRegister.CurrentMoney, 0);
    // Records in authored order, locked, at price × rank, unlockable as configured.
    EXPECT_EQ(fruit->ShelvesData->EntryAt(0).first, MarketIdentity::SHELF_1);
    const auto& shelf = *fruit->ShelvesData->At(MarketIdentity::SHELF_2);
    EXPECT_EQ(shelf.MarketIdentity, MarketIdentity::SHELF_2);
    EXPECT_EQ(shelf.UnlockMoneyLeft, 80);
    EXPECT_FALSE(shelf.IsUnlockable || shelf.IsUnlocked);
    EXPECT_EQ(fruit->GeneratorsData->At(MarketIdentity::GENERATOR_A_2)->UnlockMoneyLeft, 120);
    EXPECT_EQ(fruit->AssistantsData->At(MarketIdentity::CASHIER)->UnlockMoneyLeft, 200);

    auto pizza = SaveGameService::CreateMarketData(pizzaConfig, 2);
    EXPECT_FALSE(pizza->IsUnlocked || pizza->IsRevealed);
    // The last market keeps the fresh node: identity 0, nothing to pay.
    EXPECT_EQ(pizza->NextMarketData->MarketIdentity, MarketIdentity::CASHREGISTER);
    EXPECT_EQ(pizza->NextMarketData->UnlockMoneyLeft, 0);
    // A register unlocked by default holds the first shelf's and generator's prices at the rank, its own price
    // still recorded.
    const auto& pizzaRegister = *pizza->CashRegisterData;
    EXPECT_TRUE(pizzaRegister.IsUnlocked);
    EXPECT_FALSE(pizzaRegister.IsUnlockable);
    // 70 and 80 are the rank 1 prices of the first shelf and generator, so the register starts
    // with 300, enough for both at rank 2.
    EXPECT_EQ(pizzaRegister.CurrentMoney, 2 * (70 + 80));
    EXPECT_EQ(pizzaRegister.UnlockMoneyLeft, 100);
    EXPECT_TRUE(pizza->ShelvesData->At(MarketIdentity::SHELF_1)->IsUnlockable);
}

TEST_F(SaveGameServiceTest, LoadingADocumentWritesItBackRepairedAtOnce) {
    const std::string text = R"({"Player":{"CurrentMoney":9},"Settings":{},"Markets":{},"CurrentMarket":2})";
    // The 9 shows that the stored player is kept. The empty Markets is filled up with the two
    // configured markets, and the one write holds the repaired tree, not the text that was loaded.
    SaveData& save = LoadDocument(text);
    EXPECT_EQ(save.Player->CurrentMoney, 9);
    EXPECT_EQ(save.Markets->Count(), 2u);
    EXPECT_EQ(_store->Saves(), 1);
    EXPECT_EQ(Stored(), SaveDataSerializer::Write(save));
    EXPECT_EQ(_log.Lines(engine::LogLevel::Info), std::vector<std::string>{"Saving game..."});
}

TEST_F(SaveGameServiceTest, AnUnreadableSaveIsKeptAsideAndANewGameStarts) {
    // The first and last fail in the serializer. The three between are valid for it, since missing
    // and null records read as none, but a save without its player, settings or markets is refused
    // by the service.
    const char* documents[] = {
        "{\"Player\":",
        R"({"Settings":{},"Markets":{}})",
        R"({"Player":{},"Markets":{}})",
        R"({"Player":{},"Settings":{},"Markets":null})",
        R"({"Player":{},"Settings":{},"Markets":{},"SessionCount":"many"})",
    };
    for (const char* document : documents) {
        SaveGameService::Reset();
        _log.Clear();
        SaveData& save = LoadDocument(document);
        EXPECT_EQ(save.Player->CurrentMoney, 85) << document;
        EXPECT_TRUE(save.FTUEInProgress) << document;
        EXPECT_EQ(Stored(SaveGameService::UnreadableSavedGameKey), std::optional<std::string>(document));
        // Replaced only by the new game's first save.
        EXPECT_EQ(Stored(), std::optional<std::string>(document));
        ASSERT_EQ(_log.Count(engine::LogLevel::Error), 1u) << document;
        EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "kept aside under \"SavedGame.unreadable\""));
    }
}

TEST_F(SaveGameServiceTest, AConfigurationFailureEndsTheLoadAndChangesNothing) {
    const std::string text = R"({"Player":{},"Settings":{},"Markets":{}})";
    // The stored text has the player, settings and markets a load asks for, so the error comes
    // from the configuration. Handling it like an unreadable save would start a new game over a
    // mistake that is not in the save.
    StateFixtureRoot broken("invalid/price-of-zero");
    _store->SetString(SaveGameService::SavedGameKey, text);
    EXPECT_THROW(SaveGameService::Load(), ConfigurationError);
    EXPECT_FALSE(SaveGameService::SaveData());
    EXPECT_EQ(Stored(), text);
    EXPECT_FALSE(Stored(SaveGameService::UnreadableSavedGameKey));
    EXPECT_EQ(_store->Saves(), 0);
}

TEST_F(SaveGameServiceTest, ANewGameNeedsTheStartMarketsFirstGeneratorAndShelf) {
    // A new game's money is a sum of start prices, with GENERATOR_A_1 and SHELF_1 among them, so
    // without the generator there is no sum to give.
    StateFixtureRoot other("no-start-objects");
    try {
        SaveGameService::Load();
        FAIL();
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "The given key 'GENERATOR_A_1' was not present in the dictionary.");
    }
}

TEST_F(SaveGameServiceTest, ARegisterUnlockedByDefaultNeedsAShelfAndAGenerator) {
    // Such a register opens with the first shelf's and generator's prices as its money, and this
    // market has neither.
    MarketConfigurationData market;
    market.Name = "Empty";
    market.CashRegisterConfiguration.UnlockedByDefault = true;
    try {
        SaveGameService::CreateMarketData(market, 1);
        FAIL();
    } catch (const ConfigurationError& e) {
        EXPECT_STREQ(e.what(), "Market: Empty - a cash register unlocked by default needs a shelf and a generator");
    }
}

TEST_F(SaveGameServiceTest, SavingNeedsATreeAndAStore) {
    // The fixture has set a store but no tree; after Load the tree is there and the store is taken
    // away, so each call lacks just one of the two.
    EXPECT_THROW(SaveGameService::Save(), InvalidOperationError);
    SaveGameService::Load();
    SaveGameService::SetStore(nullptr);
    EXPECT_THROW(SaveGameService::Save(), InvalidOperationError);
}

TEST_F(SaveGameServiceTest, ATestSaveReplacesTheTreeAndIsWrittenAsItIs) {
    SaveGameService::Load();
    // This tree has no Player, Settings or Markets, which Load would refuse in a stored text. Save
    // writes it without checking or repairing it.
    auto replacement = SaveDataSerializer::Read(R"({"SessionCount":41})");
    SaveGameService::SetSaveData(replacement);
    SaveGameService::Save();
    EXPECT_EQ(Stored(), SaveDataSerializer::Write(*replacement));
}

}  // namespace
}  // namespace game
