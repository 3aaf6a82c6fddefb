/*
 * Plays the launch from the launch scene to the market scene and checks what the player's answer,
 * a restart and failing services change. Launch loads the scene, one step shows the panel, a click
 * answers it and StepUntilMarket runs on until the scene changes; the tests then read the live
 * view models, the recorded service calls, the log and the stored save. Restart replaces the
 * harness, so references taken through H(), Services() or Analytics() must not be used after it.
 */
#include "game/Startup/LaunchTestSetup.h"

#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/SaveGameService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameServicesCall;
using engine::GameServicesRequest;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

#ifdef NIBBOLT_DEBUG_BUILD
// The Initialize call carries the environment name, so the expected call depends on the build
// flag.
constexpr const char* kEnvironment = "development";
#else
constexpr const char* kEnvironment = "production";
#endif

const GameServicesCall kInitialize{GameServicesRequest::Initialize, kEnvironment};
const GameServicesCall kSignIn{GameServicesRequest::SignInAnonymously, ""};
const GameServicesCall kStartDataCollection{GameServicesRequest::StartDataCollection, ""};

class LaunchSequenceTest : public LaunchTestSetup {
protected:
    // A first start answered with Continue, up to the market scene.
    void FirstStartWithConsent() {
        Launch();
        // The panel is hidden until the first frame has run, so a click before this step would
        // find nothing to press.
        H().Step();
        Click(ContinueButton);
        StepUntilMarket();
    }
    // A first start up to the player's choice on the panel: Continue, or a press outside the card.
    void FirstStartAnswered(bool continues) {
        Launch();
        H().Step();
        if (continues) {
            Click(ContinueButton);
        } else {
            ClickOutsideTheCard();
        }
    }
    // Reads the live view model; Saved() reads the stored text, which lags behind until the save
    // is written.
    static bool ConsentGiven() { return GameStateViewModel::SettingsViewModel().PrivacyPolicyAccepted.Value(); }
    // StepUntilMarket gives up after 60 frames without failing, and stops at whatever scene
    // follows the launch scene. Tests that depend on the arrival therefore check the name here.
    bool MarketRequested() { return H().Engine().ActiveSceneName() == MarketScene; }
};

TEST_F(LaunchSequenceTest, AFirstStartRecordsThePanelShownQueuesASaveAndWaitsForTheChoice) {
    Launch();
    EXPECT_FALSE(PanelShown());  // it hid itself when created
    H().Step();
    ASSERT_TRUE(PanelShown());
    auto& settings = GameStateViewModel::SettingsViewModel();
    EXPECT_TRUE(settings.PrivacyPolicyShown.Value());
    EXPECT_FALSE(settings.PrivacyPolicyAccepted.Value());
    EXPECT_TRUE(SaveGameManager::Instance()->SaveQueued());

    // The scheduler writes meanwhile; nothing else goes on until the player chooses.
    H().StepSeconds(3.0);
    auto saved = Saved();
    // Saved() returns null while nothing has been written, so this guards the reads below.
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->Settings->PrivacyPolicyShown);
    EXPECT_FALSE(saved->Settings->PrivacyPolicyAccepted);
    EXPECT_TRUE(PanelShown());
    // Neither the platform nor the analytics may start before there is an answer, even though the
    // save already went through.
    EXPECT_THAT(Services().Calls(), IsEmpty());
    EXPECT_THAT(Analytics().Calls(), IsEmpty());
    EXPECT_EQ(H().Engine().ActiveSceneName(), engine::Application::LaunchScene);
}

struct ChoiceCase {
    const char* name;
    bool continues;
};

class ConsentChoiceTest : public LaunchSequenceTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ConsentChoiceTest, ContinueGivesConsentAndStartsDataCollectionDismissingDoesNeither) {
    const bool continues = GetParam().continues;
    FirstStartAnswered(continues);
    EXPECT_FALSE(PanelShown());
    StepUntilMarket();

    EXPECT_TRUE(MarketRequested());
    EXPECT_EQ(ConsentGiven(), continues);
    // The order counts too: data collection comes after the sign-in. Continue gives three calls,
    // Dismiss the first two.
    std::vector<GameServicesCall> expected{kInitialize, kSignIn};
    if (continues) expected.push_back(kStartDataCollection);
    EXPECT_EQ(Services().Calls(), expected);
    EXPECT_EQ(Services().DataCollectionStarted(), continues);
    // The analytics SDK starts whatever the answer.
    EXPECT_TRUE(Analytics().IsInitialized());
    // Gives the scheduler time to write, since the next line reads the store and not the live
    // settings.
    H().StepSeconds(1.5);
    EXPECT_EQ(Saved()->Settings->PrivacyPolicyAccepted, continues);
}

// The case name becomes part of the test name, so it has to be unique and made of characters gtest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Choices, ConsentChoiceTest,
                         ::testing::Values(ChoiceCase{"Continue", true}, ChoiceCase{"Dismiss", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class AnalyticsLogAtStartTest : public LaunchSequenceTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AnalyticsLogAtStartTest, ALogFoundAtStartIsEmptiedInTheFirstFrameUnlessConsentIsGiven) {
    const bool consented = GetParam().continues;
    FirstStartAnswered(consented);
    StepUntilMarket();
    H().StepSeconds(1.5);  // the choice is written
    Restart();
    // Taken after Restart, because the new harness has its own data directory.
    const std::filesystem::path log = H().DataDirectory() / engine::Analytics::kFileName;
    // The temporary stream closes at the end of the statement, so the line is on disk before its
    // size is read.
    std::ofstream(log) << R"({"event":"marketUnlocked","parameter":"marketName=Pizzeria"})" << '\n';
    const uintmax_t found = std::filesystem::file_size(log);

    Launch();
    H().Step();
    EXPECT_THAT(Services().Calls(), ElementsAre(kInitialize));  // the platform has not answered yet
    // Checked in the same frame as the lone Initialize call, so the emptying cannot have waited
    // for the platform. With consent the size has to stay exactly as found.
    EXPECT_EQ(std::filesystem::file_size(log), consented ? found : 0u);
    StepUntilMarket();
    EXPECT_TRUE(MarketRequested());
    EXPECT_EQ(H().Log().Lines(LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Choices, AnalyticsLogAtStartTest,
                         ::testing::Values(ChoiceCase{"Continue", true}, ChoiceCase{"Dismiss", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchSequenceTest, ADismissPressRightAfterContinueStillAnswersYes) {
    Launch();
    H().Step();
    // Invoking the handlers directly puts both answers in the same frame. Click would step a frame
    // after the press and another after the release, giving the launch time to move on. The first
    // answer has to stand.
    Panel()->btnContinue->onClick.Invoke();
    Panel()->btnDismiss->onClick.Invoke();
    StepUntilMarket();
    EXPECT_TRUE(MarketRequested());
    EXPECT_TRUE(ConsentGiven());
    EXPECT_TRUE(Services().DataCollectionStarted());
}

TEST_F(LaunchSequenceTest, ATapOnTheCardIsNoChoice) {
    Launch();
    H().Step();
    // The dismiss button covers the whole canvas, the card's area included, so this press must not
    // get through to it.
    ClickAt(H().Find("PrivacyPolicyInitialPanel/Card/Body")->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    H().Step(30);
    EXPECT_TRUE(PanelShown());
    EXPECT_THAT(Services().Calls(), IsEmpty());
}

TEST_F(LaunchSequenceTest, ThePolicyLinkOpensTheSecurePageAndLeavesTheAnswerPending) {
    // Removes the variable for this test, so a host set in the shell cannot change the expected
    // address.
    ScopedEnvironmentVariable defaultHost(PrivacyPolicyInitialPanel::PrivacyPolicyHostVariable, nullptr);
    Launch();
    H().Step();
    Click(PolicyButton);
    EXPECT_EQ(engine::UrlOpener::Recorded(),
              (std::vector<std::vector<std::string>>{{"xdg-open", "https://pollivane.example/privacyPolicy/Pollivane"}}));
    H().StepSeconds(1.0);
    EXPECT_TRUE(PanelShown());
    EXPECT_THAT(Services().Calls(), IsEmpty());
    EXPECT_FALSE(ConsentGiven());

    // Back in the game, Continue still counts.
    Click(ContinueButton);
    StepUntilMarket();
    EXPECT_TRUE(ConsentGiven());
    EXPECT_TRUE(Services().DataCollectionStarted());
}

TEST_F(LaunchSequenceTest, ALaterStartGoesStraightToThePlatformAndKeepsTheConsent) {
    FirstStartWithConsent();
    Restart();
    Launch();
    H().Step();
    EXPECT_FALSE(PanelShown());
    // The calls belong to the new run's services, so nothing from the first start is among them.
    EXPECT_THAT(Services().Calls(), ElementsAre(kInitialize));
    StepUntilMarket();
    EXPECT_TRUE(MarketRequested());
    EXPECT_TRUE(Services().DataCollectionStarted());
}

// Shown and accepted are separate flags. The restart finds shown true and accepted false, so it
// skips the panel and still leaves data collection off.
TEST_F(LaunchSequenceTest, AGameClosedOnThePanelDoesNotAskAgainAndHasNoConsent) {
    Launch();
    H().StepSeconds(1.5);  // the queued "shown" is written
    ASSERT_TRUE(PanelShown());
    Restart();
    Launch();
    H().Step();
    EXPECT_FALSE(PanelShown());
    StepUntilMarket();
    EXPECT_TRUE(MarketRequested());
    EXPECT_FALSE(ConsentGiven());
    EXPECT_FALSE(Services().DataCollectionStarted());
}

TEST_F(LaunchSequenceTest, EachStartCountsOneSession) {
    FirstStartWithConsent();
    H().StepSeconds(1.5);
    EXPECT_EQ(Saved()->SessionCount, 1);
    Restart();
    LaunchToMarket();
    H().StepSeconds(1.5);
    // The second start loads the stored 1 and counts on from it; the live count has to agree with
    // the written one.
    EXPECT_EQ(Saved()->SessionCount, 2);
    EXPECT_EQ(GameStateViewModel::SessionCount(), 2);
}

TEST_F(LaunchSequenceTest, TheLaunchSceneGivesWayToTheSceneOfTheSavedCurrentMarket) {
    FirstStartWithConsent();
    EXPECT_TRUE(MarketRequested());
    EXPECT_NE(H().Find("Fruit Oasis floor"), nullptr);
    EXPECT_EQ(H().Find("Launch"), nullptr);
    EXPECT_EQ(H().Find("PrivacyPolicyCanvas"), nullptr);
    EXPECT_NE(SaveGameManager::Instance().Get(), nullptr);  // kept across the load

    // Travelled to Pizzeria, bought before.
    SaveGameService::SaveData()->Markets->At(MarketType::Pizzeria)->IsUnlocked = true;
    SaveGameService::SaveData()->CurrentMarket = MarketType::Pizzeria;
    SaveGameService::Save();
    Restart();
    LaunchToMarket();
    EXPECT_EQ(H().Engine().ActiveSceneName(), "PizzeriaFloor");
}

TEST_F(LaunchSequenceTest, ASuccessfulSignInLogsThePlayerIdThatIsKeptForLaterRuns) {
    FirstStartWithConsent();
    const std::string playerId = Services().PlayerId();
    ASSERT_FALSE(playerId.empty());
    const auto info = H().Log().Lines(LogLevel::Info);
    auto succeeded = std::find(info.begin(), info.end(), "Sign in anonymously succeeded!");
    ASSERT_NE(succeeded, info.end());
    // Guards the dereference below: the player id has to be the very next info line after the
    // success message.
    ASSERT_NE(succeeded + 1, info.end());
    EXPECT_EQ(*(succeeded + 1), "PlayerID: " + playerId);
    EXPECT_THAT(H().Log().Lines(LogLevel::Error), IsEmpty());

    Restart();
    LaunchToMarket();
    // Restart copies the stored id into the new store, so an equal id shows that the sign-in took
    // it up again instead of making another.
    EXPECT_EQ(Services().PlayerId(), playerId);
}

// The kind and message are what the scripted service reports; logged is the whole error line
// expected from them, the kind's name, a colon and the message.
struct SignInFailureCase {
    const char* name;
    engine::GameServicesErrorKind kind;
    const char* message;
    const char* logged;
};

class SignInFailureTest : public LaunchSequenceTest, public ::testing::WithParamInterface<SignInFailureCase> {};

TEST_P(SignInFailureTest, IsLoggedAndTheLaunchGoesOn) {
    // Has to be scripted before the launch reaches the sign-in, and on the current harness.
    Services().ScriptSignIn({engine::GameServicesOutcome::Fails, {GetParam().kind, GetParam().message}, {}});
    FirstStartWithConsent();
    EXPECT_TRUE(MarketRequested());
    // Exactly one error line: a failure logged twice would fail here.
    EXPECT_THAT(H().Log().Lines(LogLevel::Error), ElementsAre(GetParam().logged));
    EXPECT_FALSE(H().Log().Contains("Sign in anonymously succeeded!"));
    EXPECT_FALSE(Services().IsSignedIn());
    // The platform itself runs: with consent its data collection starts.
    EXPECT_TRUE(Services().DataCollectionStarted());
    EXPECT_TRUE(Analytics().IsInitialized());
    EXPECT_EQ(GameStateViewModel::SessionCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SignInFailureTest,
    ::testing::Values(SignInFailureCase{"Rejected", engine::GameServicesErrorKind::AuthenticationRejected,
                                        "The player was rejected", "AuthenticationRejected: The player was rejected"},
                      SignInFailureCase{"RequestFailed", engine::GameServicesErrorKind::RequestFailed,
                                        "The service did not answer", "RequestFailed: The service did not answer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchSequenceTest, APlatformThatFailsToStartIsLoggedAndTheLaunchGoesOnWithoutSignIn) {
    Services().ScriptInitialization(
        {engine::GameServicesOutcome::Fails, {engine::GameServicesErrorKind::InitializationFailed, "No network"}, {}});
    FirstStartWithConsent();
    EXPECT_TRUE(MarketRequested());
    EXPECT_THAT(H().Log().Lines(LogLevel::Error), ElementsAre("InitializationFailed: No network"));
    // Although the player agreed, neither the sign-in nor data collection is asked of a platform
    // that did not start.
    EXPECT_THAT(Services().Calls(), ElementsAre(kInitialize));
    EXPECT_TRUE(Analytics().IsInitialized());
    EXPECT_EQ(GameStateViewModel::SessionCount(), 1);
}

TEST_F(LaunchSequenceTest, AnAnalyticsSdkThatFailsToStartIsLoggedAndTheLaunchGoesOn) {
    Analytics().ScriptInitializationFailure("the disk is full");
    FirstStartWithConsent();
    EXPECT_TRUE(MarketRequested());
    EXPECT_THAT(H().Log().Lines(LogLevel::Error), ElementsAre("Analytics initialization failed: the disk is full"));
    // The failed attempt is the only call, so no event was sent to the SDK after it.
    EXPECT_EQ(Analytics().Calls(), (std::vector<engine::AnalyticsCall>{{engine::AnalyticsRequest::Initialize, "", ""}}));
    EXPECT_EQ(GameStateViewModel::SessionCount(), 1);
}

TEST_F(LaunchSequenceTest, TheGameEventsGoToTheAnalyticsFileInTheDataDirectory) {
    FirstStartWithConsent();
    GameAnalytics::SendEvent("marketUnlocked", "marketName=Pizzeria");
    // Read with no frame in between, so the event has to be in the file as soon as SendEvent
    // returns.
    std::ifstream in(H().DataDirectory() / engine::Analytics::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr(R"("event":"marketUnlocked","parameter":"marketName=Pizzeria")"));
}

TEST_F(LaunchSequenceTest, TheVibrationSwitchFollowsTheSettingAlsoAfterTheLaunchSceneIsGone) {
    // Starts from off, so the switch can only be on later because the game set it.
    engine::Vibration::SetEnabled(false);
    FirstStartWithConsent();
    ASSERT_EQ(H().Find("Launch"), nullptr);
    EXPECT_TRUE(engine::Vibration::Enabled());  // a new game vibrates

    auto& settings = GameStateViewModel::SettingsViewModel();
    settings.SetVibration(false);
    // No frame has passed since the change, so the switch has to follow the setting at once.
    EXPECT_FALSE(engine::Vibration::Enabled());
    H().Step();
    settings.SetVibration(true);
    EXPECT_TRUE(engine::Vibration::Enabled());

    settings.SetVibration(false);
    Restart();
    // The switch is static and outlives the harness. Turning it on here means that off can only
    // come from the setting in the carried-over save.
    engine::Vibration::SetEnabled(true);
    LaunchToMarket();
    EXPECT_FALSE(engine::Vibration::Enabled());
}

TEST_F(LaunchSequenceTest, AnUnreadableSaveIsKeptAsideAndANewGameAsksForConsent) {
    // JSON cut off after a key, so it cannot be parsed. It has to be in the store before the
    // launch reads the save.
    H().Store().SetString(SaveGameService::SavedGameKey, "{\"SessionCount\": ");
    Launch();
    H().Step();
    EXPECT_TRUE(PanelShown());
    // The text has to be kept unchanged under the second key, before a new save takes the place of
    // the first.
    EXPECT_EQ(H().Store().TryGetString(SaveGameService::UnreadableSavedGameKey), "{\"SessionCount\": ");
    Click(ContinueButton);
    StepUntilMarket();
    EXPECT_TRUE(MarketRequested());
    EXPECT_EQ(GameStateViewModel::SessionCount(), 1);
}

}  // namespace
}  // namespace game
