// The mascot in the shipped Fruit Oasis: what it pays into a price marker in one frame, what it takes from the
// register in one take, the walls that keep it on the floor and the first move that ends the joystick step.
#include "game/Content/ShippedContent.h"

#include "game/CashRegister/CashRegisterController.h"
#include "game/FTUE/FTUEManager.h"
#include "game/GameManager/GameManager.h"
#include "game/Player/PlayerController.h"

#include "harness/Harness.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::content {
namespace {

MarketData& FruitOasis() { return *SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis); }

// A new game in Fruit Oasis with the joystick hint done, so no overlay stands between the test and the floor.
void NewGameWith(int32_t money) {
    ShippedContent::PlayNewGameIn(MarketType::FruitOasis);
    SaveGameService::SaveData()->JoystickFTUEDone = true;
    SaveGameService::SaveData()->Player->CurrentMoney = money;
}

// Puts the mascot at `where` and steps until its money changes (or a second passes): the change.
int32_t FirstChangeOfMoneyAt(harness::Harness& h, engine::Vector3 where) {
    h.Step(2);  // the camera is on the mascot from its first frame on
    PlayerController* player = PlayerController::Instance();
    EXPECT_TRUE(player);
    if (!player) return 0;
    player->transform()->SetPosition(where);
    auto& money = GameStateViewModel::GameStatePlayerViewModel().CurrentMoney();
    const int32_t before = money.Value();
    for (int frame = 0; frame < 60 && money.Value() == before; ++frame) h.Step();
    return money.Value() - before;
}

struct PayCase {
    int32_t owed;
    int32_t money;
    int32_t paid;  // in the first frame of paying
};

class MascotPays : public ShippedContent, public ::testing::WithParamInterface<PayCase> {};

TEST_P(MascotPays, OneFrameOnAPriceMarkerPaysAThirtiethOfWhatIsOwedAtMostItsMoney) {
    const PayCase c = GetParam();
    harness::Harness h;
    NewGameWith(c.money);
    FruitOasis().CashRegisterData->UnlockMoneyLeft = c.owed;
    h.LoadScene("FruitOasis");
    const engine::Vector3 pad = h.Find("CashRegister/PriceMarker")->transform()->Position();
    EXPECT_EQ(FirstChangeOfMoneyAt(h, pad), -c.paid);
}

INSTANTIATE_TEST_SUITE_P(Owed, MascotPays,
                         ::testing::Values(PayCase{30, 100, 1}, PayCase{59, 100, 1}, PayCase{60, 100, 2},
                                           PayCase{3000, 50, 50}, PayCase{10, 0, 0}));

struct TakeCase {
    int32_t inRegister;
    int32_t taken;  // in the first take: what the mascot is credited with and the register loses
    bool pileWithoutSpots = false;  // the balance lies at the register without a bill
};

// The shipped register shows at most twenty piles of ten bills.
constexpr int32_t kBillsShown = 200;

// Reads the log for the register's errors, without writing every line of the floor to the terminal.
class MascotTakes : public ShippedContent, public ::testing::WithParamInterface<TakeCase> {
protected:
    void SetUp() override {
        ShippedContent::SetUp();
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        ShippedContent::TearDown();
    }
};

TEST_P(MascotTakes, ATakeIsOneOrATenthOfTheBalanceRoundedUpAndTheMascotGetsWhatTheRegisterGave) {
    const TakeCase c = GetParam();
    harness::Harness h;
    NewGameWith(0);
    auto& cashRegister = *FruitOasis().CashRegisterData;
    cashRegister.IsUnlocked = true;
    cashRegister.IsUnlockable = false;
    cashRegister.UnlockMoneyLeft = 0;
    cashRegister.CurrentMoney = c.inRegister;
    h.LoadScene("FruitOasis");
    if (c.pileWithoutSpots)
        h.Find("CashRegister/Visuals/MoneyPile/Templates/Pile")->GetComponent<MoneyStackPileView>()->slots.clear();
    h.Step(2);
    engine::Log::SetEnabled(true);  // the market switches it off outside debug builds
    // Behind the counter, where the cashier stands.
    const engine::Vector3 counter = h.Find("CashRegister")->transform()->Position() + engine::Vector3{0.3f, 1.0f, 0};
    EXPECT_EQ(FirstChangeOfMoneyAt(h, counter), c.taken);
    CashRegisterController* controller = GameManager::Instance()->CashRegisterController.Get();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->CurrentMoney(), c.inRegister - c.taken);
    EXPECT_EQ(controller->moneyStackController->BillsCount(),
              c.pileWithoutSpots ? 0 : std::clamp(c.inRegister - c.taken, 0, kBillsShown));
    EXPECT_FALSE(h.Log().Contains(engine::LogLevel::Error, "No more money to pop"));
    EXPECT_TRUE(controller->HasCashier()) << "the mascot staffs the register it stands at";
}

INSTANTIATE_TEST_SUITE_P(InRegister, MascotTakes,
                         ::testing::Values(TakeCase{10, 1}, TakeCase{11, 2}, TakeCase{25, 3}, TakeCase{100, 10},
                                           TakeCase{5000, 500},  // more money than bills
                                           TakeCase{std::numeric_limits<int32_t>::max(), 214748368},
                                           TakeCase{25, 3, true},  // money and no bill
                                           TakeCase{-5, 0}));      // nothing to give

class MascotWalks : public ShippedContent {};

TEST_F(MascotWalks, KeysMoveItAtItsSpeedUntilAWallStopsIt) {
    harness::Harness h;
    NewGameWith(0);
    h.LoadScene("FruitOasis");
    h.Step(2);
    PlayerController* player = PlayerController::Instance();
    ASSERT_TRUE(player);
    const engine::Vector3 start = player->transform()->Position();
    engine::Input::SetAxis("Horizontal", 1.0f);
    h.StepSeconds(0.5);
    const float walked = player->transform()->Position().x - start.x;
    EXPECT_NEAR(walked, 0.5f * GameStateViewModel::GameStatePlayerViewModel().MovementSpeed(), 0.15f);
    // Long enough to cross the floor many times over: the side wall holds.
    h.StepSeconds(10.0);
    EXPECT_LT(player->transform()->Position().x, 8.0f);
    EXPECT_GT(player->transform()->Position().x, 6.0f);
    engine::Input::SetAxis("Horizontal", 0.0f);
}

TEST_F(MascotWalks, TheFirstMoveEndsTheJoystickStepOfTheTutorial) {
    harness::Harness h;
    ShippedContent::PlayNewGameIn(MarketType::FruitOasis);
    h.LoadScene("FruitOasis");
    h.StepSeconds(1.0);
    FTUEManager* tutorial = FTUEManager::Instance();
    ASSERT_TRUE(tutorial);
    EXPECT_FALSE(GameStateViewModel::JoystickFTUEDone()) << "standing still does not end it";
    EXPECT_TRUE(tutorial->joystickPointerFTUE->ActiveSelf());
    engine::Input::SetAxis("Horizontal", 1.0f);
    h.Step(2);
    engine::Input::SetAxis("Horizontal", 0.0f);
    EXPECT_TRUE(GameStateViewModel::JoystickFTUEDone());
    EXPECT_FALSE(tutorial->joystickPointerFTUE->ActiveSelf());
}

// Without the player's state (here the game state cannot be built: the market has no register record) the mascot
// cannot take a step: it is switched off with an error, and the frames go on.
TEST_F(MascotWalks, WithoutThePlayersStateItIsSwitchedOff) {
    harness::Harness h;
    NewGameWith(0);
    FruitOasis().CashRegisterData = nullptr;
    h.LoadScene("FruitOasis");
    engine::Input::SetAxis("Horizontal", 1.0f);
    h.StepSeconds(0.5);
    engine::Input::SetAxis("Horizontal", 0.0f);
    PlayerController* player = h.Find("Player")->GetComponent<PlayerController>();
    EXPECT_FALSE(player->Enabled());
    EXPECT_FALSE(PlayerController::Instance());
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "The mascot has no player state and is switched off: The "
                                                          "market FruitOasis has no cash register record"));
}

}  // namespace
}  // namespace game::content
