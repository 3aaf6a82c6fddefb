// The rewarded money button in a market scene with the real ad managers over the scripted ad service.
#include "game/Monetization/AdsTestSetup.h"
#include "game/Monetization/ButtonAdView.h"
#include "game/SaveGame/SavedGameOnQuit.h"

#include "engine/core/Object.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::AdRequest;

// Steps a loaded market scene through simulated time and checks when the rewarded button appears,
// what it offers and what it pays. Tests that need a particular ad behaviour script the ad unit
// first and then call Play, which sets the session before the scene loads. They then step past the
// 30-second first wait and press the button or leave the scene. Results are read from the view,
// its log lines, the scripted service's calls, flyIns and the player's balance.
class ButtonAdViewTest : public AdsTestSetup {
protected:
    // A tutorial-free first session in the fixture's FruitOasis, whose register (20) is on offer.
    void Play(bool tutorialRunning = false) {
        // The session is written before the scene loads because the view reports the tutorial flag
        // as it starts.
        PlaySession(1, tutorialRunning);
        LoadMarket();
        // 20 differs from the ordinary cooldown of 30, so the logged cooldown tells which of the
        // two was taken. It is set on the loaded instance, so a button from a later LoadScene does
        // not have it.
        View()->secondsCooldownAfterRewardReceived = 20.0f;
    }
    // The path is looked up on each call, so after a scene reload this gives the new button. The
    // object must exist: a test that destroys it may not use the view helpers afterwards.
    ButtonAdView* View() { return H().Find("MarketUI/RewardedMoneyButton")->GetComponent<ButtonAdView>(); }
    bool Shown() { return View()->ButtonShown(); }
    std::string Amount() { return View()->txt->text; }
    std::string TimeLeft() { return View()->txtSlider->text; }
    bool TicketMarker() { return View()->hasTicketsObject->ActiveSelf(); }
    void Press() { View()->button->onClick.Invoke(); }
    // Matches the whole message, so trailing spaces in the expected text count. It searches
    // everything logged so far: a true result says nothing about when, a false one means not yet
    // at all.
    bool Logged(const std::string& line) { return LogCount("ButtonAdView " + line) > 0; }
};

// 1000 * 2 / 5 is exactly 400 and stays so, while 333 * 1 / 5 is 66.6 and becomes 67. A price of 0
// gives 0, with no minimum reward.
TEST_F(ButtonAdViewTest, TheRewardIsAFifthOfThePriceTimesTheRankRoundedUp) {
    EXPECT_EQ(ButtonAdView::RewardFor(1000, 2), 400);
    EXPECT_EQ(ButtonAdView::RewardFor(333, 1), 67);
    EXPECT_EQ(ButtonAdView::RewardFor(150, 3), 90);
    EXPECT_EQ(ButtonAdView::RewardFor(0, 1), 0);
}

// Works on the market view models alone, so no scene is loaded. Each step changes what is on offer
// and compares the new amount; the steps build on each other, so their order matters.
TEST_F(ButtonAdViewTest, TheRewardTakesTheDearestObjectOnOfferOrBoughtInTheUnlockedMarkets) {
    auto& fruit = *GameStateViewModel::MarketsViewModels().At(MarketType::FruitOasis);
    auto& pizza = *GameStateViewModel::MarketsViewModels().At(MarketType::Pizzeria);
    auto object = [](MarketStateViewModel& market, MarketIdentity identity) {
        return market.UnlockableObjectsViewModels().At(identity);
    };
    // A new game: the register (20) is on offer; Pizzeria is locked, its generator (80) does not count.
    EXPECT_EQ(ButtonAdView::RewardAmount(), 4);
    // The next-market node never counts, however dear.
    object(fruit, MarketIdentity::NEXT_MARKET)->MakeUnlockable();
    // Still the register: 20 * 1 / 5 = 4.
    EXPECT_EQ(ButtonAdView::RewardAmount(), 4);
    object(fruit, MarketIdentity::SERVANT_1)->MakeUnlockable();
    // At rank 1 a reward of 30 stands for a price above 145 and at most 150, so the servant has
    // replaced the register as the dearest.
    EXPECT_EQ(ButtonAdView::RewardAmount(), 30);
    pizza.Unlock();
    // Unlocking Pizzeria brings its offers into the comparison, but none of them is dearer than
    // the servant.
    EXPECT_EQ(ButtonAdView::RewardAmount(), 30);
    object(pizza, MarketIdentity::GENERATOR_B_1)->MakeUnlockable();
    fruit.Promote();  // FruitOasis starts over at rank 2: only its register is on offer again
    // The promotion takes the servant off offer, which leaves Pizzeria's generator as the dearest.
    // The rank gained in FruitOasis multiplies that price too: 80 * 2 / 5 = 32.
    EXPECT_EQ(ButtonAdView::RewardAmount(), ButtonAdView::RewardFor(80, 2));
}

// Sixty seconds of tutorial are twice the initial cooldown, so a wait that ran during it would
// have shown the button.
TEST_F(ButtonAdViewTest, DuringTheTutorialTheButtonNeverShowsAndTheFirstTryComes30SecondsAfterItsEnd) {
    Play(true);
    EXPECT_TRUE(Logged("Starting buttonAdView, FTUEInProgress? True"));
    H().StepSeconds(60.0);
    EXPECT_FALSE(Shown());
    // The missing line shows that the wait itself has not begun, not merely that the button is
    // hidden.
    EXPECT_FALSE(Logged("Waiting initial cooldown, currentCooldown:30 seconds"));

    GameStateViewModel::FinishFTUE();
    H().Step(2);
    EXPECT_TRUE(Logged("Waiting initial cooldown, currentCooldown:30 seconds"));
    // 29.5 and then 1.0 seconds put the two checks on either side of the 30-second mark, with room
    // for the frames already run.
    H().StepSeconds(29.5);
    EXPECT_FALSE(Shown());
    H().StepSeconds(1.0);
    EXPECT_TRUE(Logged("Trying to show button, Rewarded video available?: True "));
    EXPECT_TRUE(Shown());
}

// The appearance begins about 30 seconds in, so at 30.5 roughly half a second of its seven is
// gone. The later steps are measured from there.
TEST_F(ButtonAdViewTest, AnAppearanceCountsDownSevenSecondsThenHidesAndTheNextTryComesACooldownLater) {
    Play();
    H().StepSeconds(30.5);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Amount(), "+4");
    EXPECT_FALSE(TicketMarker());
    EXPECT_TRUE(Logged("Enabling button..."));
    EXPECT_TRUE(Logged("Waiting for button to be inactive, currently active? True"));
    EXPECT_FLOAT_EQ(View()->buttonSlider->MaxValue(), 7.0f);
    EXPECT_GT(View()->buttonSlider->Value(), 6.4f);
    // The text rounds up: about 6.5 seconds left reads 7s, about 5.5 reads 6s, and the last
    // fraction of a second still reads 1s.
    EXPECT_EQ(TimeLeft(), "7s");
    H().StepSeconds(1.0);
    EXPECT_EQ(TimeLeft(), "6s");
    H().StepSeconds(5.4);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TimeLeft(), "1s");
    EXPECT_LT(View()->buttonSlider->Value(), 1.0f);
    // About 7.2 seconds after the appearance, just past its end.
    H().StepSeconds(0.3);
    EXPECT_FALSE(Shown());
    // Both end steps, in this order.
    std::vector<std::string> ends;
    // Both end messages contain this phrase. Comparing the whole list afterwards checks their
    // order and also that each was logged once.
    for (const auto& record : H().Log().Records())
        if (record.message.find("disabling button") != std::string::npos) ends.push_back(record.message);
    EXPECT_EQ(ends, (std::vector<std::string>{"ButtonAdView Delayed callback called! disabling button...",
                                              "ButtonAdView Completed! disabling button..."}));
    EXPECT_TRUE(Logged("Waiting cooldown, currentCooldown:30 seconds"));
    // The button hid about 0.2 seconds ago, so this reaches about 29.2 seconds of the cooldown and
    // the next step about 30.7.
    H().StepSeconds(29.0);
    EXPECT_FALSE(Shown());
    H().StepSeconds(1.5);
    EXPECT_TRUE(Shown());
}

// Frames as long as the game may run them (a window caps one at 0.1 s; a headless run takes any fixed length):
// the time left shown is a whole number of seconds from 7 down to 0, never below.
struct FrameCase {
    const char* name;
    // Length of each simulated frame, which the test passes to Step.
    float seconds;
};

class ButtonAdViewFrameTest : public ButtonAdViewTest, public ::testing::WithParamInterface<FrameCase> {};

// Collects each different text from the appearance up to and including the frame that hides the
// button, then checks them all.
TEST_P(ButtonAdViewFrameTest, TheTimeLeftNeverShowsBelowZero) {
    Play();
    const float frame = GetParam().seconds;
    while (!Shown()) H().Step(1, frame);
    std::vector<std::string> shown;
    while (Shown()) {
        // The text is read after the step, so the frame that ends the countdown is covered as
        // well; that is where a long frame overshoots.
        H().Step(1, frame);
        if (shown.empty() || TimeLeft() != shown.back()) shown.push_back(TimeLeft());
    }
    ASSERT_FALSE(shown.empty());
    for (const std::string& text : shown) {
        const int seconds = std::stoi(text);
        // stoi stops at the letter and reads "-0s" as 0, so the range check alone would let it
        // through. Comparing with the rebuilt text rejects it.
        EXPECT_TRUE(seconds >= 0 && seconds <= 7 && text == fmt::format("{0}s", seconds)) << text;
    }
}

// The two long frames do not divide seven evenly: five of 1.5 seconds pass the end by 0.5, four of
// 2 seconds by 1. Without a lower limit the time left would go negative.
INSTANTIATE_TEST_SUITE_P(FrameLengths, ButtonAdViewFrameTest,
                         ::testing::Values(FrameCase{"Sixtieth", 1.0f / 60.0f}, FrameCase{"Tenth", 0.1f},
                                           FrameCase{"OneAndAHalfSeconds", 1.5f}, FrameCase{"TwoSeconds", 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ticket pays for an offer but does not bring one up: the try depends on a loaded video even
// with three tickets in hand.
TEST_F(ButtonAdViewTest, WithoutALoadedVideoTheOfferDoesNotAppearEvenWithATicket) {
    engine::AdUnitScript noFill;
    noFill.load = engine::AdLoadOutcome::Fails;
    // Scripted before Play, so the loads made once the scene starts already fail.
    Service().ScriptAdUnit("Rewarded_Android", noFill);
    Play();
    Player().AddCurrentAdTickets(3);
    H().StepSeconds(31.0);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Logged("Trying to show button, Rewarded video available?: False "));
    // With nothing shown, the wait for the button to go inactive ends at once and the ordinary
    // cooldown follows, so the cycle keeps running.
    EXPECT_TRUE(Logged("Waiting for button to be inactive, currently active? False"));
    EXPECT_TRUE(Logged("Waiting cooldown, currentCooldown:30 seconds"));
}

// The checks right after the press run no frame in between, so spending the ticket, crediting the
// money, starting the fly-in and hiding the button all happen within the click.
TEST_F(ButtonAdViewTest, ATicketPaysAtOnceHidesTheButtonAndTheFlyInShowsTheMoneyCreditedWithIt) {
    Play();
    Player().AddCurrentAdTickets(1);
    H().StepSeconds(30.5);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(TicketMarker());
    const int32_t money = Player().CurrentMoney().Value();

    Press();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Player().CurrentAdTickets().Value(), 0);
    EXPECT_FALSE(TicketMarker());
    EXPECT_TRUE(Requests(AdRequest::Show).empty());
    // A press ends the appearance early: the completion step runs, but the timer's own end
    // callback does not.
    EXPECT_FALSE(Logged("Delayed callback called! disabling button..."));
    EXPECT_TRUE(Logged("Completed! disabling button..."));
    EXPECT_EQ(flyIns.calls, (std::vector<ScriptedFlyIns::Call>{{CurrencyType::Money, 4}}));
    EXPECT_EQ(Player().CurrentMoney().Value(), money + 4);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), 4);
    // The money was credited at the press; the end of the fly-in clears the amount in flight and
    // must not add it a second time.
    flyIns.CompleteNext();
    H().Step();
    EXPECT_EQ(Player().CurrentMoney().Value(), money + 4);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), 0);

    // From now on the shorter cooldown after a reward.
    EXPECT_TRUE(Logged("Waiting cooldown, currentCooldown:20 seconds"));
    // 19.5 and then 1.0 seconds bracket the 20 seconds set in Play; with the ordinary 30 the
    // button would still be hidden at the second check.
    H().StepSeconds(19.5);
    EXPECT_FALSE(Shown());
    H().StepSeconds(1.0);
    EXPECT_TRUE(Shown());
}

struct PressCase {
    const char* name;
    engine::AdShowOutcome outcome;
    // Also decides the button's state: a credited press hides it, any other leaves it up.
    bool credited;
};

class ButtonAdViewPressTest : public ButtonAdViewTest, public ::testing::WithParamInterface<PressCase> {};

// Loading succeeds in every case, so the offer appears and just the outcome of showing differs.
TEST_P(ButtonAdViewPressTest, OnlyAWatchedVideoCreditsAndARefusedOneLeavesTheButtonUp) {
    engine::AdUnitScript script;
    script.show = GetParam().outcome;
    Service().ScriptAdUnit("Rewarded_Android", script);
    Play();
    H().StepSeconds(30.5);
    ASSERT_TRUE(Shown());
    const int32_t money = Player().CurrentMoney().Value();
    Press();
    H().Step(3);
    // A fly-in starts only in the credited case, so there may be none to complete.
    if (flyIns.Pending() > 0) flyIns.CompleteNext();
    H().Step();
    EXPECT_EQ(Player().CurrentMoney().Value(), money + (GetParam().credited ? 4 : 0));
    // Barely a second of the seven has passed, so a hidden button here is due to the press and not
    // to the timer.
    EXPECT_EQ(Shown(), !GetParam().credited);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ButtonAdViewPressTest,
                         ::testing::Values(PressCase{"Watched", engine::AdShowOutcome::Completed, true},
                                           PressCase{"Skipped", engine::AdShowOutcome::Skipped, false},
                                           PressCase{"ShowFails", engine::AdShowOutcome::Fails, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Putting the servant on offer would raise a freshly computed reward to 30, yet the press must pay
// the 4 that the button displays.
TEST_F(ButtonAdViewTest, TheOfferedRewardStaysWhileTheButtonIsUp) {
    Play();
    H().StepSeconds(30.5);
    ASSERT_EQ(Amount(), "+4");
    auto& fruit = *GameStateViewModel::MarketsViewModels().At(MarketType::FruitOasis);
    fruit.UnlockableObjectsViewModels().At(MarketIdentity::SERVANT_1)->MakeUnlockable();
    Player().AddCurrentAdTickets(1);
    Press();
    flyIns.CompleteNext();
    EXPECT_EQ(flyIns.calls.back().amount, 4);
    EXPECT_EQ(Amount(), "+4");
}

// The eight seconds outlast what is left of the appearance, so its timer would have fired in that
// time. Neither end step may run, since both act on a button that is gone.
TEST_F(ButtonAdViewTest, DestroyedDuringAnAppearanceTheTimerEndsWithoutItsEndSteps) {
    Play();
    H().StepSeconds(31.0);
    ASSERT_TRUE(Shown());
    engine::Object::Destroy(View()->gameObject());
    H().StepSeconds(8.0);
    EXPECT_FALSE(Logged("Delayed callback called! disabling button..."));
    EXPECT_FALSE(Logged("Completed! disabling button..."));
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

// The video answers two seconds after the press, when the scene that asked for it has been
// replaced. The skipped outcome must still clear the playing state, without credit or error.
TEST_F(ButtonAdViewTest, LeftBeforeItsAdIsAnsweredTheButtonCreditsNothing) {
    engine::AdUnitScript refused;
    refused.show = engine::AdShowOutcome::Skipped;
    refused.showDelay = engine::CallbackDelay::Seconds(2.0f);
    Service().ScriptAdUnit("Rewarded_Android", refused);
    Play();
    H().StepSeconds(30.5);
    const int32_t money = Player().CurrentMoney().Value();
    Press();
    H().Step();
    H().LoadScene(Scene);  // travelling while the video plays, which is then skipped
    H().StepSeconds(3.0);
    EXPECT_FALSE(RewardVideoManager::IsPlaying());
    EXPECT_TRUE(flyIns.calls.empty());
    EXPECT_EQ(Player().CurrentMoney().Value(), money);
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

// Once the ticket is spent or the video watched the money is due, whatever happens to the scene or the game.
enum class Leaving { TravelDuringTheVideo, TravelDuringTheFlyIn, GameEndsDuringTheFlyIn };

struct PaidCase {
    const char* name;
    // Pays with a ticket instead of a video. No ad is shown then, so this is not combined with
    // TravelDuringTheVideo.
    bool ticket;
    Leaving leaving;
};

class ButtonAdViewPaidTest : public ButtonAdViewTest, public ::testing::WithParamInterface<PaidCase> {};

// Leaves at the chosen moment, lets whatever was pending finish, and then compares both the
// balance and the save with exactly one payment of 4.
TEST_P(ButtonAdViewPaidTest, TheMoneyPaidForReachesTheSaveOnce) {
    const PaidCase& c = GetParam();
    engine::AdUnitScript slow;
    // Two seconds leave time to travel while the video is still open. The ticket cases are not
    // affected, as they show no video.
    slow.showDelay = engine::CallbackDelay::Seconds(2.0f);
    Service().ScriptAdUnit("Rewarded_Android", slow);
    Play();
    if (c.ticket) Player().AddCurrentAdTickets(1);
    H().StepSeconds(30.5);
    ASSERT_TRUE(Shown());
    SavedGameOnQuit saved;
    const int32_t money = Player().CurrentMoney().Value();

    Press();
    if (c.leaving == Leaving::TravelDuringTheVideo) {
        H().Step();
        H().LoadScene(Scene);
        // Longer than the video's two seconds, so it completes after its button is gone; the money
        // must still arrive.
        H().StepSeconds(3.0);
        EXPECT_TRUE(flyIns.calls.empty()) << "nothing left to show it";
    } else {
        // A video starts the fly-in once it is answered after two seconds, a ticket starts it at
        // the press.
        if (!c.ticket) H().StepSeconds(2.5);
        ASSERT_EQ(flyIns.Pending(), 1u);
        if (c.leaving == Leaving::TravelDuringTheFlyIn) {
            H().LoadScene(Scene);
        } else {
            const auto onQuit = saved.AsTheGameEnds();
            // The save must hold the money and the spent ticket while the fly-in is still under
            // way.
            EXPECT_EQ(onQuit->Player->CurrentMoney, money + 4);
            EXPECT_EQ(onQuit->Player->CurrentAdTickets, 0);
        }
        // The fly-in ends after the scene change or the quit save; this late end must not credit
        // again.
        flyIns.CompleteNext();
        H().Step(2);
    }
    EXPECT_EQ(Player().CurrentMoney().Value(), money + 4);
    EXPECT_EQ(saved.AsTheGameEnds()->Player->CurrentMoney, money + 4);
    EXPECT_EQ(CurrenciesParticleController::AmountInFlight(CurrencyType::Money), 0);
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ButtonAdViewPaidTest,
    ::testing::Values(PaidCase{"VideoThenTravelDuringIt", false, Leaving::TravelDuringTheVideo},
                      PaidCase{"VideoThenTravelDuringTheFlyIn", false, Leaving::TravelDuringTheFlyIn},
                      PaidCase{"VideoThenTheGameEndsDuringTheFlyIn", false, Leaving::GameEndsDuringTheFlyIn},
                      PaidCase{"TicketThenTravelDuringTheFlyIn", true, Leaving::TravelDuringTheFlyIn},
                      PaidCase{"TicketThenTheGameEndsDuringTheFlyIn", true, Leaving::GameEndsDuringTheFlyIn}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
