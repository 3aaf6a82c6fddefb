/*
 * Holds the saved game's JSON text to an exact form and checks how much freedom the reader allows.
 * Trees built by hand go through Write and are compared character by character; hand-written texts
 * go through Read and are checked member by member, or written again to see what survives. The
 * fixture installs a virtual clock before each test, because stored dates are turned into local
 * time and the expected offsets depend on it. Texts of the wrong shape must end in a FormatError.
 */
#include "game/SaveGame/SaveDataSerializer.h"

#include "game/Utils/Exceptions.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace game {
namespace {

using namespace std::chrono_literals;

// 2024-05-01 10:00:00 UTC
constexpr int64_t kMay1st10Utc = 638'501'544'000'000'000;

class SaveDataSerializerTest : public ::testing::Test {
protected:
    // Local time is 12:00 in these tests, 10:00 UTC plus two hours. The offset is fixed, so dates
    // in January get +02:00 as well.
    void SetUp() override { UseOffset(2h); }
    // The clock is static state of Time, so one left installed would carry this moment and offset
    // into later tests of the same process.
    void TearDown() override { engine::Time::SetClock(nullptr); }
    void UseOffset(std::chrono::seconds offset) {
        // DateTime counts 100-nanosecond ticks from the year 1 and system_clock from 1970, so the
        // epoch's ticks come off first: 638,501,544,000,000,000 less 621,355,968,000,000,000
        // leaves 1,714,557,600 seconds. The cast to the clock's own unit loses nothing, as the
        // moment is a whole second.
        auto start = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            DateTime::Duration(kMay1st10Utc - DateTime::UnixEpochTicks)));
        engine::Time::SetClock(std::make_shared<engine::VirtualWallClock>(start, offset));
    }
};

// The comparison covers the whole text, defaults included, so a new, renamed or moved member in
// one of these records breaks this test and calls for a change of the expected string.
TEST_F(SaveDataSerializerTest, WritesEveryMemberInDeclarationOrderWithoutWhitespace) {
    SaveData save;
    save.SessionCount = 3;
    save.FTUEInProgress = true;
    save.CurrentMarket = MarketType::FruitOasis;
    save.Player = std::make_shared<PlayerData>();
    save.Player->CurrentMoney = 85;
    save.Player->EquippedSkin = "say \"hi\"\\\n";
    save.Settings = std::make_shared<SettingsData>();
    save.Settings->MusicEnabled = true;

    auto fruit = std::make_shared<MarketData>();
    fruit->NextMarketData->MarketIdentity = MarketIdentity::NEXT_MARKET;
    fruit->NextMarketData->UnlockMoneyLeft = 500;
    fruit->CashRegisterData->CurrentMoney = 7;
    auto shelf = std::make_shared<MarketShelfData>();
    shelf->MarketIdentity = MarketIdentity::SHELF_1;
    shelf->CurrentStock = 4;
    fruit->ShelvesData->Add(MarketIdentity::SHELF_1, shelf);
    auto generator = std::make_shared<MarketGeneratorData>();
    generator->MarketIdentity = MarketIdentity::GENERATOR_A_1;
    generator->CurrentTier = 2;
    fruit->GeneratorsData->Add(MarketIdentity::GENERATOR_A_1, generator);
    auto servant = std::make_shared<MarketAssistantData>();
    servant->MarketIdentity = MarketIdentity::SERVANT_1;
    fruit->AssistantsData->Add(MarketIdentity::SERVANT_1, servant);
    // The number 99 has no name in the enum, so its key is written as digits while SERVANT_1 is
    // written by name. The record's own MarketIdentity stays 0, since adding under a key does not
    // set it.
    fruit->AssistantsData->Add(static_cast<MarketIdentity>(99), std::make_shared<MarketAssistantData>());
    // Now is 12:00 local time, so this is written as 15:00 with +02:00. The market without a date
    // gets 0001-01-01T00:00:00 with no offset.
    fruit->NextTimeToCollectIncome = DateTime::Now().AddHours(3);
    auto last = std::make_shared<MarketData>();  // no next market: the fresh node stays
    save.Markets.emplace();
    save.Markets->Add(MarketType::FruitOasis, fruit);
    save.Markets->Add(MarketType::Pizzeria, last);
    save.CustomizationItems.emplace();
    auto cap = std::make_shared<CustomizationItemData>();
    cap->Id = "cap";
    cap->CurrentProgress = 1;
    save.CustomizationItems->Add("cap", cap);

    const std::string unlockableDefaults =
        R"("MarketIdentity":0,"IsUnlockable":false,"UnlockMoneyLeft":0,"IsUnlocked":false,"ArrowIndicatorAlreadyShown":false)";
    // Enum values are written as numbers and enum keys as names: SHELF_1 is the key and 65 the
    // MarketIdentity inside its record. An absent string becomes null, as EquippedHat shows.
    const std::string expected =
        R"({"SessionCount":3,"JoystickFTUEDone":false,"UpgradeScreenFTUEInProgress":false,"UpgradeScreenFTUEDone":false,)"
        R"("MarketsFTUEInProgress":false,"MarketsFTUEDone":false,"FTUEInProgress":true,"CurrentMarket":2,)"
        R"("Player":{"CurrentMoney":85,"CurrentGems":0,"CurrentAdTickets":0,"CurrentTier":0,"IsNotificationActive":false,)"
        R"("EquippedHat":null,"EquippedSkin":"say \"hi\"\\\n"},)"
        R"("Markets":{"FruitOasis":{"NextMarketData":{"MarketIdentity":85,"IsUnlockable":false,"UnlockMoneyLeft":500,)"
        R"("IsUnlocked":false,"ArrowIndicatorAlreadyShown":false},"IsUnlocked":false,"IsRevealed":false,)"
        R"("CustomersSpawnerUnlocked":false,"CurrentRank":1,)"
        R"("CashRegisterData":{"CurrentMoney":7,)" + unlockableDefaults + R"(},)"
        R"("AssistantsData":{"SERVANT_1":{"CurrentTier":0,"IsNotificationActive":false,"MarketIdentity":75,)"
        R"("IsUnlockable":false,"UnlockMoneyLeft":0,"IsUnlocked":false,"ArrowIndicatorAlreadyShown":false},)"
        R"("99":{"CurrentTier":0,"IsNotificationActive":false,)" + unlockableDefaults + R"(}},)"
        R"("GeneratorsData":{"GENERATOR_A_1":{"CurrentTier":2,"IsNotificationActive":false,"MarketIdentity":2,)"
        R"("IsUnlockable":false,"UnlockMoneyLeft":0,"IsUnlocked":false,"ArrowIndicatorAlreadyShown":false}},)"
        R"("ShelvesData":{"SHELF_1":{"CurrentStock":4,"MarketIdentity":65,"IsUnlockable":false,"UnlockMoneyLeft":0,)"
        R"("IsUnlocked":false,"ArrowIndicatorAlreadyShown":false}},)"
        R"("NextTimeToCollectIncome":"2024-05-01T15:00:00+02:00","MarketRewardClaimed":false},)"
        R"("Pizzeria":{"NextMarketData":{)" + unlockableDefaults + R"(},"IsUnlocked":false,"IsRevealed":false,)"
        R"("CustomersSpawnerUnlocked":false,"CurrentRank":1,"CashRegisterData":{"CurrentMoney":0,)" +
        unlockableDefaults + R"(},"AssistantsData":{},"GeneratorsData":{},"ShelvesData":{},)"
        R"("NextTimeToCollectIncome":"0001-01-01T00:00:00","MarketRewardClaimed":false}},)"
        R"("Settings":{"VibrationEnabled":false,"SoundEffectsEnabled":false,"MusicEnabled":true,)"
        R"("PrivacyPolicyShown":false,"PrivacyPolicyAccepted":false},)"
        R"("CustomizationItems":{"cap":{"Id":"cap","IsOwned":false,"CurrentProgress":1}}})";
    EXPECT_EQ(SaveDataSerializer::Write(save), expected);

    // And it reads back to the same text.
    EXPECT_EQ(SaveDataSerializer::Write(*SaveDataSerializer::Read(expected)), expected);
}

TEST_F(SaveDataSerializerTest, AnEmptyTreeWritesNullRecords) {
    EXPECT_EQ(SaveDataSerializer::Write(SaveData{}),
              R"({"SessionCount":0,"JoystickFTUEDone":false,"UpgradeScreenFTUEInProgress":false,)"
              R"("UpgradeScreenFTUEDone":false,"MarketsFTUEInProgress":false,"MarketsFTUEDone":false,)"
              R"("FTUEInProgress":false,"CurrentMarket":0,"Player":null,"Markets":null,"Settings":null,)"
              R"("CustomizationItems":null})");
}

TEST_F(SaveDataSerializerTest, ReadsHandWrittenDocumentsLeniently) {
    // Any member order, names for enum values, numbers as text for enum keys, unknown members, absent members.
    auto save = SaveDataSerializer::Read(R"( {
        "Markets": {
            "3": {"ShelvesData": {"SHELF_2": {"CurrentStock": 1}, "65": {"CurrentStock": 2, "Colour": "red"},
                                  "SHELF_2": {"CurrentStock": 9}},
                  "NextTimeToCollectIncome": "2024-05-01T15:30:00+05:30"}
        },
        "CurrentMarket": "Pizzeria",
        "Player": {"CurrentMoney": -5, "EquippedHat": ""},
        "Version": "2.0",
        "Settings": {}
    } )");
    EXPECT_EQ(save->CurrentMarket, MarketType::Pizzeria);
    EXPECT_EQ(save->Player->CurrentMoney, -5);
    EXPECT_EQ(save->Player->EquippedHat, std::optional<std::string>(""));
    EXPECT_EQ(save->Player->EquippedSkin, std::nullopt);
    EXPECT_FALSE(save->CustomizationItems.has_value());

    const MarketData& pizzeria = *save->Markets->At(MarketType::Pizzeria);
    EXPECT_EQ(pizzeria.CurrentRank, 1);                          // absent: the constructor's value
    ASSERT_TRUE(pizzeria.CashRegisterData);                      // absent: the constructor's fresh record
    EXPECT_EQ(pizzeria.ShelvesData->Count(), 2u);
    EXPECT_EQ(pizzeria.ShelvesData->At(MarketIdentity::SHELF_2)->CurrentStock, 9);  // the last of a repeated key
    // Overwriting a repeated key keeps its first place: SHELF_2 is read first, then SHELF_1, and
    // the second SHELF_2 changes entry 0 instead of adding a third.
    EXPECT_EQ(pizzeria.ShelvesData->EntryAt(1).first, MarketIdentity::SHELF_1);
    // The same instant, in this device's local time.
    EXPECT_EQ(pizzeria.NextTimeToCollectIncome.Kind(), DateTimeKind::Local);
    // 15:30 at +05:30 is 10:00 UTC, hence 12:00 at the fixture's +02:00.
    EXPECT_EQ(pizzeria.NextTimeToCollectIncome.ToIsoString(), "2024-05-01T12:00:00+02:00");

    // Unknown members are dropped, at the top and inside a nested record, so loading and saving a
    // document loses what the game does not know.
    std::string written = SaveDataSerializer::Write(*save);
    EXPECT_EQ(written.find("Version"), std::string::npos);
    EXPECT_EQ(written.find("Colour"), std::string::npos);
}

TEST_F(SaveDataSerializerTest, DatesOfOtherWritersLoadAndAreWrittenInTheGamesForm) {
    struct Case {
        const char* stored;
        const char* written;
    };
    // 10:00 at +05:30 is 04:30 UTC and 06:30 local; 10:00 at +05 is 05:00 UTC and 07:00 local. A
    // date without an offset stays without one, and a Z stays a Z. Nine fraction digits are cut,
    // not rounded, to seven, the 100-nanosecond tick: .123456789 gives .1234567.
    const Case cases[] = {
        {"2020-01-01T10:00:00+0530", "2020-01-01T06:30:00+02:00"},
        {"2020-01-01T10:00+05:30", "2020-01-01T06:30:00+02:00"},
        {"2020-01-01T10:00:00+05", "2020-01-01T07:00:00+02:00"},
        {"2020-01-01", "2020-01-01T00:00:00"},
        {"2020-01-01T10:00:00.123456789Z", "2020-01-01T10:00:00.1234567Z"},
    };
    for (const auto& c : cases) {
        auto save = SaveDataSerializer::Read(std::string(R"({"Markets":{"FruitOasis":{"NextTimeToCollectIncome":")") +
                                             c.stored + "\"}}}");
        std::string written = SaveDataSerializer::Write(*save);
        EXPECT_NE(written.find(std::string(R"("NextTimeToCollectIncome":")") + c.written + '"'), std::string::npos)
            << c.stored << " -> " << written;
    }
}

// A number outside the named values is kept as it is, so 42 survives the read, while an unknown
// name is refused in WrongTypesFailTheWholeRead.
TEST_F(SaveDataSerializerTest, EnumMembersTakeNumbersWithoutANameToo) {
    auto byName = SaveDataSerializer::Read(R"({"CurrentMarket":"Pizzeria"})");
    auto byNumber = SaveDataSerializer::Read(R"({"CurrentMarket":3})");
    EXPECT_EQ(SaveDataSerializer::Write(*byName), SaveDataSerializer::Write(*byNumber));
    EXPECT_EQ(static_cast<int32_t>(SaveDataSerializer::Read(R"({"CurrentMarket":42})")->CurrentMarket), 42);
}

// An explicit null replaces the record the constructor made, while an absent member leaves it:
// ShelvesData ends up without a value and GeneratorsData, not mentioned, keeps its dictionary.
// Code that uses a freshly read market must therefore expect missing records.
TEST_F(SaveDataSerializerTest, NullRecordsAndDictionariesReadAsNone) {
    auto save = SaveDataSerializer::Read(
        R"({"Player":null,"Markets":{"FruitOasis":{"NextMarketData":null,"CashRegisterData":null,"ShelvesData":null}}})");
    EXPECT_FALSE(save->Player);
    const MarketData& fruit = *save->Markets->At(MarketType::FruitOasis);
    EXPECT_FALSE(fruit.NextMarketData);
    EXPECT_FALSE(fruit.CashRegisterData);
    EXPECT_FALSE(fruit.ShelvesData.has_value());
    EXPECT_TRUE(fruit.GeneratorsData.has_value());
}

TEST_F(SaveDataSerializerTest, WrongTypesFailTheWholeRead) {
    // Two of the numbers sit one past each end of the 32-bit range, and 1.0 is refused even though
    // its value is whole. Null is accepted for a record such as Player but not for a number, an
    // enum, a date or an entry of a dictionary.
    const char* documents[] = {
        "",
        "not json",
        R"({"SessionCount":1)",
        "[]",
        "null",
        R"({"SessionCount":null})",
        R"({"SessionCount":2147483648})",
        R"({"SessionCount":-2147483649})",
        R"({"SessionCount":1.0})",
        R"({"SessionCount":"1"})",
        R"({"FTUEInProgress":1})",
        R"({"CurrentMarket":null})",
        R"({"CurrentMarket":"Atlantis"})",
        R"({"CurrentMarket":true})",
        R"({"Player":[]})",
        R"({"Player":{"EquippedHat":5}})",
        R"({"Markets":[]})",
        R"({"Markets":{"Atlantis":{}}})",
        R"({"Markets":{"FruitOasis":null}})",
        R"({"Markets":{"FruitOasis":{"NextTimeToCollectIncome":null}}})",
        R"({"Markets":{"FruitOasis":{"NextTimeToCollectIncome":"yesterday"}}})",
        R"({"Markets":{"FruitOasis":{"ShelvesData":{"SHELF_1":{"CurrentStock":"4"}}}}})",
        R"({"CustomizationItems":{"cap":null}})",
    };
    for (const char* document : documents) EXPECT_THROW(SaveDataSerializer::Read(document), FormatError) << document;
}

// The path joins member names and dictionary keys with dots from the top of the document, and the
// message ends with the type wanted and the type found.
TEST_F(SaveDataSerializerTest, TheErrorNamesTheMember) {
    try {
        SaveDataSerializer::Read(R"({"Markets":{"FruitOasis":{"ShelvesData":{"SHELF_1":{"CurrentStock":true}}}}})");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(),
                     "SavedGame: Markets.FruitOasis.ShelvesData.SHELF_1.CurrentStock: expected a 32-bit whole number, "
                     "found boolean");
    }
}

}  // namespace
}  // namespace game
