/*
 * The offer loop is run on simulated time after loading a scene with a buff manager, and its
 * effect is read from the shown and active state of the four shared buffs. Whether the tutorial is
 * finished before or after the load decides when the loop begins. The checks count shown buffs
 * instead of naming one, so they hold whichever buff is picked.
 */
#include "game/Buffs/BuffManager.h"

#include "game/SFX/StateHarness.h"

#include "game/GameState/BuffsViewModel.h"
#include "game/Utils/Extensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

class BuffManagerTest : public StateHarness {
protected:
    // A fixed seed makes the random picks the same on every run.
    BuffManagerTest() { Extensions::SharedRandom().Seed(7); }

    static BuffsViewModel& Buffs() { return GameStateViewModel::BuffsViewModel(); }
    static std::vector<Buff*> All() {
        auto& b = Buffs();
        return {&b.DoubleMoneyBuff(), &b.ExtraCustomersBuff(), &b.PlayerSpeedBuff(), &b.AssistantsSpeedBuff()};
    }
    static Names Shown() {
        Names shown;
        for (Buff* buff : All())
            if (buff->IsShown.Value()) shown.push_back(buff->Name());
        return shown;
    }
    // The first buff that is shown but not taken, or null when there is none.
    static Buff* ShownOffer() {
        for (Buff* buff : All())
            if (buff->IsShown.Value() && !buff->IsActive()) return buff;
        return nullptr;
    }
    void LoadAfterTheTutorial() {
        GameStateViewModel::FinishFTUE();
        H().LoadScene("Buffs");
    }
};

TEST_F(BuffManagerTest, AfterTheTutorialOneOfferComesAtOnceAndAnotherEveryTwentySeconds) {
    // Two buffs are shown before the load and one after the first frame, so the first cycle has to
    // withdraw leftovers too.
    Buffs().DoubleMoneyBuff().Show();  // left over from the previous scene
    Buffs().PlayerSpeedBuff().Show();
    LoadAfterTheTutorial();
    H().Step();
    EXPECT_EQ(Shown().size(), 1u);

    int changes = 0;
    std::vector<engine::Subscription> watching;
    for (Buff* buff : All())
        watching.push_back(buff->IsShown.ValueChanged.Subscribe([&changes](bool, bool) { ++changes; }));
    H().StepSeconds(19.9);
    EXPECT_EQ(changes, 0);
    // 19.9 + 0.2 = 20.1 seconds, just past the next offer.
    H().StepSeconds(0.2);
    EXPECT_EQ(Shown().size(), 1u);  // the untaken offer was withdrawn before the next one came
    for (int cycle = 0; cycle < 5; ++cycle) {
        H().StepSeconds(20.0);
        EXPECT_EQ(Shown().size(), 1u);
    }
    // A loop that had stopped would also leave one buff shown; the changes prove that offers were
    // really replaced.
    EXPECT_GT(changes, 0);
}

TEST_F(BuffManagerTest, DuringTheTutorialNothingIsOfferedUntilItEnds) {
    ASSERT_TRUE(GameStateViewModel::FTUEInProgress());  // a new game
    H().LoadScene("Buffs");
    // Long enough for two rounds of twenty seconds, had the loop been running.
    H().StepSeconds(45.0);
    EXPECT_EQ(Shown(), Names{});
    GameStateViewModel::FinishFTUE();
    EXPECT_EQ(Shown().size(), 1u);  // in the very frame the tutorial ends
    H().StepSeconds(20.1);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(BuffManagerTest, TakenBuffsStayShownAndTheOnlyOneLeftIsOfferedAgain) {
    LoadAfterTheTutorial();
    H().Step();
    for (Buff* buff : All()) {
        // Each buff is shown and activated before the offer is looked up again, so the ones
        // already taken are skipped and the original offer is still found.
        if (buff == ShownOffer()) continue;
        buff->Show();
        buff->Activate(3min);
    }
    Buff* offer = ShownOffer();
    ASSERT_NE(offer, nullptr);
    int withdrawn = 0;
    auto watching = offer->IsShown.ValueChanged.Subscribe([&](bool, bool shown) { withdrawn += shown ? 0 : 1; });
    // The three taken buffs run for three minutes and outlast this wait, which leaves the loop a
    // single buff to pick.
    H().StepSeconds(20.1);
    EXPECT_EQ(withdrawn, 1);  // withdrawn and shown again in the same cycle
    EXPECT_EQ(ShownOffer(), offer);
    EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(BuffManagerTest, AFailingCycleIsLoggedAndTheNextComesAsUsual) {
    bool fail = true;
    std::vector<engine::Subscription> failing;
    for (Buff* buff : All())
        failing.push_back(buff->IsShown.ValueChanged.Subscribe([&fail](bool, bool shown) {
            // The flag is shared by the four handlers and cleared before the throw, so only the
            // first offer fails, whichever buff it is.
            if (shown && fail) {
                fail = false;
                throw std::runtime_error("no offer today");
            }
        }));
    LoadAfterTheTutorial();
    H().Step();
    EXPECT_EQ(H().Log().Lines(engine::LogLevel::Error), Names{"Error in ShowAndHideBuffs: no offer today"});
    // Clears what the failed cycle may have left shown, so the buff counted below comes from the
    // next cycle.
    Buffs().HideNonActiveBuffs();
    H().StepSeconds(20.1);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 1u);
}

TEST_F(BuffManagerTest, ATutorialEndingAfterTheSceneIsGoneReachesNoManager) {
    H().LoadScene("Buffs");
    H().Step();
    H().LoadScene("Camera");  // a scene without a buff manager
    H().Step();
    // The manager went with its scene; a handler it had left behind would now offer a buff or log
    // an error.
    GameStateViewModel::FinishFTUE();
    H().StepSeconds(1.0);
    EXPECT_EQ(Shown(), Names{});
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
