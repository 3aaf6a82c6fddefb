// The hired cashier in the shipped Fruit Oasis, played from the debug save with the whole market bought: the
// servants keep the shelves stocked and customers come to the register, while the mascot stays at its start,
// away from the register, so only the cashier can serve them.
#include "game/Assistants/Cashier.h"

#include "game/CashRegister/CashRegisterController.h"
#include "game/Content/ShippedContent.h"
#include "game/GameState/MarketStateAssistantViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Products/ProductView.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shelves/Shelf.h"
#include "game/Shelves/StockedShelves.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/base/Log.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game::content {
namespace {

constexpr double kServingSeconds = 60.0;

// Steps the market with its shelves kept stocked: shoppers whose lists the shelves cannot fill would wait at
// them for good, and nobody would come to the register.
void ServeFor(harness::Harness& h, double seconds) {
    for (double served = 0.0; served < seconds; served += 1.0) {
        StockEveryShelf(h);
        h.StepSeconds(1.0);
    }
}

class CashierTest : public ShippedContent {
protected:
    // The scene goes before the game state it is bound to.
    void TearDown() override {
        _harness.reset();
        ShippedContent::TearDown();
    }

    // The bought-out Fruit Oasis with the cashier's record changed as given before the scene loads.
    void Play(bool cashierUnlocked, bool cashierUnlockable = false) {
        _harness.emplace();
        PlayTestSaveIn("1.0-Market1UnlockedFull", MarketType::FruitOasis);
        MarketData& market = *SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis);
        UnlockableObjectData& cashier = *market.AssistantsData->At(MarketIdentity::CASHIER);
        cashier.IsUnlocked = cashierUnlocked;
        cashier.IsUnlockable = cashierUnlockable;
        cashier.UnlockMoneyLeft = cashierUnlocked ? 0 : 40;
        H().LoadScene("FruitOasis");
        H().Step(2);
        engine::Log::SetEnabled(true);  // the registry switches it off outside debug builds
    }

    CashRegisterController& Register() { return *H().Find("CashRegister")->GetComponent<CashRegisterController>(); }
    engine::GameObject& CashierVisuals() { return *H().Find("Cashier/Visuals"); }
    MarketStateAssistantViewModel& CashierModel() {
        return *GameStateViewModel::CurrentMarket().Value()->AssistantsViewModels().At(MarketIdentity::CASHIER);
    }
    std::vector<std::string> Errors() { return H().Log().Lines(engine::LogLevel::Error); }

    harness::Harness& H() { return *_harness; }

private:
    std::optional<harness::Harness> _harness;
};

TEST_F(CashierTest, ACashierHiredBeforeTheSceneStaffsTheRegisterForGood) {
    Play(true);
    EXPECT_TRUE(CashierVisuals().ActiveSelf());
    EXPECT_TRUE(Register().HasCashier());
    const int32_t before = Register().CurrentMoney();
    ServeFor(H(), kServingSeconds);
    EXPECT_GT(Register().CurrentMoney(), before);  // customers were checked out
    ServeFor(H(), kServingSeconds);
    EXPECT_TRUE(Register().HasCashier());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(CashierTest, ALockedCashierIsHiddenAndLeavesCustomersWaitingUntilItIsBought) {
    Play(false, true);
    EXPECT_FALSE(CashierVisuals().ActiveSelf());
    EXPECT_FALSE(Register().HasCashier());
    const int32_t before = Register().CurrentMoney();
    for (double waited = 0.0; waited < 2.0 * kServingSeconds && Register().CustomersInQueue() == 0; waited += 1.0)
        ServeFor(H(), 1.0);
    ASSERT_GT(Register().CustomersInQueue(), 0);
    EXPECT_EQ(Register().CurrentMoney(), before);  // nobody served them

    CashierModel().PayToUnlock(CashierModel().UnlockMoneyLeft().Value());
    EXPECT_TRUE(Register().HasCashier());  // at once, not at the next scene start
    EXPECT_TRUE(CashierVisuals().ActiveSelf());
    ServeFor(H(), kServingSeconds);
    EXPECT_GT(Register().CurrentMoney(), before);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(CashierTest, ACashierNotSoldInTheMarketLogsAndSwitchesItselfOff) {
    Play(false);
    const auto placing = engine::Json::parse(R"({"objects": [{"id": 1, "prefab": "Cashier", "name": "Stranger",
        "overrides": [{"path": "", "type": "Cashier", "fields": {"Identity": "CHEF_5"}}]}]})");
    engine::GameObject* stranger = engine::SceneBuilder::Build(placing, "a stray cashier").front();
    H().Step(1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unlockable object with identity CHEF_5 not found in the current market"});
    EXPECT_FALSE(stranger->ActiveSelf());
    EXPECT_FALSE(Register().HasCashier());
    EXPECT_TRUE(H().Find("Cashier")->ActiveSelf());  // the scene's own cashier is untouched
}

}  // namespace
}  // namespace game::content
