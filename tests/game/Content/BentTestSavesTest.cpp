// A player's save survives versions, hand edits, copies and device clocks set wrong: each case is a debug test save
// bent in one member, loaded as the launch loads it and played where the bend would show (the upgrades screen, a
// price marker, the register's pile, the markets screen, the income). Then the game is ended and started again:
// the second load changes nothing, and nothing logged an error.
#include "ShippedContent.h"

#include "game/CashRegister/CashRegisterController.h"
#include "game/CashRegister/MoneyStackController.h"
#include "game/Generators/Generator.h"
#include "game/GameState/MarketStateGeneratorViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Player/PlayerController.h"
#include "game/Shared/UnlockableHint.h"
#include "game/Shared/UnlockableObject.h"
#include "game/Shelves/Shelf.h"
#include "game/UI/MarketPopupRowView.h"
#include "game/UI/MarketsPopupScreenView.h"
#include "game/UI/UpgradeScreenViewRow.h"
#include "game/UI/UpgradesScreenView.h"

#include "engine/base/Log.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace game::content {
namespace {

constexpr const char* BoughtOutFishDock = "1.1-Market5UnlockedFull";
constexpr const char* BoughtOutFruitOasis = "1.1-Market1UnlockedFull - ReadyToUpgrade";

class BentTestSaves : public ShippedContent {
protected:
    void TearDown() override {
        _harness.reset();
        ShippedContent::TearDown();
    }

    // The save with its one member bent, loaded as the launch loads it, and its current market's scene opened.
    void Play(const std::string& save, const std::function<void(engine::Json&)>& bend) {
        std::ifstream in(std::string(NIBBOLT_ASSETS_DIR) + "/testsaves/" + save + ".json");
        std::stringstream text;
        text << in.rdbuf();
        engine::Json document = engine::Json::parse(text.str());
        bend(document);

        _harness.emplace();
        ForgetTheGame();
        engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
        _store->SetString(SaveGameService::SavedGameKey, document.dump());
        SaveGameService::SetStore(_store);
        SaveGameService::Load();
        H().LoadScene(ConfigurationService::GetMarketConfiguration(SaveGameService::SaveData()->CurrentMarket)->Scene);
        H().Step();
        engine::Log::SetEnabled(true);  // the registry switches it off outside debug builds
        H().StepSeconds(0.5);
    }

    // Ends the game (its pending save written, as on quit) and loads what it left, as the next launch does.
    void ExpectTheRestartChangesNothing() {
        EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
        SaveGameManager::Instance()->WritePendingSave();
        const std::string left = *_store->TryGetString(SaveGameService::SavedGameKey);
        _harness.reset();
        ForgetTheGame();

        engine::LogCapture log;
        auto store = std::make_shared<MemorySaveStore>();
        store->SetString(SaveGameService::SavedGameKey, left);
        SaveGameService::SetStore(store);
        SaveGameService::Load();
        EXPECT_TRUE(*store->TryGetString(SaveGameService::SavedGameKey) == left) << "the second load repaired the save";
        EXPECT_EQ(log.Lines(engine::LogLevel::Warning), std::vector<std::string>{});
        EXPECT_EQ(log.Lines(engine::LogLevel::Error), std::vector<std::string>{});
    }

    harness::Harness& H() { return *_harness; }
    static MarketStateViewModel& Current() { return *GameStateViewModel::CurrentMarket().Value(); }
    static int32_t Money() { return GameStateViewModel::GameStatePlayerViewModel().CurrentMoney().Value(); }

    UnlockableObject& SceneObject(MarketIdentity identity) {
        for (auto* object : H().Engine().FindObjectsOfType<UnlockableObject>(true))
            if (object->Identity == identity) return *object;
        throw std::runtime_error("no scene object " + EnumToString(identity));
    }
    // The mascot stands still on the object's price marker for a while.
    void StandOnTheMarkerOf(MarketIdentity identity) {
        PlayerController::Instance()->transform()->SetPosition(SceneObject(identity).unlockableHint->transform()->Position());
        H().StepSeconds(3.0);
    }

    // Opens the upgrades screen, checks that every upgradeable object of the market has its row and that each
    // generator's row shows that generator's product, and buys a tier on every row that has one to buy.
    void UpgradeEveryRow() {
        auto& screen = *H().Find("UpgradesScreen")->GetComponent<UpgradesScreenView>();
        screen.Show();
        H().StepSeconds(0.3);
        GameStateViewModel::GameStatePlayerViewModel().AddCurrentMoney(1'000'000);

        size_t upgradeable = 1;  // the mascot
        for (const auto& [identity, assistant] : Current().AssistantsViewModels()) upgradeable += assistant->MaxTier() > 0;
        for (const auto& [identity, generator] : Current().GeneratorsViewModels()) upgradeable += generator->MaxTier() > 0;
        EXPECT_EQ(screen.Rows().size(), upgradeable);

        for (const auto& [identity, generator] : Current().GeneratorsViewModels()) {
            const auto row = std::find_if(screen.Rows().begin(), screen.Rows().end(),
                                          [&](const auto& r) { return r->ViewModel() == static_cast<IUpgradeableViewModel*>(generator.get()); });
            if (row == screen.Rows().end()) continue;
            auto& machine = dynamic_cast<Generator&>(SceneObject(identity));
            EXPECT_EQ((*row)->targetSlots.at(0)->sprite, engine::Sprite::Load(machine.ProductData->Icon))
                << generator->Name() << " shows another machine's product";
        }
        for (const auto& row : screen.Rows()) {
            SCOPED_TRACE(row->ViewModel()->Name());
            if (row->ViewModel()->IsMaxTier()) continue;
            const int32_t tier = row->ViewModel()->CurrentTier().Value();
            ASSERT_TRUE(row->btnUpgrade->interactable);
            row->btnUpgrade->onClick.Invoke();
            EXPECT_EQ(row->ViewModel()->CurrentTier().Value(), tier + 1);
        }
        screen.Hide();
        H().StepSeconds(0.3);
    }

    MarketPopupRowView& Row(MarketType market) {
        return *H().Find("MarketRow_" + EnumToString(market))->GetComponent<MarketPopupRowView>();
    }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Handle<T>& component) {
        return component->gameObject()->ActiveInHierarchy();
    }
    // Collects the market's income on its row; returns what it paid.
    int32_t CollectOn(MarketPopupRowView& row) {
        EXPECT_TRUE(Shown(row.btnCollectIncome) && row.btnCollectIncome->IsInteractable());
        const int32_t before = Money();
        row.btnCollectIncome->onClick.Invoke();
        H().StepSeconds(2.0);
        return Money() - before;
    }

private:
    std::optional<harness::Harness> _harness;
    std::shared_ptr<MemorySaveStore> _store = std::make_shared<MemorySaveStore>();
};

engine::Json& FishDock(engine::Json& save) { return save["Markets"]["Market5"]; }

TEST_F(BentTestSaves, AGeneratorRecordWithoutItsIdentityLeavesEveryRowUpgradeable) {
    Play(BoughtOutFishDock, [](engine::Json& save) { FishDock(save)["GeneratorsData"]["GENERATOR_B_1"].erase("MarketIdentity"); });
    UpgradeEveryRow();
    ExpectTheRestartChangesNothing();
}

TEST_F(BentTestSaves, AGeneratorRecordNamingAnotherMachineShowsItsOwnProduct) {
    Play(BoughtOutFishDock, [](engine::Json& save) {
        FishDock(save)["GeneratorsData"]["GENERATOR_B_1"]["MarketIdentity"] =
            FishDock(save)["GeneratorsData"]["GENERATOR_A_1"]["MarketIdentity"];
    });
    UpgradeEveryRow();
    ExpectTheRestartChangesNothing();
}

TEST_F(BentTestSaves, ABoughtShelfAlsoForSaleShowsNoMarkerAndTakesNothing) {
    Play(BoughtOutFishDock, [](engine::Json& save) {
        auto& shelf = FishDock(save)["ShelvesData"]["SHELF_1"];
        shelf["IsUnlockable"] = true;
        shelf["UnlockMoneyLeft"] = 30;
    });
    const int32_t money = Money();
    StandOnTheMarkerOf(MarketIdentity::SHELF_1);
    EXPECT_EQ(Money(), money);
    EXPECT_FALSE(SceneObject(MarketIdentity::SHELF_1).unlockableHint->gameObject()->ActiveSelf());
    EXPECT_FALSE(H().Log().Contains(engine::LogLevel::Warning, "Already unlocked"));
    ExpectTheRestartChangesNothing();
}

TEST_F(BentTestSaves, ARegisterNotBoughtHoldsNothingAndShowsTheBillsOfItsBalanceOnceBought) {
    int32_t price = 0;
    Play(BoughtOutFruitOasis, [&price](engine::Json& save) {
        auto& cashRegister = save["Markets"]["FruitOasis"]["CashRegisterData"];
        price = ConfigurationService::GetMarketConfiguration(MarketType::FruitOasis)->CashRegisterConfiguration.UnlockPrice;
        cashRegister["IsUnlocked"] = false;
        cashRegister["IsUnlockable"] = true;
        cashRegister["UnlockMoneyLeft"] = price;
        cashRegister["CurrentMoney"] = 50;
    });
    auto& cashRegister = dynamic_cast<CashRegisterController&>(SceneObject(MarketIdentity::CASHREGISTER));
    EXPECT_EQ(cashRegister.CurrentMoney(), 0);
    const int32_t money = Money();
    StandOnTheMarkerOf(MarketIdentity::CASHREGISTER);
    ASSERT_TRUE(cashRegister.IsUnlocked());
    EXPECT_EQ(Money(), money - price);
    // Whatever customers paid since: one bill per unit of the balance, up to what the pile holds.
    const MoneyStackController& pile = *cashRegister.moneyStackController;
    EXPECT_EQ(pile.BillsCount(), std::min(cashRegister.CurrentMoney(), pile.Capacity()));
    ExpectTheRestartChangesNothing();
}

TEST_F(BentTestSaves, NoMarketRecordedBoughtStillOpensTheMarketPlayedWithItsIncome) {
    Play(BoughtOutFruitOasis, [](engine::Json& save) {
        for (auto& [type, market] : save["Markets"].items()) market["IsUnlocked"] = false;
    });
    EXPECT_EQ(Current().MarketType(), MarketType::FruitOasis);
    MarketPopupRowView& row = Row(MarketType::FruitOasis);
    EXPECT_TRUE(Shown(row.youAreHereWidget));
    EXPECT_TRUE(Shown(row.unlockedContent));
    EXPECT_FALSE(Shown(row.lockedContent));
    EXPECT_FALSE(Shown(row.btnReveal));
    EXPECT_GT(CollectOn(row), 0);
    ExpectTheRestartChangesNothing();
}

TEST_F(BentTestSaves, AnIncomeTimeSavedFarAheadWaitsOnePeriodFromTheLoad) {
    Play(BoughtOutFishDock,
         [](engine::Json& save) { FishDock(save)["NextTimeToCollectIncome"] = "2099-01-01T00:00:00+00:00"; });
    MarketPopupRowView& row = Row(MarketType::Market5);
    EXPECT_FALSE(row.btnCollectIncome->IsInteractable());
    EXPECT_LE(row.txtTimeToCollectIncome->text, "03:00:00");
    // Three hours later the player opens the screen again.
    auto& screen = *H().Find("MarketUI/MarketsScreen")->GetComponent<MarketsPopupScreenView>();
    screen.Hide();
    H().StepSeconds(0.5);
    H().AdvanceClock(std::chrono::hours(3));
    screen.Show();
    H().StepSeconds(0.5);
    EXPECT_EQ(CollectOn(row), Current().CurrentIncome());
    ExpectTheRestartChangesNothing();
}

}  // namespace
}  // namespace game::content
