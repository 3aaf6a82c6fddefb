// The timed interstitial in a market scene with the real ad managers over the scripted ad service.
#include "game/Monetization/AdsTestSetup.h"
#include "game/Monetization/InterstitialView.h"
#include "game/SaveGame/SavedGameOnQuit.h"

#include "engine/time/Time.h"

#include <utility>

namespace game {
namespace {

using engine::AdRequest;

// Steps a market scene through game minutes and checks the timed interstitial's cycle: a 60-second
// wait, a three-second countdown panel, the ad, and 5 money as the ad closes. Special ad behaviour
// is scripted before LoadMarket, and the session count is set to 2 or more where the panel is
// expected. Some tests step to fixed moments just before and after a change, while others let Play
// record a long stretch and compare the recorded times.
class InterstitialViewTest : public AdsTestSetup {
protected:
    // Looked up on each call, so after a scene reload the helpers read the new scene's view.
    InterstitialView* View() { return H().Find("MarketUI/TimedInterstitial")->GetComponent<InterstitialView>(); }
    bool PanelShown() { return View()->interstitialFrameBeautifier->ActiveSelf(); }
    std::string Countdown() { return View()->txtAdInSecs->text; }
    // Counts requests to show, so an interstitial that the service then fails to show is included.
    size_t InterstitialsShown() { return std::ranges::count(Requests(AdRequest::Show), "Interstitial_Android"); }
    int32_t Money() { return Player().CurrentMoney().Value(); }
    // secondsOpen is how long the service waits before it answers the show request, which is how
    // long the ad stays open.
    void ScriptInterstitial(engine::AdShowOutcome outcome, float secondsOpen) {
        engine::AdUnitScript script;
        script.show = outcome;
        script.showDelay = engine::CallbackDelay::Seconds(secondsOpen);
        Service().ScriptAdUnit("Interstitial_Android", script);
    }

    // What a stretch of play showed, in game seconds: the panel's appearances, each full-screen ad's opening
    // (its request) and closing, and each gain of money. Fly-ins end as soon as they start.
    struct Timeline {
        std::vector<double> panels;
        std::vector<double> opened;
        std::vector<double> closed;
        // Time of the gain and the amount gained in that frame.
        std::vector<std::pair<double, int32_t>> credits;
    };
    // Compares the state after each frame with the one before it. What is already showing at the
    // call is the baseline and is not recorded as an opening; its closing is.
    Timeline Play(double seconds) {
        Timeline timeline;
        bool panel = PanelShown();
        bool open = Service().IsShowing();
        int32_t money = Money();
        const double end = engine::Time::TimeSinceStart() + seconds;
        while (engine::Time::TimeSinceStart() < end) {
            H().Step();
            while (flyIns.Pending() > 0) flyIns.CompleteNext();
            // One time stamp serves everything seen in a frame, so an ad's closing and its credit
            // in the same frame get exactly equal times.
            const double now = engine::Time::TimeSinceStart();
            if (PanelShown() && !panel) timeline.panels.push_back(now);
            // open still holds the previous frame's state, so a change while it is true is a
            // closing and otherwise an opening.
            if (Service().IsShowing() != open) (open ? timeline.closed : timeline.opened).push_back(now);
            if (Money() != money) timeline.credits.emplace_back(now, Money() - money);
            panel = PanelShown();
            open = Service().IsShowing();
            money = Money();
        }
        return timeline;
    }
};

// Follows one full cycle closely and then the start of the next.
TEST_F(InterstitialViewTest, EveryMinuteThePanelCountsDownThenTheAdShowsAndFiveMoneyFlyIn) {
    PlaySession(2, false);
    LoadMarket();
    const int32_t money = Money();
    EXPECT_FALSE(PanelShown());
    // 59.5 and then 0.6 seconds bracket the end of the minute; the frames run by LoadMarket count
    // towards it too.
    H().StepSeconds(59.5);
    EXPECT_FALSE(PanelShown());
    H().StepSeconds(0.6);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(View()->txtMoneyAmount->text, "Reward +5");
    EXPECT_EQ(Countdown(), "Ad in 3 secs");
    // Starts from the text now on the panel and adds each change, so the list shows that no number
    // is skipped or repeated.
    std::vector<std::string> counts{Countdown()};
    while (PanelShown()) {
        H().Step();
        if (Countdown() != counts.back()) counts.push_back(Countdown());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"Ad in 3 secs", "Ad in 2 secs", "Ad in 1 secs", "Ad in 0 secs"}));
    // As the panel goes, the ad has been asked for but has not closed, so nothing is credited yet.
    EXPECT_EQ(Requests(AdRequest::Show), std::vector<std::string>{"Interstitial_Android"});
    EXPECT_EQ(Money(), money);
    // Credited as the ad closes (a frame later, headless); the fly-in shows it.
    H().Step(2);
    EXPECT_EQ(flyIns.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Money, 5}}));
    EXPECT_EQ(Money(), money + 5);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), 5);
    // The credit came with the close; completing the fly-in must leave the balance as it is.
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

// However long the ad stays open and however it ends, the next minute counts from its close, and it pays once,
// as it closes.
struct OpenAdCase {
    const char* name;
    engine::AdShowOutcome outcome;
    float secondsOpen;
};

class InterstitialViewOpenAdTest : public InterstitialViewTest, public ::testing::WithParamInterface<OpenAdCase> {};

// A cycle lasts 60 + 3 seconds plus the time the ad is open. At 5 seconds open that is 68, so four
// ads close within the 300; at 120 it is 183, so one closes and a second is still open at the end.
TEST_P(InterstitialViewOpenAdTest, TheNextMinuteStartsAsTheAdClosesAndEachShownAdPaysOnceAsItCloses) {
    ScriptInterstitial(GetParam().outcome, GetParam().secondsOpen);
    PlaySession(2, false);
    LoadMarket();
    const Timeline played = Play(300.0);

    EXPECT_FALSE(H().Log().Contains("Error showing Ad Unit"));
    EXPECT_EQ(InterstitialsShown(), played.opened.size());
    ASSERT_GE(played.closed.size(), 1u);
    // Compared with the closings and not the openings, because an ad still open at the end has not
    // paid yet.
    ASSERT_EQ(played.credits.size(), played.closed.size());
    for (size_t i = 0; i < played.closed.size(); ++i) {
        // Exact equality is possible because Play stamps both events with the same frame's time.
        EXPECT_DOUBLE_EQ(played.credits[i].first, played.closed[i]) << "ad " << i;
        EXPECT_EQ(played.credits[i].second, 5) << "ad " << i;
    }
    // Holds for the listed durations because none of them lets the 300 seconds end in the middle
    // of a countdown. A new case has to keep to this.
    ASSERT_EQ(played.panels.size(), played.opened.size());
    // Starts at the second panel, as the first has no closing before it. The tolerance allows for
    // the few frames between the close and the new wait.
    for (size_t i = 1; i < played.panels.size(); ++i)
        EXPECT_NEAR(played.panels[i] - played.closed[i - 1], 60.0, 0.05) << "announcement " << i;
}

// The ads of 90 and 120 seconds outlast a whole minute: a wait counted from the opening would
// announce the next ad while this one is still open.
INSTANTIATE_TEST_SUITE_P(
    Ends, InterstitialViewOpenAdTest,
    ::testing::Values(OpenAdCase{"SkippedAfterFiveSeconds", engine::AdShowOutcome::Skipped, 5.0f},
                      OpenAdCase{"ClosedAfterNinetySeconds", engine::AdShowOutcome::Completed, 90.0f},
                      OpenAdCase{"SkippedAfterTwoMinutes", engine::AdShowOutcome::Skipped, 120.0f},
                      OpenAdCase{"EndsWithoutAnOutcome", engine::AdShowOutcome::NoOutcome, 20.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// An interstitial that is not shown pays nothing, and the next minute starts at once.
struct RefusedCase {
    const char* name;
    bool loads;
    // Show requests expected by the end of the first countdown: none without a loaded ad, one if
    // the showing itself fails.
    size_t shows;
};

class InterstitialViewRefusedTest : public InterstitialViewTest, public ::testing::WithParamInterface<RefusedCase> {};

// Both cases run the full countdown, even with nothing loaded, and differ in what is asked of the
// service when it ends.
TEST_P(InterstitialViewRefusedTest, AnInterstitialThatIsNotShownPaysNothing) {
    engine::AdUnitScript script;
    if (!GetParam().loads) script.load = engine::AdLoadOutcome::Fails;
    script.show = engine::AdShowOutcome::Fails;
    script.showMessage = "broken player";
    Service().ScriptAdUnit("Interstitial_Android", script);
    PlaySession(2, false);
    LoadMarket();
    H().StepSeconds(1.0);  // without a fill: the load and its five retries
    // Counted after the retries are over, so a later increase comes from the end of the countdown.
    const size_t loads = Requests(AdRequest::Load).size();
    const int32_t money = Money();
    // Brings the clock to 63.5 seconds, just past the 60-second wait and the count of 3.
    H().StepSeconds(62.5);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(InterstitialsShown(), GetParam().shows);
    // Without a loaded interstitial a load is asked for instead.
    EXPECT_EQ(Requests(AdRequest::Load).size(), loads + (GetParam().loads ? 0u : 1u));
    EXPECT_EQ(H().Log().Contains("Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR - broken player"),
              GetParam().shows > 0);
    H().StepSeconds(1.0);
    EXPECT_TRUE(flyIns.calls.empty());
    EXPECT_EQ(Money(), money);
    // The new minute began at about 63 seconds and ends at about 123. The clock is now at 122.5,
    // and one more second passes the mark.
    H().StepSeconds(58.0);
    EXPECT_FALSE(PanelShown());
    H().StepSeconds(1.0);
    EXPECT_TRUE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(Refusals, InterstitialViewRefusedTest,
                         ::testing::Values(RefusedCase{"NoneLoaded", false, 0u}, RefusedCase{"ShowFails", true, 1u}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rewarded video that plays when the minute is up, or starts during the countdown: no interstitial is asked
// for over it, and the interstitials come back once it has ended.
struct RewardedCase {
    const char* name;
    // Seconds after the market has loaded.
    double startsAt;
    float secondsPlaying;
};

class InterstitialViewRewardedTest : public InterstitialViewTest, public ::testing::WithParamInterface<RewardedCase> {};

// Starts the video at the given moment, records three minutes and checks that the interstitials
// resume without one having been asked for over the video.
TEST_P(InterstitialViewRewardedTest, NoInterstitialIsAskedForWhileARewardedVideoPlays) {
    engine::AdUnitScript video;
    video.showDelay = engine::CallbackDelay::Seconds(GetParam().secondsPlaying);
    Service().ScriptAdUnit("Rewarded_Android", video);
    PlaySession(2, false);
    LoadMarket();
    const int32_t money = Money();
    H().StepSeconds(GetParam().startsAt);
    // The task is kept and not waited for, so the video is still playing when Play takes its
    // baseline.
    engine::Task<bool> watched = AdsManager::ShowAdAsync();
    ASSERT_TRUE(RewardVideoManager::IsPlaying());
    const Timeline played = Play(180.0);

    ASSERT_TRUE(watched.IsCompleted());
    EXPECT_TRUE(watched.Result());
    EXPECT_FALSE(H().Log().Contains("Error showing Ad Unit"));
    EXPECT_GE(InterstitialsShown(), 1u);
    // Each opening and closing is the video's or an interstitial's; only the interstitials pay.
    EXPECT_EQ(played.opened.size(), InterstitialsShown());
    EXPECT_EQ(played.closed.size(), InterstitialsShown() + 1);
    EXPECT_EQ(Money() - money, 5 * static_cast<int32_t>(InterstitialsShown()));
}

// The first video runs from 50 to 70 seconds, across the end of the minute. The second runs from
// 61 to 71 and so outlasts a countdown that began at 60.
INSTANTIATE_TEST_SUITE_P(Moments, InterstitialViewRewardedTest,
                         ::testing::Values(RewardedCase{"PlaysAsTheMinuteEnds", 50.0, 20.0f},
                                           RewardedCase{"StartsDuringTheCount", 61.0, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The session count alone holds the panel back here: the 130 seconds after the tutorial cover more
// than two full waits.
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
    // Longer than a minute, to show that time spent in the tutorial does not count; the wait
    // begins when it finishes.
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
    // 60 seconds of waiting and 3 of counting, then the ad closes within a few frames: at 63.5 the
    // money is credited and its fly-in still pending.
    H().StepSeconds(63.5);
    ASSERT_EQ(flyIns.Pending(), 1u);
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, money + 5);
    flyIns.CompleteNext();
    H().Step();
    EXPECT_EQ(Money(), money + 5);
    // Saved again after the fly-in: the amount is the same, so neither its end nor the earlier
    // quit save added a second 5.
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, money + 5);
}

// The ad opens at about 63 seconds and closes at about 93, while the market is reloaded at 63.5.
// The credit and the new scene's wait both hang on that close.
TEST_F(InterstitialViewTest, AnAdStillOpenAfterTravellingPaysAsItClosesAndHoldsTheNewScenesMinute) {
    ScriptInterstitial(engine::AdShowOutcome::Completed, 30.0f);
    PlaySession(2, false);
    LoadMarket();
    SavedGameOnQuit saved;
    const int32_t money = Money();
    H().StepSeconds(63.5);
    ASSERT_TRUE(Service().IsShowing());
    H().LoadScene(Scene);
    // At 91.5 seconds the ad is still open and unpaid; two seconds later it has closed.
    H().StepSeconds(28.0);
    EXPECT_TRUE(Service().IsShowing());
    EXPECT_EQ(Money(), money);
    H().StepSeconds(2.0);
    ASSERT_FALSE(Service().IsShowing());
    EXPECT_EQ(Money(), money + 5);
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, money + 5);
    EXPECT_TRUE(flyIns.calls.empty()) << "nothing left to show it";

    // The new scene's minute counts from the close.
    H().StepSeconds(59.0);
    EXPECT_FALSE(PanelShown());
    H().StepSeconds(1.0);
    EXPECT_TRUE(PanelShown());
    // The second ad is just being announced, so the one request is still the first scene's.
    EXPECT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(H().Log().Contains("Error showing Ad Unit"));
}

// How far into the announcement the market is left, and what it was owed by then: nothing until the ad is
// asked for, the 5 money from then on.
struct LeaveCase {
    const char* name;
    // Measured from the loaded market, so the countdown spans about 60 to 63.
    double seconds;
    // Money that must be in the balance and the save after the old scene is gone.
    int32_t owed;
};

class InterstitialViewLeaveTest : public InterstitialViewTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(InterstitialViewLeaveTest, TravellingRestartsTheMinuteAndTheOldSceneOwesOnlyWhatItsAdEarned) {
    PlaySession(2, false);
    LoadMarket();
    SavedGameOnQuit saved;
    const int32_t money = Money();
    H().StepSeconds(GetParam().seconds);
    // Taken before travelling. In the 61.5 case the old countdown had about 1.5 seconds left, so
    // if it went on after the reload, this number would grow.
    const size_t shown = InterstitialsShown();
    H().LoadScene(Scene);
    // The fly-in the old scene was waiting for ends (its controller went with the scene).
    if (flyIns.Pending() > 0) flyIns.CompleteNext();
    // Short of a minute in the new scene, but well past the point where the old scene's wait or
    // countdown would have ended.
    H().StepSeconds(59.0);
    EXPECT_EQ(Money(), money + GetParam().owed);
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, money + GetParam().owed);
    EXPECT_EQ(InterstitialsShown(), shown);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
    // 60.5 seconds after the reload: the new scene has waited its own full minute, however far the
    // old one had got.
    H().StepSeconds(1.5);
    EXPECT_TRUE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(Moments, InterstitialViewLeaveTest,
                         ::testing::Values(LeaveCase{"DuringTheWait", 30.0, 0}, LeaveCase{"DuringTheCount", 61.5, 0},
                                           LeaveCase{"DuringTheFlyIn", 63.5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
