// The timed interstitial in a market scene with the real ad managers over the scripted ad service.
#include "game/Monetization/AdsTestSetup.h"
#include "game/Monetization/InterstitialView.h"
#include "game/SaveGame/SavedGameOnQuit.h"

namespace game {
namespace {

using engine::AdRequest;

class InterstitialViewTest : public AdsTestSetup {
protected:
    InterstitialView* View() { return H().Find("MarketUI/TimedInterstitial")->GetComponent<InterstitialView>(); }
    bool PanelShown() { return View()->interstitialFrameBeautifier->ActiveSelf(); }
    std::string Countdown() { return View()->txtAdInSecs->text; }
    size_t InterstitialsShown() { return Requests(AdRequest::Show).size(); }
    int32_t Money() { return Player().CurrentMoney().Value(); }
};

TEST_F(InterstitialViewTest, EveryMinuteThePanelCountsDownThenTheAdShowsAndFiveMoneyFlyIn) {
    PlaySession(2, false);
    LoadMarket();
    const int32_t money = Money();
    EXPECT_FALSE(PanelShown());
    H().StepSeconds(59.5);
    EXPECT_FALSE(PanelShown());
    H().StepSeconds(0.6);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(View()->txtMoneyAmount->text, "Reward +5");
    EXPECT_EQ(Countdown(), "Ad in 3 secs");
    std::vector<std::string> counts{Countdown()};
    while (PanelShown()) {
        H().Step();
        if (Countdown() != counts.back()) counts.push_back(Countdown());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"Ad in 3 secs", "Ad in 2 secs", "Ad in 1 secs", "Ad in 0 secs"}));
    EXPECT_EQ(Requests(AdRequest::Show), std::vector<std::string>{"Interstitial_Android"});
    // Credited as the ad is asked for; the fly-in shows it.
    EXPECT_EQ(flyIns.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Money, 5}}));
    EXPECT_EQ(Money(), money + 5);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), 5);
    flyIns.CompleteNext();
    H().Step();
    EXPECT_EQ(Money(), money + 5);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), 0);

    // And again a minute later.
    H().StepSeconds(59.0);
    EXPECT_FALSE(PanelShown());
    H().StepSeconds(1.5);
    EXPECT_TRUE(PanelShown());
}

TEST_F(InterstitialViewTest, WithoutALoadedInterstitialALoadIsAskedForAndTheMoneyIsStillCredited) {
    engine::AdUnitScript noFill;
    noFill.load = engine::AdLoadOutcome::Fails;
    Service().ScriptAdUnit("Interstitial_Android", noFill);
    PlaySession(2, false);
    LoadMarket();
    H().StepSeconds(1.0);  // the load and its five retries
    const size_t loads = Requests(AdRequest::Load).size();
    const int32_t money = Money();
    H().StepSeconds(62.5);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(InterstitialsShown(), 0u);
    EXPECT_EQ(Requests(AdRequest::Load).size(), loads + 1);
    ASSERT_EQ(flyIns.Pending(), 1u);
    flyIns.CompleteNext();
    H().Step();
    EXPECT_EQ(Money(), money + 5);
}

TEST_F(InterstitialViewTest, InTheFirstSessionThePanelNeverShowsAlsoAfterTheTutorial) {
    PlaySession(1, true);
    LoadMarket();
    H().StepSeconds(10.0);
    GameStateViewModel::FinishFTUE();
    H().StepSeconds(130.0);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(flyIns.calls.empty());
}

TEST_F(InterstitialViewTest, ATutorialEndingInALaterSessionStartsTheMinute) {
    PlaySession(3, true);
    LoadMarket();
    H().StepSeconds(70.0);
    EXPECT_FALSE(PanelShown());
    GameStateViewModel::FinishFTUE();
    H().StepSeconds(59.5);
    EXPECT_FALSE(PanelShown());
    H().StepSeconds(1.0);
    EXPECT_TRUE(PanelShown());
}

TEST_F(InterstitialViewTest, TheGameEndingDuringTheFlyInSavesTheFiveMoneyOnce) {
    PlaySession(2, false);
    LoadMarket();
    SavedGameOnQuit saved;
    const int32_t money = Money();
    H().StepSeconds(63.5);
    ASSERT_EQ(flyIns.Pending(), 1u);
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, money + 5);
    flyIns.CompleteNext();
    H().Step();
    EXPECT_EQ(Money(), money + 5);
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, money + 5);
}

// How far into the announcement the market is left, and what it was owed by then: nothing until the ad is
// asked for, the 5 money from then on.
struct LeaveCase {
    const char* name;
    double seconds;
    int32_t owed;
};

class InterstitialViewLeaveTest : public InterstitialViewTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(InterstitialViewLeaveTest, TravellingRestartsTheMinuteAndTheOldSceneOwesOnlyWhatItsAdEarned) {
    PlaySession(2, false);
    LoadMarket();
    SavedGameOnQuit saved;
    const int32_t money = Money();
    H().StepSeconds(GetParam().seconds);
    const size_t shown = InterstitialsShown();
    H().LoadScene(Scene);
    // The fly-in the old scene was waiting for ends (its controller went with the scene).
    if (flyIns.Pending() > 0) flyIns.CompleteNext();
    H().StepSeconds(59.0);
    EXPECT_EQ(Money(), money + GetParam().owed);
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, money + GetParam().owed);
    EXPECT_EQ(InterstitialsShown(), shown);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
    H().StepSeconds(1.5);
    EXPECT_TRUE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(Moments, InterstitialViewLeaveTest,
                         ::testing::Values(LeaveCase{"DuringTheWait", 30.0, 0}, LeaveCase{"DuringTheCount", 61.5, 0},
                                           LeaveCase{"DuringTheFlyIn", 63.5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
