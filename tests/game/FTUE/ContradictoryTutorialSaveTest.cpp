// A bought-out Fruit Oasis (a debug test save) stored with tutorial flags that contradict each other, as a
// damaged or older copy could leave them. Such a game used to keep the upgrades step for good: the overlay
// stayed, the mascot handled no zone and the register checked nobody out. Now the player opens the upgrades
// screen, takes a bill from the register, and the register goes on checking customers out.
#include "game/CashRegister/CashRegisterController.h"
#include "game/CashRegister/TestCashier.h"
#include "game/Content/ShippedContent.h"
#include "game/GameManager/GameManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/Shelves/StockedShelves.h"
#include "game/UI/MarketsScreenAtStart.h"

#include "engine/base/Log.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace game::content {
namespace {

class ContradictoryTutorialSave : public ShippedContent {
protected:
    // The test save with the given flags changed, stored and loaded as the launch loads it.
    static void PlayEditedTestSave(const engine::Json& flags) {
        ForgetTheGame();
        engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
        std::ifstream in(std::string(NIBBOLT_ASSETS_DIR) + "/testsaves/1.1-Market1UnlockedFull - ReadyToUpgrade.json");
        engine::Json document = engine::Json::parse(in);
        document.update(flags);
        auto store = std::make_shared<MemorySaveStore>();
        store->SetString(SaveGameService::SavedGameKey, document.dump());
        SaveGameService::SetStore(store);
        SaveGameService::Load();
        SaveGameService::SaveData()->CurrentMarket = MarketType::FruitOasis;
    }
};

TEST_F(ContradictoryTutorialSave, TheUpgradesScreenAndTheFirstBillLeaveTheRegisterCheckingOut) {
    const struct {
        const char* name;
        const char* flags;
    } cases[] = {
        {"the upgrades step running and done", R"({"UpgradeScreenFTUEInProgress":true,"UpgradeScreenFTUEDone":true})"},
        // The first bill would start the upgrades step again.
        {"the main tutorial running in a finished game", R"({"FTUEInProgress":true})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Harness h;
        PlayEditedTestSave(engine::Json::parse(c.flags));
        h.LoadScene("FruitOasis");
        h.Step();
        engine::Log::SetEnabled(true);  // the registry switches it off outside debug builds
        CloseMarketsScreen(h);

        h.Find("MarketUI/MenuBar/UpgradesButton")->GetComponent<engine::Button>()->onClick.Invoke();
        h.StepSeconds(0.5);
        h.Find("MarketUI/UpgradesScreen")->GetComponent<PopupScreenView>()->Hide();
        h.StepSeconds(0.5);
        CashRegisterController* cashRegister = GameManager::Instance()->CashRegisterController.Get();
        ASSERT_TRUE(cashRegister && cashRegister->CurrentMoney() > 0);
        ASSERT_NE(cashRegister->SubstractMoney(), nullptr);

        EXPECT_FALSE(GameStateViewModel::FTUEUpgradesInProgress());
        EXPECT_FALSE(GameStateViewModel::FTUEInProgress());
        EXPECT_FALSE(h.Find("MarketUI/FTUEOverlay")->ActiveSelf());
        EXPECT_TRUE(h.Find("MarketUI/MenuBar/UpgradesButton")->ActiveSelf());

        cashRegister->AddCashier(engine::GameObject::Create("TestCashier")->AddComponent<TestCashier>());
        const int32_t moneyBefore = cashRegister->CurrentMoney();
        for (int second = 0; second < 30; ++second) {
            StockEveryShelf(h);
            h.StepSeconds(1.0);
        }
        const auto info = h.Log().Lines(engine::LogLevel::Info);
        EXPECT_GE(std::count_if(info.begin(), info.end(),
                                [](const std::string& line) { return line.find(" - checkout") != std::string::npos; }),
                  1);
        EXPECT_GT(cashRegister->CurrentMoney(), moneyBefore);
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace game::content
