// The run's ad managers over the scripted ad service: initialisation, the loads after the tutorial, rewarded
// requests paid by tickets or videos, and the managers' one copy for the whole run.
#include "game/Monetization/AdsTestSetup.h"

#include "engine/core/Object.h"
#include "engine/platform/ads/AdSettings.h"
#include "engine/tasks/Task.h"

namespace game {
namespace {

using engine::AdRequest;

// Drives the ad managers against a scripted ad service that records each request it gets. A test
// usually scripts the service's answers, sets the session number and tutorial state with
// PlaySession, and loads the market, which starts initialisation and the first loads. It then asks
// for an ad, steps the clock past the scripted delay, and checks the task's answer, the recorded
// requests and the log. Scripts for initialisation or loading have to be in place before
// LoadMarket, while scripts for a show may come later.
class AdsManagerTest : public AdsTestSetup {};

TEST_F(AdsManagerTest, TheServiceStartsWithTheBuildsGameIdInTestModeAndTheAdsLoadAfterTheTutorial) {
    PlaySession(1, true);
    LoadMarket();
    EXPECT_EQ(Requests(AdRequest::Initialize), std::vector<std::string>{engine::AdSettings::GameId()});
    EXPECT_TRUE(Service().TestMode());
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Ads initialization complete."));
    // Initialisation has already succeeded here, so it is the running tutorial that holds the
    // loads back. The banner position is set regardless.
    EXPECT_TRUE(Requests(AdRequest::Load).empty());
    EXPECT_EQ(Requests(AdRequest::SetBannerPosition), std::vector<std::string>{"BOTTOM_CENTER"});

    // Ending the tutorial sets off the loads without another scene load; the two frames let the
    // request go out and its callback arrive.
    GameStateViewModel::FinishFTUE();
    H().Step(2);
    // The first session: only the rewarded video.
    EXPECT_EQ(Requests(AdRequest::Load), std::vector<std::string>{"Rewarded_Android"});
    EXPECT_TRUE(Requests(AdRequest::LoadBanner).empty());
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Loading Ad: Rewarded_Android"));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Ad Loaded: Rewarded_Android"));
    EXPECT_TRUE(AdsManager::IsRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, FromTheSecondSessionAfterTheTutorialTheBannerShowsAsSoonAsItLoads) {
    PlaySession(2, false);
    LoadMarket();
    // The comparison covers order as well as content: the interstitial is requested before the
    // rewarded video.
    EXPECT_EQ(Requests(AdRequest::Load), (std::vector<std::string>{"Interstitial_Android", "Rewarded_Android"}));
    EXPECT_EQ(Requests(AdRequest::LoadBanner), std::vector<std::string>{"Main_banner"});
    EXPECT_EQ(Requests(AdRequest::ShowBanner), std::vector<std::string>{"Main_banner"});
    EXPECT_TRUE(Service().IsBannerShown());
    EXPECT_EQ(Service().GetBannerPosition(), engine::BannerPosition::BottomCenter);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Banner loaded"));
    EXPECT_TRUE(InterstitialAdsManager::Instance()->InterstitialLoaded());
}

struct ForcedAdsCase {
    // Becomes the suffix of the generated test's name, so it must be unique in its suite and hold
    // only letters, digits and underscores.
    const char* name;
    int32_t session;
    bool tutorialRunning;
    // The expected verdict once the tutorial is over, not an input. Session 2 with the tutorial
    // running is true because the test ends the tutorial before it checks.
    bool forced;
};

class ForcedAdsRuleTest : public AdsManagerTest, public ::testing::WithParamInterface<ForcedAdsCase> {};

TEST_P(ForcedAdsRuleTest, BannerAndInterstitialLoadOnlyAfterTheTutorialFromTheSecondSession) {
    PlaySession(GetParam().session, GetParam().tutorialRunning);
    LoadMarket();
    // After this block no case has a tutorial running, so the verdicts differ by session number
    // alone: 1 gives false, 2 and 7 give true.
    if (GetParam().tutorialRunning) {
        GameStateViewModel::FinishFTUE();
        H().Step(2);
    }
    const bool forced = GetParam().forced;
    EXPECT_EQ(!Requests(AdRequest::LoadBanner).empty(), forced);
    EXPECT_EQ(Service().IsBannerShown(), forced);
    EXPECT_EQ(InterstitialAdsManager::Instance()->InterstitialLoaded(), forced);
    // Asking for an interstitial asks for a load, which the rule refuses as well.
    engine::Task<bool> shown = AdsManager::ShowInterstitialAsync();
    H().Step(2);
    // An assertion that ends the test, because the next line reads a result that exists only once
    // the task has completed.
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), forced);
    EXPECT_EQ(Requests(AdRequest::Show).size(), forced ? 1u : 0u);
    // Two when allowed: the load at the start and the one that replaces the ad just shown. When
    // refused, neither the start nor the request above reaches the service.
    EXPECT_EQ(std::ranges::count(Requests(AdRequest::Load), "Interstitial_Android"), forced ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ForcedAdsRuleTest,
                         ::testing::Values(ForcedAdsCase{"FirstSession", 1, false, false},
                                           ForcedAdsCase{"FirstSessionTutorialEnds", 1, true, false},
                                           ForcedAdsCase{"SecondSessionTutorialEnds", 2, true, true},
                                           ForcedAdsCase{"LaterSession", 7, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The interstitial and the banner are both loaded while the rule allows them, so a refusal
// afterwards can only come from checking the rule again at the show.
TEST_F(AdsManagerTest, TheRuleIsReadAgainAtEachShow) {
    PlaySession(2, false);
    LoadMarket();
    ASSERT_TRUE(InterstitialAdsManager::Instance()->InterstitialLoaded());
    // Written straight into the save record after loading, which turns the rule against ads
    // without touching what is already loaded.
    Saved().FTUEInProgress = true;
    engine::Task<bool> refused = InterstitialAdsManager::Instance()->ShowAdAsync();
    BannerAdManager::Instance()->ShowBannerAd();
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    EXPECT_TRUE(Requests(AdRequest::Show).empty());
    // The one request is the automatic show after the banner loaded; the call above adds none.
    EXPECT_EQ(Requests(AdRequest::ShowBanner).size(), 1u);
}

TEST_F(AdsManagerTest, OnTheOtherMobilePlatformOnlyTheInterstitialTakesItsOwnUnit) {
    // Has to come before LoadMarket, which makes the load requests compared below.
    engine::Application::OverridePlatform(engine::RuntimePlatform::IPhonePlayer);
    PlaySession(2, false);
    LoadMarket();
    EXPECT_EQ(Requests(AdRequest::Load), (std::vector<std::string>{"Interstitial_iOS", "Rewarded_Android"}));
    EXPECT_EQ(Requests(AdRequest::LoadBanner), std::vector<std::string>{"Main_banner"});
}

TEST_F(AdsManagerTest, AFailedInitialisationIsAnErrorAndNoAdIsEverLoaded) {
    engine::AdInitializationScript fails;
    fails.outcome = engine::AdInitializationOutcome::Fails;
    fails.message = "blocked";
    // Scripted before LoadMarket, since that is where the service is initialised.
    Service().ScriptInitialization(fails);
    PlaySession(2, false);
    LoadMarket();
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "Ads initialization failed: INTERNAL_ERROR - blocked"));
    EXPECT_TRUE(Requests(AdRequest::Load).empty());
    EXPECT_TRUE(Requests(AdRequest::LoadBanner).empty());

    // A rewarded request must still finish, with a no, when nothing could be loaded; otherwise a
    // caller waiting for the answer would hang. The playing flag must not stay set either.
    engine::Task<bool> reward = AdsManager::ShowAdAsync();
    H().Step(2);
    ASSERT_TRUE(reward.IsCompleted());
    EXPECT_FALSE(reward.Result());
    EXPECT_FALSE(RewardVideoManager::IsPlaying());
}

TEST_F(AdsManagerTest, WithoutSupportTheServiceIsNotAskedAndEveryRequestAnswersNo) {
    Service().SetSupported(false);
    PlaySession(2, false);
    LoadMarket();
    // The size is tested first so that the element is read only when there is one. The position is
    // the sole call made; not even Initialize reaches the service.
    EXPECT_TRUE(Service().Calls().size() == 1u && Service().Calls()[0].request == AdRequest::SetBannerPosition);
    engine::Task<bool> reward = AdsManager::ShowAdAsync();
    H().Step(2);
    ASSERT_TRUE(reward.IsCompleted());
    EXPECT_FALSE(reward.Result());
}

// ---- rewarded requests ---------------------------------------------------------------------------------------

struct VideoCase {
    const char* name;
    engine::AdShowOutcome outcome;
    bool granted;
    // Null when the case expects no particular log line; the test then skips that check.
    const char* logLine;
};

class RewardedVideoTest : public AdsManagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoTest, OnlyAVideoWatchedToTheEndGrantsTheRewardAndTheNextOneLoadsAfterAShownOne) {
    engine::AdUnitScript script;
    script.show = GetParam().outcome;
    script.showMessage = "broken player";
    // The delay keeps the video open long enough to see the playing flag set right after the
    // request. The three seconds stepped below pass the two-second mark and leave time for the
    // next load.
    script.showDelay = engine::CallbackDelay::Seconds(2.0f);
    Service().ScriptAdUnit("Rewarded_Android", script);
    PlaySession(1, false);
    LoadMarket();
    ASSERT_TRUE(AdsManager::IsRewardedVideoAvailable());

    engine::Task<bool> reward = AdsManager::ShowAdAsync();
    EXPECT_TRUE(RewardVideoManager::IsPlaying());
    H().StepSeconds(3.0);
    ASSERT_TRUE(reward.IsCompleted());
    EXPECT_EQ(reward.Result(), GetParam().granted);
    EXPECT_FALSE(RewardVideoManager::IsPlaying());
    EXPECT_EQ(Requests(AdRequest::Show), std::vector<std::string>{"Rewarded_Android"});
    // Skipped and NoOutcome count as shown too: they grant nothing, yet the video is used up, so
    // the load count is 2 (the first load and its replacement). Only Fails leaves it at 1.
    const bool shown = GetParam().outcome != engine::AdShowOutcome::Fails;
    // A failed show keeps the loaded video; a shown one is spent and the next is loaded.
    EXPECT_EQ(Requests(AdRequest::Load).size(), shown ? 2u : 1u);
    EXPECT_TRUE(AdsManager::IsRewardedVideoAvailable());
    if (GetParam().logLine) {
        EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, GetParam().logLine));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedVideoTest,
    ::testing::Values(VideoCase{"Watched", engine::AdShowOutcome::Completed, true, nullptr},
                      VideoCase{"Skipped", engine::AdShowOutcome::Skipped, false, nullptr},
                      VideoCase{"NoOutcome", engine::AdShowOutcome::NoOutcome, false, nullptr},
                      VideoCase{"ShowFails", engine::AdShowOutcome::Fails, false,
                                "Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - broken player"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, TicketsPayBeforeAnyVideo) {
    PlaySession(1, false);
    LoadMarket();
    Player().AddCurrentAdTickets(2);
    // There is no step inside the loop, so a ticket has to answer within the call itself. Each
    // pass spends one, taking the count from 2 to 0.
    for (int i = 0; i < 2; ++i) {
        engine::Task<bool> reward = AdsManager::ShowAdAsync();
        ASSERT_TRUE(reward.IsCompleted());
        EXPECT_TRUE(reward.Result());
    }
    EXPECT_EQ(Player().CurrentAdTickets().Value(), 0);
    // The spent tickets must also show in the save record, not only in the view model.
    EXPECT_EQ(Saved().Player->CurrentAdTickets, 0);
    EXPECT_TRUE(Requests(AdRequest::Show).empty());

    // With no tickets left the same call falls through to a video, so the task stays open until
    // the service calls back.
    engine::Task<bool> third = AdsManager::ShowAdAsync();
    EXPECT_FALSE(third.IsCompleted());
    EXPECT_EQ(Requests(AdRequest::Show).size(), 1u);
    H().Step(3);
    EXPECT_TRUE(third.Result());
}

TEST_F(AdsManagerTest, ARequestWhileAVideoPlaysAnswersNoAtOnceAndLeavesThePlayingOneAlone) {
    engine::AdUnitScript slow;
    // Five seconds keeps the first video on screen through the later requests, which together step
    // only one frame.
    slow.showDelay = engine::CallbackDelay::Seconds(5.0f);
    Service().ScriptAdUnit("Rewarded_Android", slow);
    PlaySession(1, false);
    LoadMarket();

    engine::Task<bool> first = AdsManager::ShowAdAsync();
    H().Step();
    engine::Task<bool> second = AdsManager::ShowAdAsync();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    EXPECT_TRUE(RewardVideoManager::IsPlaying());
    EXPECT_EQ(Requests(AdRequest::Show).size(), 1u);

    // A ticket still pays while the video plays.
    Player().AddCurrentAdTickets(1);
    engine::Task<bool> paid = AdsManager::ShowAdAsync();
    ASSERT_TRUE(paid.IsCompleted());
    EXPECT_TRUE(paid.Result());

    // Passes the five-second mark. The first task must get its own yes, unaffected by the refusal
    // and the ticket answered in between.
    H().StepSeconds(6.0);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(RewardVideoManager::IsPlaying());
}

// Unlike the banner and the interstitial, the rewarded video gets no automatic retry: a second of
// stepping leaves one load request and one error line.
TEST_F(AdsManagerTest, AFailedVideoLoadIsLoggedOnceAndNotRetried) {
    engine::AdUnitScript noFill;
    noFill.load = engine::AdLoadOutcome::Fails;
    Service().ScriptAdUnit("Rewarded_Android", noFill);
    PlaySession(1, false);
    LoadMarket();
    H().StepSeconds(1.0);
    EXPECT_EQ(LogCount("Error loading Ad Unit Rewarded_Android: NO_FILL - No ad available"), 1u);
    EXPECT_EQ(Requests(AdRequest::Load).size(), 1u);
    EXPECT_FALSE(AdsManager::IsRewardedVideoAvailable());

    // Asking again does not trigger a load either. Each request goes to a show that fails as not
    // ready and answers no, and the load count below stays at 1.
    for (int i = 0; i < 2; ++i) {
        engine::Task<bool> reward = AdsManager::ShowAdAsync();
        H().Step(2);
        ASSERT_TRUE(reward.IsCompleted());
        EXPECT_FALSE(reward.Result());
    }
    EXPECT_EQ(Requests(AdRequest::Load).size(), 1u);
    EXPECT_TRUE(H().Log().Contains("Error showing Ad Unit Rewarded_Android: NOT_READY"));
}

TEST_F(AdsManagerTest, ARequestSurvivesAChangeOfScene) {
    engine::AdUnitScript slow;
    slow.showDelay = engine::CallbackDelay::Seconds(2.0f);
    Service().ScriptAdUnit("Rewarded_Android", slow);
    PlaySession(1, false);
    LoadMarket();
    engine::Task<bool> reward = AdsManager::ShowAdAsync();
    H().Step();
    // Loads the same scene again while the video is open. The task is answered after the change,
    // so the manager holding it must outlive the scene it came from.
    H().LoadScene(Scene);
    H().StepSeconds(3.0);
    ASSERT_TRUE(reward.IsCompleted());
    EXPECT_TRUE(reward.Result());
}

// ---- retries -------------------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, FailedForcedAdLoadsAreRetriedFiveTimesInTheRunAndThenOnlyWhenAsked) {
    engine::AdUnitScript noFill;
    noFill.load = engine::AdLoadOutcome::Fails;
    // Both units fail every load from the start, so the first attempt and all retries fall inside
    // the second stepped below.
    Service().ScriptAdUnit("Interstitial_Android", noFill);
    Service().ScriptAdUnit("Main_banner", noFill);
    PlaySession(2, false);
    LoadMarket();
    H().StepSeconds(1.0);
    // Six is the first load plus five retries; the banner follows the same pattern.
    EXPECT_EQ(std::ranges::count(Requests(AdRequest::Load), "Interstitial_Android"), 6);
    EXPECT_EQ(LogCount("Error loading Ad Unit: Interstitial_Android - NO_FILL - No ad available"), 6u);
    EXPECT_EQ(Requests(AdRequest::LoadBanner).size(), 6u);
    EXPECT_EQ(LogCount("Banner Error: No ad available"), 6u);
    // Both counters are back at zero once the retries are used up, so zero here does not mean that
    // no retry took place.
    EXPECT_EQ(InterstitialAdsManager::Instance()->attempts, 0);
    EXPECT_EQ(BannerAdManager::Instance()->attempts, 0);

    engine::Task<bool> shown = AdsManager::ShowInterstitialAsync();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
    H().StepSeconds(1.0);
    // The request finds nothing loaded, answers no at once and sends one more load, 6 + 1 = 7.
    // That load fails as well, and a further second adds nothing: asking does not open a new round
    // of five.
    EXPECT_EQ(std::ranges::count(Requests(AdRequest::Load), "Interstitial_Android"), 7);
    EXPECT_FALSE(Service().IsBannerShown());
}

TEST_F(AdsManagerTest, AnInterstitialIsLoadedAgainAfterEveryShowAndAFailedShowKeepsItsLoad) {
    PlaySession(2, false);
    LoadMarket();
    engine::Task<bool> shown = AdsManager::ShowInterstitialAsync();
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Info, "Showing Ad: Interstitial_Android"));
    H().Step(3);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    // The load at the start plus the one made after the show.
    EXPECT_EQ(std::ranges::count(Requests(AdRequest::Load), "Interstitial_Android"), 2);
    EXPECT_TRUE(InterstitialAdsManager::Instance()->InterstitialLoaded());

    // Replaces the unit's script only now, when the next interstitial is already loaded, so the
    // failure hits the show and not the load.
    engine::AdUnitScript fails;
    fails.show = engine::AdShowOutcome::Fails;
    Service().ScriptAdUnit("Interstitial_Android", fails);
    engine::Task<bool> failed = AdsManager::ShowInterstitialAsync();
    H().Step(2);
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_FALSE(failed.Result());
    EXPECT_TRUE(H().Log().Contains("Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR"));
    // The failed show did not use up the ad, so it is still there for the next request.
    EXPECT_TRUE(InterstitialAdsManager::Instance()->InterstitialLoaded());
}

TEST_F(AdsManagerTest, AnInterstitialStillShowingAsItsManagerGoesAnswersNo) {
    engine::AdUnitScript open;
    // Far longer than the frames stepped below, so the answer can only come from the manager's
    // destruction and not from the ad ending.
    open.showDelay = engine::CallbackDelay::Seconds(30.0f);
    Service().ScriptAdUnit("Interstitial_Android", open);
    PlaySession(2, false);
    LoadMarket();
    engine::Task<bool> shown = AdsManager::ShowInterstitialAsync();
    H().Step();
    // The pending task must be completed as the manager goes, or whoever awaits it would never
    // continue.
    engine::Object::Destroy(InterstitialAdsManager::Instance());
    H().Step();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
}

// One full-screen ad at a time: while either kind shows, an interstitial request asks the service for nothing
// and answers no at once; the ad on screen ends as it would have.
struct OnScreenCase {
    const char* name;
    // Chooses the ad already on screen: true for an interstitial, false for a rewarded video. The
    // second request is an interstitial in both cases.
    bool interstitial;
};

class InterstitialWhileAnAdShowsTest : public AdsManagerTest, public ::testing::WithParamInterface<OnScreenCase> {};

TEST_P(InterstitialWhileAnAdShowsTest, NoInterstitialIsAskedForWhileAnAdShows) {
    engine::AdUnitScript open;
    open.showDelay = engine::CallbackDelay::Seconds(30.0f);
    // Set as the default, so one script serves whichever unit the case opens first.
    Service().ScriptDefault(open);
    PlaySession(2, false);
    LoadMarket();
    engine::Task<bool> first = GetParam().interstitial ? AdsManager::ShowInterstitialAsync() : AdsManager::ShowAdAsync();
    // Ten of the ad's thirty seconds, so it is still open when the second request comes; the 21
    // seconds stepped later bring the total to 31 and let it end.
    H().StepSeconds(10.0);
    ASSERT_TRUE(AdsManager::IsShowingAd());
    const size_t shows = Requests(AdRequest::Show).size();

    engine::Task<bool> second = AdsManager::ShowInterstitialAsync();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    // Compared with the count taken just before, which shows that the refusal is decided by the
    // managers and never reaches the service.
    EXPECT_EQ(Requests(AdRequest::Show).size(), shows);

    H().StepSeconds(21.0);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(AdsManager::IsShowingAd());
    EXPECT_FALSE(H().Log().Contains("Error showing Ad Unit"));
    // Holds for both cases: a shown interstitial has been replaced by a new load, and a rewarded
    // video leaves the loaded interstitial untouched.
    EXPECT_TRUE(InterstitialAdsManager::Instance()->InterstitialLoaded());
}

INSTANTIATE_TEST_SUITE_P(OnScreen, InterstitialWhileAnAdShowsTest,
                         ::testing::Values(OnScreenCase{"AnInterstitial", true}, OnScreenCase{"ARewardedVideo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one copy for the run ------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, TheFirstManagersLiveThroughSceneLoadsAndLaterCopiesGo) {
    PlaySession(2, false);
    LoadMarket();
    AdsManager* ads = AdsManager::Instance();
    RewardVideoManager* videos = RewardVideoManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(videos, nullptr);
    // The managers have been moved out of the scene's hierarchy to the top level, where a scene
    // load does not take them along with a parent.
    EXPECT_EQ(ads->gameObject()->transform()->Parent(), nullptr);

    H().LoadScene(Scene);
    H().Step(3);
    // Pointer equality matters here: a count of one alone would also hold if the new scene's copy
    // had replaced the first.
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(RewardVideoManager::Instance(), videos);
    EXPECT_EQ(H().Engine().FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(H().Engine().FindObjectsOfType<RewardVideoManager>().size(), 1u);
    EXPECT_EQ(H().Engine().FindObjectsOfType<BannerAdManager>().size(), 1u);
    EXPECT_EQ(H().Engine().FindObjectsOfType<InterstitialAdsManager>().size(), 1u);
    // The copies arriving with the second load must go before they ask for anything, so one
    // initialisation and one banner load cover both scenes.
    EXPECT_EQ(Requests(AdRequest::Initialize).size(), 1u);
    EXPECT_EQ(Requests(AdRequest::LoadBanner).size(), 1u);
    EXPECT_EQ(H().Find("MarketServices/AdManagers"), nullptr);
}

TEST_F(AdsManagerTest, AScriptedRequestStandsInForTheManagers) {
    PlaySession(1, false);
    LoadMarket();
    // Created after the market is loaded, so the real managers exist and the test shows that they
    // are bypassed: the request is counted here and no show reaches the service.
    ScriptedAds scripted;
    engine::Task<bool> reward = AdsManager::ShowAdAsync();
    EXPECT_EQ(scripted.requests, 1);
    EXPECT_TRUE(Requests(AdRequest::Show).empty());
    // The task is answered by hand, and one frame is stepped before its result is read.
    scripted.AnswerNext(true);
    H().Step();
    EXPECT_TRUE(reward.Result());
}

}  // namespace
}  // namespace game
