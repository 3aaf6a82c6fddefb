// The four buff offer buttons of the market scenes' interface: shown while their buff is, taken with a ticket or
// a rewarded video, counted down on the slider, and carried over a scene load.
#include "game/UI/MarketUITestSetup.h"

#include "game/Buffs/BuffAdButtonView.h"
#include "game/Monetization/RewardVideoManager.h"
#include "game/GameState/ScriptedServices.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

#include <functional>
#include <string>

namespace game {
namespace {

// The tests press the offer buttons of the interface and read back which child object shows,
// Offered or Running, and whether the button can be pressed. A buff of the shared game state is
// shown, a press sends a request to the ads callback, the scripted answer decides it, and in the
// video tests a frame is stepped before the result is checked. The buffs live in the game state
// and not in the scene, so a test may keep a Buff reference across a scene load. The callbacks of
// the ad managers are static and have to be cleared again when a test has set its own.
constexpr const char* DoubleMoney = "MarketUI/BuffButtons/BuffDoubleMoneyButton";

class BuffAdButtonViewTest : public MarketUITestSetup {
protected:
    BuffAdButtonViewTest() {
        // Done in the constructor so that the interface or scene a test builds later starts from a
        // save with the steps finished.
        FinishEveryStepInSave();
        // The query is kept statically and captures this fixture, so the destructor has to clear
        // it; otherwise the next caller would read a member of a destroyed object.
        RewardVideoManager::SetPlayingQuery([this] { return videoPlaying; });
    }
    ~BuffAdButtonViewTest() override { RewardVideoManager::SetPlayingQuery(nullptr); }

    static BuffsViewModel& Buffs() { return GameStateViewModel::BuffsViewModel(); }
    static GameStatePlayerViewModel& Player() { return GameStateViewModel::GameStatePlayerViewModel(); }

    static std::string Part(const std::string& button, const char* part) { return button + "/" + part; }
    // Visibility and interactability have to agree: a button showing both parts, or neither,
    // counts as neither offered nor running.
    bool Offered(const std::string& button) const {
        return Visible(button) && Visible(Part(button, "Offered")) && !Shown(Part(button, "Running")) &&
               ButtonAt(button)->IsInteractable();
    }
    bool Running(const std::string& button) const {
        return Visible(button) && Visible(Part(button, "Running")) && !Shown(Part(button, "Offered")) &&
               !ButtonAt(button)->IsInteractable();
    }
    engine::Slider* TimeLeft(const std::string& button) const {
        return Find(Part(button, "Running/TimeLeft"))->GetComponent<engine::Slider>();
    }
    // Double money offered in a shipped market scene, and its button pressed.
    Buff& PressDoubleMoneyInAMarket() {
        // The scene needs one frame before the markets screen is closed, and only then is the
        // offer shown and pressed. No answer is given here, so the caller gets the buff with its
        // request still waiting.
        h.LoadScene("FruitOasis");
        h.Step();
        CloseMarketsScreen(h);
        Buff& buff = Buffs().DoubleMoneyBuff();
        buff.Show();
        Press(DoubleMoney);
        return buff;
    }

    // Read through the playing query on demand, so a test stops and resumes the countdown just by
    // changing it between steps.
    bool videoPlaying = false;
};

// The buffs of the game state built for the running test.
BuffsViewModel& BuffsNow() { return GameStateViewModel::BuffsViewModel(); }

// The cases are created before a test has built its game state, so a case holds a function that
// looks the buff up when called, not a reference to it.
struct ButtonCase {
    const char* button;
    std::function<Buff&()> buff;
};

class EveryBuffButtonTest : public BuffAdButtonViewTest, public ::testing::WithParamInterface<ButtonCase> {};

// Nothing has been shown when the interface is built, so the button must start hidden; showing and
// hiding the buff then has to move the button without a frame in between.
TEST_P(EveryBuffButtonTest, ItIsShownWhileItsBuffIsOfferedOrRunsAndReportsItsKindWhenTaken) {
    const ButtonCase& c = GetParam();
    const std::string button = std::string("MarketUI/BuffButtons/") + c.button;
    ScriptedAds ads;
    AnalyticsRecorder analytics;
    BuildMarketUI();
    Buff& buff = c.buff();
    EXPECT_FALSE(Shown(button));

    buff.Show();
    EXPECT_TRUE(Offered(button));
    buff.Hide();
    EXPECT_FALSE(Shown(button));

    buff.Show();
    Press(button);
    ads.AnswerNext(true);
    h.Step();
    EXPECT_TRUE(buff.IsActive());
    EXPECT_FLOAT_EQ(buff.TimeRemaining(), 180.0f);  // granted after this frame's countdown
    EXPECT_TRUE(Running(button));
    // The whole list is compared, so showing and hiding the offer beforehand must not have
    // reported anything, and taking it must report exactly once.
    EXPECT_EQ(analytics.events,
              std::vector<AnalyticsRecorder::Event>({{"buff_activate", "buff=" + buff.Name()}}));
}

// The button names double as test names, which may not contain a slash; the test itself puts the
// path in front.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryBuffButtonTest,
    ::testing::Values(ButtonCase{"BuffDoubleMoneyButton", []() -> Buff& { return BuffsNow().DoubleMoneyBuff(); }},
                      ButtonCase{"BuffExtraCustomersButton", []() -> Buff& { return BuffsNow().ExtraCustomersBuff(); }},
                      ButtonCase{"BuffPlayerSpeedButton", []() -> Buff& { return BuffsNow().PlayerSpeedBuff(); }},
                      ButtonCase{"BuffAssistantsSpeedButton",
                                 []() -> Buff& { return BuffsNow().AssistantsSpeedBuff(); }}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.button); });

TEST_F(BuffAdButtonViewTest, WithATicketThePressSpendsItAndTheBuffRunsAtOnce) {
    Saved().Player->CurrentAdTickets = 1;
    // What the rewarded manager does with a ticket: spends it and grants the reward without a video.
    AdsManager::SetRewardedAdRequest([] {
        // The returned task is already complete, so the buff is expected to run right after the
        // press, without a frame stepped in between.
        Player().SubstractCurrentAdTickets(1);
        engine::TaskCompletionSource<bool> granted;
        granted.SetResult(true);
        return granted.GetTask();
    });
    BuildMarketUI();
    Buffs().DoubleMoneyBuff().Show();
    EXPECT_TRUE(Shown(Part(DoubleMoney, "Offered/TicketMark")));

    Press(DoubleMoney);
    // Put back at once, as the static callback would otherwise stay in place for later tests.
    AdsManager::SetRewardedAdRequest(nullptr);
    EXPECT_EQ(Player().CurrentAdTickets().Value(), 0);
    EXPECT_FALSE(Shown(Part(DoubleMoney, "Offered/TicketMark")));
    EXPECT_TRUE(Buffs().DoubleMoneyBuff().IsActive());
    EXPECT_TRUE(Running(DoubleMoney));

    // The Offered part is hidden while the buff runs, so the next check reads the mark's own
    // state: it follows the ticket count even then.
    Player().AddCurrentAdTickets(2);
    EXPECT_TRUE(Shown(Part(DoubleMoney, "Offered/TicketMark")));
}

TEST_F(BuffAdButtonViewTest, AWatchedVideoRunsTheBuffOnTheSliderWhichStandsStillDuringVideosUntilItEnds) {
    ScriptedAds ads;
    BuildMarketUI();
    Buff& buff = Buffs().PlayerSpeedBuff();
    const std::string button = "MarketUI/BuffButtons/BuffPlayerSpeedButton";
    buff.Show();

    Press(button);
    ASSERT_EQ(ads.Pending(), 1u);
    EXPECT_FALSE(ButtonAt(button)->IsInteractable());  // while its request waits
    // The second press falls while the first request is unanswered; the count staying at 1 shows
    // that it was ignored.
    Press(button);
    EXPECT_EQ(ads.requests, 1);
    ads.AnswerNext(true);
    h.Step();
    EXPECT_TRUE(Running(button));
    EXPECT_FLOAT_EQ(TimeLeft(button)->MinValue(), 0.0f);
    EXPECT_FLOAT_EQ(TimeLeft(button)->MaxValue(), 180.0f);
    EXPECT_NEAR(TimeLeft(button)->Value(), 180.0f, 0.001f);  // the value before the frame's tick

    h.StepSeconds(10.0);
    EXPECT_NEAR(TimeLeft(button)->Value(), 170.0f, 0.05f);
    videoPlaying = true;
    // Five seconds pass with the video playing and must not be taken off the roughly 170 left.
    const float paused = buff.TimeRemaining();
    h.StepSeconds(5.0);
    EXPECT_FLOAT_EQ(buff.TimeRemaining(), paused);
    videoPlaying = false;

    // The counted time is 10 + 169 = 179 of 180 seconds, so the buff still runs, and 1.1 more ends
    // it. Had the five video seconds counted, it would have ended before this check.
    h.StepSeconds(169.0);
    EXPECT_TRUE(buff.IsActive());
    h.StepSeconds(1.1);
    EXPECT_FALSE(buff.IsActive());
    EXPECT_FALSE(buff.IsShown.Value());
    EXPECT_FALSE(Shown(button));

    buff.Show();  // offered again later: as an offer, ready to press
    EXPECT_TRUE(Offered(button));
}

TEST_F(BuffAdButtonViewTest, ARefusedAdLeavesTheOfferAsItWasForAnotherPress) {
    ScriptedAds ads;
    AnalyticsRecorder analytics;
    BuildMarketUI();
    Buffs().ExtraCustomersBuff().Show();
    const std::string button = "MarketUI/BuffButtons/BuffExtraCustomersButton";

    Press(button);
    ads.AnswerNext(false);
    h.Step();
    EXPECT_FALSE(Buffs().ExtraCustomersBuff().IsActive());
    EXPECT_TRUE(Offered(button));
    EXPECT_TRUE(analytics.events.empty());

    // A second request can only go out if the refusal also ended the waiting state of the button.
    Press(button);
    EXPECT_EQ(ads.requests, 2);
}

// The offer loop withdraws untaken offers every 20 seconds, also while a video for one of them plays.
TEST_F(BuffAdButtonViewTest, AnOfferWithdrawnDuringItsVideoComesBackRunningWhenTheVideoIsGranted) {
    ScriptedAds ads;
    BuildMarketUI();
    Buff& buff = Buffs().AssistantsSpeedBuff();
    const std::string button = "MarketUI/BuffButtons/BuffAssistantsSpeedButton";
    buff.Show();
    Press(button);
    // The buff is not active until its video is granted, so it is withdrawn like an untaken offer,
    // while the request itself stays pending.
    Buffs().HideNonActiveBuffs();
    EXPECT_FALSE(Shown(button));

    ads.AnswerNext(true);
    h.Step();
    // The grant has to show the buff again as well as start it, or it would count down with no
    // button on screen.
    EXPECT_TRUE(buff.IsShown.Value());
    EXPECT_TRUE(Running(button));
    h.StepSeconds(2.0);
    EXPECT_NEAR(buff.TimeRemaining(), 178.0f, 0.05f);
}

TEST_F(BuffAdButtonViewTest, ARunningBuffGoesOnCountingInTheNextSceneWithItsButtonShownRunning) {
    ScriptedAds ads;
    Buff& buff = PressDoubleMoneyInAMarket();
    ads.AnswerNext(true);
    h.StepSeconds(10.0);
    // About 170 seconds are left here. The buff must carry that over the load, while the new
    // scene's button and slider have to pick it up from the game state.
    const float left = buff.TimeRemaining();

    h.LoadScene("FruitOasis");
    EXPECT_FLOAT_EQ(buff.TimeRemaining(), left);  // nothing counts while no market scene runs
    h.Step();
    EXPECT_TRUE(Running(DoubleMoney));
    EXPECT_FLOAT_EQ(TimeLeft(DoubleMoney)->MaxValue(), 180.0f);  // the scene's own range
    // The single frame stepped before this is also counted; the tolerance of 0.05 leaves room for
    // it.
    h.StepSeconds(5.0);
    EXPECT_NEAR(buff.TimeRemaining(), left - 5.0f, 0.05f);
    EXPECT_NEAR(TimeLeft(DoubleMoney)->Value(), left - 5.0f, 0.05f);
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(BuffAdButtonViewTest, AVideoWatchedWhileTheMarketWasLeftStillRunsItsBuffInTheNextScene) {
    ScriptedAds ads;
    AnalyticsRecorder analytics;
    Buff& buff = PressDoubleMoneyInAMarket();
    h.LoadScene("FruitOasis");  // travelling while the video plays
    // The button that sent the request belonged to the scene just left, so the answer has to reach
    // the buff without it, and without an error in the log.
    ads.AnswerNext(true);
    h.Step();
    EXPECT_TRUE(buff.IsActive());
    EXPECT_TRUE(Running(DoubleMoney));
    EXPECT_EQ(analytics.events, std::vector<AnalyticsRecorder::Event>({{"buff_activate", "buff=" + buff.Name()}}));
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
