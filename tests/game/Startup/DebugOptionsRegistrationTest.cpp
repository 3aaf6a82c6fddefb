/*
 * Runs the debug options inside a launched game and checks what each one leaves in the running
 * state and in the written save. The fixture brings a first start as far as the market, and the
 * tests then run options by their label through the engine's debug system. Currency gifts change
 * the player's view model and leave the write to the save queue, while completing the market or
 * loading a test save writes at once and asks the engine to quit. A test save is written as it is
 * and repaired by the next launch, which one test follows through a restart. Without the debug
 * build flag, only the check that nothing is registered remains.
 */
#include "game/Startup/LaunchTestSetup.h"

#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#ifdef NIBBOLT_DEBUG_BUILD
#include "game/Startup/DebugOptionsRegistration.h"
#endif

#include "engine/platform/debug/DebugOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A first start with consent, run until its queued saves are written.
class DebugOptionsRegistrationTest : public LaunchTestSetup {
protected:
    DebugOptionsRegistrationTest() {
        Launch();
        H().Step();
        Click(ContinueButton);
        StepUntilMarket();
        // The gift tests rely on this wait: they assert that no save is queued before they run an
        // option, so the saves of the launch itself must be out of the way.
        H().StepSeconds(1.5);
    }

    engine::DebugOptions& Options() { return H().Engine().System<engine::DebugOptions>(); }
    // Keeps the order in which the engine lists the actions, since the caller compares the order
    // as well as the names.
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& action : Options().ActionsIn("Default")) labels.push_back(action.label);
        return labels;
    }
};

TEST_F(DebugOptionsRegistrationTest, TheLaunchRegistersTheOptionsInDebugBuildsOnly) {
    ASSERT_EQ(H().Engine().ActiveSceneName(), MarketScene);
#ifdef NIBBOLT_DEBUG_BUILD
    EXPECT_THAT(Options().Categories(), ElementsAre("Default"));
    // The match is exact in number, order and spelling, so an option that is added, renamed or
    // moved needs the same change here.
    EXPECT_THAT(Labels(), ElementsAre("Give Money", "Give Gems", "Give Tickets", "Complete Market",
                                      "1.0-Market1UnlockedFull", "1.0-Market1-ReadyToUpgrade",
                                      "1.0-Market3-UnlockedFull", "1.1-Market5UnlockedFull"));
    // With equal priorities, the order checked above cannot come from the priorities.
    for (const auto& action : Options().ActionsIn("Default")) EXPECT_EQ(action.sortPriority, 0) << action.label;
#else
    EXPECT_THAT(Options().Categories(), IsEmpty());
#endif
}

#ifdef NIBBOLT_DEBUG_BUILD

// The amounts are increases, not totals. The zeros matter too: they check that a gift leaves the
// other two currencies alone.
struct GiftCase {
    const char* label;
    int32_t money;
    int32_t gems;
    int32_t tickets;
};

class CurrencyGiftTest : public DebugOptionsRegistrationTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(CurrencyGiftTest, AddsItsAmountAndQueuesASave) {
    auto& player = GameStateViewModel::GameStatePlayerViewModel();
    // The amounts are copied out before the option runs, because the player is held by reference
    // and would afterwards show only the new values.
    const int32_t money = player.CurrentMoney().Value();
    const int32_t gems = player.CurrentGems().Value();
    const int32_t tickets = player.CurrentAdTickets().Value();
    // Without this, a save left over from the launch would make the later check for a queued save
    // pass by itself.
    ASSERT_FALSE(SaveGameManager::Instance()->SaveQueued());

    ASSERT_TRUE(Options().RunAction(GetParam().label));
    EXPECT_EQ(player.CurrentMoney().Value(), money + GetParam().money);
    EXPECT_EQ(player.CurrentGems().Value(), gems + GetParam().gems);
    EXPECT_EQ(player.CurrentAdTickets().Value(), tickets + GetParam().tickets);
    EXPECT_TRUE(SaveGameManager::Instance()->SaveQueued());
    // The gift only queues its save, so the stored document is read after enough time for the
    // queue to be written.
    H().StepSeconds(1.5);
    EXPECT_EQ(Saved()->Player->CurrentMoney, money + GetParam().money);
    EXPECT_EQ(Saved()->Player->CurrentAdTickets, tickets + GetParam().tickets);
    // A gift leaves the game running, unlike the options that complete the market or replace the
    // save.
    EXPECT_FALSE(H().Engine().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Gifts, CurrencyGiftTest,
                         ::testing::Values(GiftCase{"Give Money", 500, 0, 0}, GiftCase{"Give Gems", 0, 500, 0},
                                           GiftCase{"Give Tickets", 0, 0, 15}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "Give Money" becomes GiveMoney.
                             std::string name = info.param.label;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(DebugOptionsRegistrationTest, CompleteMarketUnlocksTheMarketAndTheNextOneWritesAndQuits) {
    ASSERT_TRUE(Options().RunAction("Complete Market"));
    auto saved = Saved();  // written at once
    const MarketData& fruitOasis = *saved->Markets->At(MarketType::FruitOasis);
    EXPECT_TRUE(fruitOasis.CashRegisterData->IsUnlocked);
    EXPECT_TRUE(fruitOasis.ShelvesData->At(MarketIdentity::SHELF_1)->IsUnlocked);
    EXPECT_TRUE(fruitOasis.GeneratorsData->At(MarketIdentity::GENERATOR_A_1)->IsUnlocked);
    EXPECT_TRUE(fruitOasis.NextMarketData->IsUnlocked);
    EXPECT_TRUE(saved->Markets->At(MarketType::Pizzeria)->IsUnlocked);
    // The option only requests the quit; the harness keeps the engine alive, so its state can
    // still be inspected.
    EXPECT_TRUE(H().Engine().QuitRequested());
}

struct TestSaveCase {
    const char* label;
    int32_t money;  // what tells the four fixture saves apart
};

class TestSaveOptionTest : public DebugOptionsRegistrationTest, public ::testing::WithParamInterface<TestSaveCase> {};

TEST_P(TestSaveOptionTest, ReplacesTheSaveWritesItUnrepairedAndQuits) {
    ASSERT_TRUE(Options().RunAction(GetParam().label));
    // The running save is checked before the written one, because the option has to replace both.
    EXPECT_EQ(SaveGameService::SaveData()->Player->CurrentMoney, GetParam().money);
    auto saved = Saved();
    EXPECT_EQ(saved->Player->CurrentMoney, GetParam().money);
    // The stored session count is untouched at this point; the next launch is what raises it to 6.
    EXPECT_EQ(saved->SessionCount, 5);
    // Unrepaired (the next start repairs it): the fixtures hold no record of the first market, which the repair adds.
    EXPECT_FALSE(saved->Markets->ContainsKey(MarketType::FruitOasis));
    EXPECT_TRUE(H().Engine().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Saves, TestSaveOptionTest,
                         ::testing::Values(TestSaveCase{"1.0-Market1UnlockedFull", 1001},
                                           TestSaveCase{"1.0-Market1-ReadyToUpgrade", 1002},
                                           TestSaveCase{"1.0-Market3-UnlockedFull", 1003},
                                           TestSaveCase{"1.1-Market5UnlockedFull", 1004}),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             // Dots and dashes are not allowed in test names either:
                             // "1.0-Market1-ReadyToUpgrade" becomes 10Market1ReadyToUpgrade, and
                             // the results must stay distinct.
                             std::erase_if(name, [](char c) { return c == '.' || c == '-'; });
                             return name;
                         });

TEST_F(DebugOptionsRegistrationTest, TheNextStartLoadsATestSaveRepairsItAndWritesItBack) {
    ASSERT_TRUE(Options().RunAction("1.1-Market5UnlockedFull"));
    // The restart comes before the launch so that the save is read afresh from the store, not
    // carried over in memory.
    Restart();
    Launch();
    auto repaired = Saved();  // written back by the load
    EXPECT_EQ(repaired->Player->CurrentMoney, 1004);
    EXPECT_TRUE(repaired->Markets->ContainsKey(MarketType::FruitOasis));
    EXPECT_TRUE(repaired->Markets->ContainsKey(MarketType::Pizzeria));
    StepUntilMarket();
    // The scene follows the market held in the loaded save, so this start does not end in the
    // first market as the fixture's launch did.
    EXPECT_EQ(H().Engine().ActiveSceneName(), "PizzeriaFloor");
    EXPECT_EQ(GameStateViewModel::SessionCount(), 6);
}

class BrokenTestSaveTest : public DebugOptionsRegistrationTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenTestSaveTest, ChangesNothing) {
    // Held as a pointer, so the comparison below asks for the very same save object, not just one
    // with equal contents.
    const auto running = SaveGameService::SaveData();
    const auto text = SavedText();
    // Called directly, since neither name is among the registered options. The load has to fail
    // before it touches the running save, the stored text or the quit request.
    EXPECT_ANY_THROW(DebugOptionsRegistration::LoadTestSave(GetParam()));
    EXPECT_EQ(SaveGameService::SaveData(), running);
    EXPECT_EQ(SavedText(), text);
    EXPECT_FALSE(H().Engine().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Saves, BrokenTestSaveTest, ::testing::Values("Missing", "Unreadable"));

#endif  // NIBBOLT_DEBUG_BUILD

}  // namespace
}  // namespace game
