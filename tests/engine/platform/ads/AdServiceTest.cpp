/*
 * Checks the scripted ad service through its requests and the callbacks they produce. A test
 * scripts the outcomes, makes requests and runs engine frames; the service holds each answer back
 * until a frame runs, and the recorder writes it down with that frame's number in front. The
 * expected numbers therefore follow from how many frames the helpers have used: Initialized takes
 * frame 1 and each Loaded takes one more. Scripts are set before the requests they shape, and the
 * banner tests use the same steps with callbacks in place of listeners.
 */
#include "engine/platform/ads/AdService.h"

#include "AdListenerRecorder.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::AdListenerRecorder;

constexpr float kFrame = 1.0f / 60.0f;
const std::string kRewarded = "Rewarded_Android";

class AdServiceTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // Initialised, with the answer already delivered and forgotten.
    void Initialized() {
        // Uses up frame 1, so a request made right after this helper is answered on frame 2 unless
        // its script adds a delay.
        ads.Initialize("game", true, &recorder);
        Frames(1);
        recorder.Lines.clear();
    }
    // Uses up one frame and drops the answer. It does not check that the load succeeded, so a
    // script that fails loads would go unnoticed here.
    void Loaded(const std::string& adUnitId) {
        ads.Load(adUnitId, &recorder);
        Frames(1);
        recorder.Lines.clear();
    }

    Engine engine;
    // Bound from engine, which must stay declared above it.
    AdService& ads = engine.System<AdService>();
    AdListenerRecorder recorder;
};

TEST_F(AdServiceTest, AnswersComeOnTheNextFrameNeverInsideTheRequest) {
    ads.Initialize("game", true, &recorder);
    EXPECT_THAT(recorder.Lines, IsEmpty());
    EXPECT_FALSE(ads.IsInitialized());
    Frames(1);
    EXPECT_THAT(recorder.Lines, ElementsAre("1: InitializationComplete"));
    EXPECT_TRUE(ads.IsInitialized());

    ads.Load(kRewarded, &recorder);
    // Both requests wait for frame 2 and are answered there in the order they were made.
    ads.Show("missing", &recorder);  // refusals are answered later too
    EXPECT_THAT(recorder.Lines, ElementsAre("1: InitializationComplete"));
    Frames(1);
    EXPECT_THAT(recorder.Lines, ElementsAre("1: InitializationComplete", "2: Loaded Rewarded_Android",
                                            "2: ShowFailure missing NOT_READY Ad unit missing is not loaded"));
}

// A listener that asks again from inside a callback: the answer waits for the following frame.
class ChainingListener : public AdListenerRecorder {
public:
    explicit ChainingListener(AdService& ads) : _ads(ads) {}
    void OnAdLoaded(const std::string& adUnitId) override {
        // The base class writes the "Loaded" line, which has to come before the new request.
        AdListenerRecorder::OnAdLoaded(adUnitId);
        _ads.Show(adUnitId, this);
        // Written after Show returns. If Show answered on the spot, ShowStart would stand before
        // this line in the record.
        Record("Show requested");
    }

private:
    AdService& _ads;
};

TEST_F(AdServiceTest, RequestsMadeInsideACallbackAreAnsweredOnALaterFrame) {
    Initialized();
    ChainingListener chaining(ads);
    ads.Load(kRewarded, &chaining);
    // Frame 2 delivers the load, frame 3 both the start and the end of the show, and frame 4 shows
    // that nothing more follows.
    Frames(3);
    EXPECT_THAT(chaining.Lines, ElementsAre("2: Loaded Rewarded_Android", "2: Show requested",
                                            "3: ShowStart Rewarded_Android",
                                            "3: ShowComplete Rewarded_Android COMPLETED"));
}

struct ShowCase {
    const char* name;
    AdShowOutcome outcome;
    std::vector<std::string> expected;
    // What IsShowing answers once the test's frames have run; only a show that never ends leaves
    // it true.
    bool stillShowing;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

// AdServiceTest is already a gtest Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class AdShowOutcomeTest : public AdServiceTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdShowOutcomeTest, EachScriptedOutcomeGivesExactlyItsCallbacks) {
    const ShowCase& c = GetParam();
    AdUnitScript script;
    script.show = c.outcome;
    // Only the Fails row reports this error and message; the other rows prove that they stay out
    // of the remaining outcomes.
    script.showError = AdShowError::NoConnection;
    script.showMessage = "offline";
    ads.ScriptAdUnit(kRewarded, script);
    Initialized();
    Loaded(kRewarded);

    ads.Show(kRewarded, &recorder);
    // The answers are due on frame 3, after initialisation and load. Running 120 frames, or 2
    // seconds, also catches a late or repeated callback and gives the NeverAnswers row time to
    // prove its silence.
    Frames(120);
    EXPECT_EQ(recorder.Lines, c.expected);
    EXPECT_EQ(ads.IsShowing(), c.stillShowing);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdShowOutcomeTest,
    ::testing::Values(
        ShowCase{"Watched", AdShowOutcome::Completed,
                 {"3: ShowStart Rewarded_Android", "3: ShowComplete Rewarded_Android COMPLETED"}, false},
        ShowCase{"Skipped", AdShowOutcome::Skipped,
                 {"3: ShowStart Rewarded_Android", "3: ShowComplete Rewarded_Android SKIPPED"}, false},
        ShowCase{"NoOutcome", AdShowOutcome::NoOutcome,
                 {"3: ShowStart Rewarded_Android", "3: ShowComplete Rewarded_Android UNKNOWN"}, false},
        ShowCase{"ShowFailure", AdShowOutcome::Fails, {"3: ShowFailure Rewarded_Android NO_CONNECTION offline"},
                 false},
        ShowCase{"NeverAnswers", AdShowOutcome::NeverAnswers, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, AShowTakesTheLoadAndAFailedShowKeepsIt) {
    AdUnitScript failing;
    failing.show = AdShowOutcome::Fails;
    ads.ScriptAdUnit("Interstitial_Android", failing);
    Initialized();
    Loaded(kRewarded);
    Loaded("Interstitial_Android");

    ads.Show(kRewarded, &recorder);
    ads.Show("Interstitial_Android", &recorder);
    // The load is used up by the request itself, before a frame has delivered ShowStart.
    EXPECT_FALSE(ads.IsLoaded(kRewarded));
    EXPECT_TRUE(ads.IsLoaded("Interstitial_Android"));
    Frames(1);
    // Frames 1 to 3 went to initialisation and two loads and frame 4 to the first shows, so this
    // second show is answered on frame 5. It is refused because the earlier show used up the load.
    ads.Show(kRewarded, &recorder);
    Frames(1);
    EXPECT_EQ(recorder.Lines.back(), "5: ShowFailure Rewarded_Android NOT_READY Ad unit Rewarded_Android is not loaded");
}

TEST_F(AdServiceTest, ANeverAnsweringShowRefusesTheNextOne) {
    AdUnitScript hanging;
    // Only the show hangs; loads still answer under this script, so both Loaded calls below work.
    hanging.show = AdShowOutcome::NeverAnswers;
    ads.ScriptDefault(hanging);
    Initialized();
    Loaded(kRewarded);
    Loaded("Interstitial_Android");

    ads.Show(kRewarded, &recorder);
    ads.Show("Interstitial_Android", &recorder);
    // Ten seconds pass without freeing the service. The refusal itself comes on frame 4, after one
    // frame for initialisation and two for the loads.
    Frames(600);
    EXPECT_THAT(recorder.Lines,
                ElementsAre("4: ShowFailure Interstitial_Android ALREADY_SHOWING An ad is already showing"));
    // A refused show does not use up the load.
    EXPECT_TRUE(ads.IsLoaded("Interstitial_Android"));
}

struct LoadCase {
    const char* name;
    AdLoadOutcome outcome;
    std::vector<std::string> expected;
    bool loaded;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class AdLoadOutcomeTest : public AdServiceTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoadOutcomeTest, EachScriptedOutcomeGivesExactlyItsCallbacks) {
    const LoadCase& c = GetParam();
    AdUnitScript script;
    script.load = c.outcome;
    // Read only by the Fails row, as its expected line shows.
    script.loadError = AdLoadError::Timeout;
    script.loadMessage = "too slow";
    ads.ScriptDefault(script);
    Initialized();

    ads.Load(kRewarded, &recorder);
    // The answer is due on frame 2; the remaining frames would reveal a second callback or a late
    // one from NeverAnswers.
    Frames(120);
    EXPECT_EQ(recorder.Lines, c.expected);
    EXPECT_EQ(ads.IsLoaded(kRewarded), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdLoadOutcomeTest,
    ::testing::Values(LoadCase{"Loaded", AdLoadOutcome::Loaded, {"2: Loaded Rewarded_Android"}, true},
                      LoadCase{"Fails", AdLoadOutcome::Fails,
                               {"2: FailedToLoad Rewarded_Android TIMEOUT too slow"}, false},
                      LoadCase{"NeverAnswers", AdLoadOutcome::NeverAnswers, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct InitializationCase {
    const char* name;
    AdInitializationOutcome outcome;
    bool supported;
    std::string gameId;
    // Lines start with frame 1, because this suite calls Initialize itself instead of using
    // Initialized.
    std::vector<std::string> expected;
    bool initialized;
};

void PrintTo(const InitializationCase& c, std::ostream* os) { *os << c.name; }

class AdInitializationTest : public AdServiceTest, public ::testing::WithParamInterface<InitializationCase> {};

TEST_P(AdInitializationTest, EachScriptedOutcomeGivesExactlyItsCallbacks) {
    const InitializationCase& c = GetParam();
    ads.SetSupported(c.supported);
    // The error and message belong to the Fails row. The Unsupported and EmptyGameId rows script a
    // success and still fail with errors of their own, so the service's checks come before the
    // script.
    ads.ScriptInitialization({c.outcome, AdInitializationError::AdBlockerDetected, "blocked", {}});

    ads.Initialize(c.gameId, false, &recorder);
    Frames(120);
    EXPECT_EQ(recorder.Lines, c.expected);
    EXPECT_EQ(ads.IsInitialized(), c.initialized);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdInitializationTest,
    ::testing::Values(
        InitializationCase{"Succeeds", AdInitializationOutcome::Succeeds, true, "game", {"1: InitializationComplete"},
                           true},
        InitializationCase{"Fails", AdInitializationOutcome::Fails, true, "game",
                           {"1: InitializationFailed AD_BLOCKER_DETECTED blocked"}, false},
        InitializationCase{"NeverAnswers", AdInitializationOutcome::NeverAnswers, true, "game", {}, false},
        InitializationCase{"Unsupported", AdInitializationOutcome::Succeeds, false, "game",
                           {"1: InitializationFailed INTERNAL_ERROR Ads are not supported on this device"}, false},
        InitializationCase{"EmptyGameId", AdInitializationOutcome::Succeeds, true, "",
                           {"1: InitializationFailed INVALID_ARGUMENT The game id is empty"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, BeforeInitialisationLoadsAndShowsFail) {
    // Neither request is dropped: both fail on frame 1 in request order, each with the error type
    // of its own kind of request.
    ads.Load(kRewarded, &recorder);
    ads.Show(kRewarded, &recorder);
    Frames(1);
    EXPECT_THAT(recorder.Lines,
                ElementsAre("1: FailedToLoad Rewarded_Android INITIALIZE_FAILED The ad service is not initialized",
                            "1: ShowFailure Rewarded_Android NOT_INITIALIZED The ad service is not initialized"));
}

TEST_F(AdServiceTest, DelaysCountFramesOrUnscaledSeconds) {
    AdUnitScript slowLoad;
    slowLoad.loadDelay = CallbackDelay::Frames(3);
    ads.ScriptAdUnit("frames", slowLoad);
    // The same variable is changed and passed again. The first unit still answers after 3 frames,
    // so its script does not follow later changes to slowLoad.
    slowLoad.loadDelay = CallbackDelay::Seconds(0.5f);
    ads.ScriptAdUnit("seconds", slowLoad);
    Initialized();
    Time::SetTimeScale(0.0f);  // a paused game does not hold ads back

    ads.Load("frames", &recorder);
    ads.Load("seconds", &recorder);
    // The requests follow frame 1, so a delay of 3 frames ends on frame 4. Half a second is 30
    // frames of 1/60 second and ends on frame 31; these 29 frames stop at frame 30, just before
    // it.
    Frames(29);
    EXPECT_THAT(recorder.Lines, ElementsAre("4: Loaded frames"));
    Frames(1);
    EXPECT_THAT(recorder.Lines, ElementsAre("4: Loaded frames", "31: Loaded seconds"));
}

TEST_F(AdServiceTest, ScriptedShowEndsAfterItsDelayAndItsStartComesFirst) {
    AdUnitScript longAd;
    longAd.showDelay = CallbackDelay::Seconds(1.0f);
    ads.ScriptDefault(longAd);
    Initialized();
    Loaded(kRewarded);

    ads.Show(kRewarded, &recorder);
    // The show is requested after frame 2 and its delay counts from the request, not from the
    // start on frame 3. One second is 60 frames, so it ends on frame 62; these 59 frames stop at
    // frame 61.
    Frames(59);
    EXPECT_THAT(recorder.Lines, ElementsAre("3: ShowStart Rewarded_Android"));
    EXPECT_TRUE(ads.IsShowing());
    Frames(1);
    EXPECT_EQ(recorder.Lines.back(), "62: ShowComplete Rewarded_Android COMPLETED");
    EXPECT_FALSE(ads.IsShowing());
}

// A manager component that passes its answers on to a recorder outside it.
class ManagerComponent : public Component, public IAdLoadListener {
public:
    void OnAdLoaded(const std::string& adUnitId) override { Sink->OnAdLoaded(adUnitId); }
    void OnAdFailedToLoad(const std::string& adUnitId, AdLoadError error, const std::string& message) override {
        Sink->OnAdFailedToLoad(adUnitId, error, message);
    }
    // Must be set before an answer arrives, since the handlers use it without a null check.
    AdListenerRecorder* Sink = nullptr;
};

TEST_F(AdServiceTest, ADestroyedListenerIsNotCalled) {
    Initialized();
    auto* manager = GameObject::Create("Ads")->AddComponent<ManagerComponent>();
    manager->Sink = &recorder;
    ads.Load(kRewarded, manager);
    // Destruction is deferred, so the listener is still alive when this line returns, with its
    // answer still queued.
    Object::Destroy(manager->gameObject());
    Frames(2);  // the object is freed at the end of the first frame; the answer must not reach it
    EXPECT_THAT(recorder.Lines, IsEmpty());
    // The load itself still counts; only the callback is dropped.
    EXPECT_TRUE(ads.IsLoaded(kRewarded));
}

// A listener whose handler throws: the error is logged and the other answers of the frame still come.
class ThrowingListener : public AdListenerRecorder {
public:
    void OnAdLoaded(const std::string&) override { throw std::runtime_error("manager failed"); }
};

TEST_F(AdServiceTest, AThrowingListenerIsLoggedAndTheNextAnswersStillCome) {
    LogCapture log;
    Initialized();
    ThrowingListener throwing;
    // The throwing listener asks first, so its answer comes before the recorder's in the same
    // frame. An error that escaped would stop the second one from arriving.
    ads.Load("Interstitial_Android", &throwing);
    ads.Load(kRewarded, &recorder);
    Frames(1);
    EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre("manager failed"));
    EXPECT_THAT(recorder.Lines, ElementsAre("2: Loaded Rewarded_Android"));
}

TEST_F(AdServiceTest, TheCallLogRecordsEveryRequestInOrder) {
    Initialized();
    ads.Load(kRewarded, &recorder);
    ads.Show(kRewarded, &recorder);  // refused: not loaded yet
    ads.SetBannerPosition(BannerPosition::TopRight);
    ads.LoadBanner("Main_banner", {});
    ads.ShowBanner("Main_banner", {});
    ads.HideBanner();
    // A request is logged when it is made, not when it is answered: no frame has run since
    // Initialized, and even the refused show is listed. A position is logged by its name, and
    // HideBanner, which takes no unit, with an empty text.
    EXPECT_THAT(ads.Calls(),
                ElementsAre(AdCall{AdRequest::Initialize, "game"}, AdCall{AdRequest::Load, kRewarded},
                            AdCall{AdRequest::Show, kRewarded}, AdCall{AdRequest::SetBannerPosition, "TOP_RIGHT"},
                            AdCall{AdRequest::LoadBanner, "Main_banner"}, AdCall{AdRequest::ShowBanner, "Main_banner"},
                            AdCall{AdRequest::HideBanner, ""}));
    EXPECT_EQ(ads.GameId(), "game");
    EXPECT_TRUE(ads.TestMode());
}

// ---- banner --------------------------------------------------------------------------------------------------

class BannerTest : public AdServiceTest {
protected:
    BannerLoadOptions LoadOptions() {
        return {[this] { recorder.Record("BannerLoaded"); },
                [this](const std::string& message) { recorder.Record("BannerError " + message); }};
    }
    BannerShowOptions ShowOptions() {
        // The order is clicked, hidden, shown. All three take no arguments, so a swapped pair
        // would still compile and only the recorded lines would tell.
        return {[this] { recorder.Record("BannerClicked"); }, [this] { recorder.Record("BannerHidden"); },
                [this] { recorder.Record("BannerShown"); }};
    }
};

TEST_F(BannerTest, LoadsShowsAndHidesAtBottomCentreByDefault) {
    Initialized();
    EXPECT_EQ(ads.GetBannerPosition(), BannerPosition::BottomCenter);
    ads.LoadBanner("Main_banner", LoadOptions());
    Frames(1);
    ads.ShowBanner("Main_banner", ShowOptions());
    // The service counts the banner as shown from the request on, while the overlay displays it
    // from the next frame, together with the BannerShown callback.
    EXPECT_TRUE(ads.IsBannerShown());
    EXPECT_FALSE(ads.Overlay().BannerVisible());
    Frames(1);
    EXPECT_TRUE(ads.Overlay().BannerVisible());
    const RectF strip = ads.Overlay().BannerRect();
    // The strip touches the bottom edge, since y grows upwards, and its middle is half of the 1080
    // wide canvas.
    EXPECT_FLOAT_EQ(strip.y, 0.0f);
    EXPECT_FLOAT_EQ(strip.Center().x, 540.0f);

    ads.HideBanner();
    ads.HideBanner();  // hiding a hidden banner answers nothing
    Frames(2);
    EXPECT_THAT(recorder.Lines, ElementsAre("2: BannerLoaded", "3: BannerShown", "4: BannerHidden"));
    EXPECT_FALSE(ads.IsBannerShown());
    EXPECT_FALSE(ads.Overlay().BannerVisible());
}

TEST_F(BannerTest, ShowThenHideInOneFrameEndsHidden) {
    Initialized();
    ads.LoadBanner("Main_banner", LoadOptions());
    Frames(1);
    ads.ShowBanner("Main_banner", ShowOptions());
    // Both answers fall on frame 3 in request order, so the hide has the last word. In the
    // opposite order the strip would stay on screen.
    ads.HideBanner();
    Frames(1);
    EXPECT_THAT(recorder.Lines, ElementsAre("2: BannerLoaded", "3: BannerShown", "3: BannerHidden"));
    EXPECT_FALSE(ads.Overlay().BannerVisible());
}

TEST_F(BannerTest, FailuresAnswerWithTheirMessage) {
    AdUnitScript noFill;
    noFill.load = AdLoadOutcome::Fails;
    noFill.loadMessage = "No fill";
    ads.ScriptAdUnit("Main_banner", noFill);

    // Its failure is answered on frame 1, inside Initialized, which then clears the recorder. Only
    // the scripted failure of the second load, on frame 2, remains to be checked.
    ads.LoadBanner("Main_banner", LoadOptions());  // not initialised yet
    Initialized();
    ads.LoadBanner("Main_banner", LoadOptions());
    Frames(1);
    EXPECT_THAT(recorder.Lines, ElementsAre("2: BannerError No fill"));
}

TEST_F(BannerTest, FailureBeforeInitialisation) {
    ads.LoadBanner("Main_banner", LoadOptions());
    Frames(1);
    EXPECT_THAT(recorder.Lines, ElementsAre("1: BannerError The ad service is not initialized"));
}

TEST_F(BannerTest, ShowingABannerThatIsNotLoadedShowsNothing) {
    LogCapture log;
    Initialized();
    // Unlike a full-screen show, this refusal reaches no callback; a warning in the log is its
    // only trace.
    ads.ShowBanner("Main_banner", ShowOptions());
    Frames(2);
    EXPECT_THAT(recorder.Lines, IsEmpty());
    EXPECT_FALSE(ads.IsBannerShown());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Banner Main_banner is not loaded; nothing is shown"));
}

TEST_F(BannerTest, APositionSetWhileShownMovesTheStrip) {
    Initialized();
    ads.LoadBanner("Main_banner", LoadOptions());
    Frames(1);
    ads.ShowBanner("Main_banner", ShowOptions());
    Frames(1);
    ads.SetBannerPosition(BannerPosition::TopCenter);
    // Read without running a frame, so the new position applies at once. At the top the strip's
    // upper edge is 1780 + 140 = 1920.
    const RectF strip = ads.Overlay().BannerRect();
    EXPECT_FLOAT_EQ(strip.y + strip.height, 1920.0f);
}

}  // namespace
}  // namespace engine
