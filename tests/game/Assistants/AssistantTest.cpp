/*
 * Checks the parts that belong to assistants in general: the tier label and stack size, the speed
 * buff's ring, the registry held by the GameManager and the errors a badly set up scene reports.
 * Each test edits the save first and only then calls Start, because the scene is built from the
 * save. Later changes go through the view models, and the test reads the scene objects to see that
 * they followed.
 */
#include "game/Assistants/Assistant.h"

#include "game/Assistants/AssistantsTestSetup.h"
#include "game/GameManager/GameManager.h"
#include "game/GameState/MarketStateAssistantViewModel.h"

#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace game {
namespace {

class AssistantTest : public AssistantsTestSetup {
protected:
    Servant& Stocker() { return *Get<Servant>("Servant_SERVANT_1"); }
    MarketStateAssistantViewModel& StockerModel() { return *Market().AssistantsViewModels().At(MarketIdentity::SERVANT_1); }
};

TEST_F(AssistantTest, TheTierLabelAndTheStackFollowTheUpgrades) {
    UnlockInSave({MarketIdentity::SERVANT_1});
    Start();
    EXPECT_EQ(Stocker().txtLevel->text, "Lv. 1");
    EXPECT_TRUE(Stocker().txtLevel->gameObject()->ActiveSelf());
    EXPECT_EQ(Stocker().StackController().MaxSlots(), 2);
    // The money goes in before the upgrade is asked for. No frame is stepped afterwards, so label
    // and stack must follow within the call: tier 1 carries 2, tier 2 carries 3.
    GameStateViewModel::GameStatePlayerViewModel().AddCurrentMoney(5);
    StockerModel().UpgradeTier();
    EXPECT_EQ(Stocker().txtLevel->text, "Lv. 2");
    EXPECT_EQ(Stocker().StackController().MaxSlots(), 3);
}

TEST_F(AssistantTest, TheRingShowsWhileTheAssistantsSpeedBuffRuns) {
    UnlockInSave({MarketIdentity::SERVANT_1});
    auto& buff = GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff();
    // Active before the scene exists, so the first check covers the ring's starting state and the
    // later ones its reaction to changes.
    buff.Activate(std::chrono::minutes(3));
    Start();
    EXPECT_TRUE(Stocker().buffCircle->ActiveSelf());
    buff.Deactivate();
    EXPECT_FALSE(Stocker().buffCircle->ActiveSelf());
    buff.Activate(std::chrono::minutes(3));
    EXPECT_TRUE(Stocker().buffCircle->ActiveSelf());
}

TEST_F(AssistantTest, TheRegistryListsTheScenesAssistantsLockedOrNot) {
    UnlockInSave({MarketIdentity::SERVANT_1});
    Start();
    const auto& assistants = GameManager::Instance()->Assistants();
    ASSERT_EQ(assistants.size(), 2u);
    EXPECT_EQ(assistants[0]->Name(), "Servant_SERVANT_1");
    EXPECT_EQ(assistants[1]->Name(), "Chef_CHEF_1");
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(AssistantTest, FaultsOfTheSceneAreReportedAndTheRestLoads) {
    UnlockInSave({MarketIdentity::SERVANT_2});
    Start("Faults");
    const auto errors = H().Log().Lines(engine::LogLevel::Error);
    // Comparing the whole list also fixes the order and rules out further errors.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Unlockable object with identity SERVANT_3 not found in the current market",
                          "Servant_SERVANT_2 has 5 stack slots: its largest stack of 5 and the full-stack marker need 6",
                          "The scene has assistants but no bin to throw products into"}));
    EXPECT_FALSE(H().Find("Servant_SERVANT_3")->ActiveSelf());
    EXPECT_EQ(GameManager::Instance()->Assistants().size(), 1u);
}

}  // namespace
}  // namespace game
