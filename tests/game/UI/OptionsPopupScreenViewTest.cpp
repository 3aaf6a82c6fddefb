// The options screen in the market interface as the player uses it: the gear button, the three switches, the
// player id, the data deletion and the privacy-policy link; and what the deletion means for the next launch.
#include "game/UI/OptionsPopupScreenView.h"

#include "game/FTUE/FTUETestSetup.h"
#include "game/Startup/LaunchTestSetup.h"
#include "game/Startup/StartupBehaviour.h"

#include "engine/base/UrlOpener.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/GameServices.h"
#include "engine/platform/services/PreferencesPlayerIdStore.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameServicesCall;
using engine::GameServicesRequest;
using engine::LogLevel;

// Drives the options screen of the market interface through its buttons and checks the widgets,
// the settings view model, the save data, the analytics file and the recorded service calls.
// OptionsScreenTest builds a scene with the tutorial behind it, and the parameterized fixtures
// derived from it run one body over several switches, deletion answers or policy hosts. Scripted
// answers and preset values have to be in place before the call that uses them, and a queued save
// is drained before the press under test. The last test runs on the launch fixture instead,
// because it needs a second start of the game.
constexpr const char* Gear = "MarketUI/OptionsButton";
constexpr const char* Screen = "MarketUI/OptionsScreen";
// The trailing slash lets a child's name be appended directly. Where both parts are plain
// character pointers, one is wrapped in std::string first, since two pointers cannot be added.
constexpr const char* Frame = "MarketUI/OptionsScreen/Frame/";

class OptionsScreenTest : public FTUETestSetup {
protected:
    // Recording is switched on and emptied first, so Recorded() later holds what this test opened
    // and nothing else. The tutorial flags have to change before BuildScene(): a scene built while
    // FTUEInProgress is true keeps the gear hidden, and Open() would have nothing to press.
    OptionsScreenTest() {
        engine::UrlOpener::SetRecording(true);
        engine::UrlOpener::ClearRecorded();
        Saved().FTUEInProgress = false;
        Saved().JoystickFTUEDone = true;
        BuildScene();
    }
    // The recorder is static and outlives the fixture, so the mode and the list are both reset for
    // whichever test runs next.
    ~OptionsScreenTest() override {
        engine::UrlOpener::SetRecording(false);
        engine::UrlOpener::ClearRecorded();
    }

    engine::GameServices& Services() { return h.Engine().System<engine::GameServices>(); }
    static GameStateSettingsViewModel& Settings() { return GameStateViewModel::SettingsViewModel(); }

    // Each request gets a frame of its own, so the initialization has had its turn before the
    // sign-in is asked for. The id store is handed over first because the sign-in comes later in
    // the same call. With signIn false the platform is initialized but nobody is signed in.
    void StartServices(bool signIn) {
        Services().SetPlayerIdStore(std::make_shared<engine::PreferencesPlayerIdStore>(h.Store()));
        Services().Initialize("production", {});
        h.Step();
        if (!signIn) return;
        Services().SignInAnonymously({});
        h.Step();
    }
    // Through the gear button, until the panel has popped in.
    void Open() {
        Click(Gear);
        h.StepSeconds(0.25);
    }
    bool IsOpen() const { return Find(Screen)->ActiveSelf(); }
    // Reads the asset name of the sprite now on the switch, so a test can tell on from off by a
    // path such as "icons/music_off".
    std::string Icon(const std::string& toggle) const {
        return Find(Frame + toggle + "/Icon")->GetComponent<engine::Image>()->sprite->AssetName();
    }
    std::string PlayerIdText() const { return Find(std::string(Frame) + "txtPlayerId")->GetComponent<engine::Text>()->text; }
};

// Music and vibration are turned off and sound is left alone, so the three icons differ. A switch
// bound to another one's setting would show up here, which it would not if all three had the same
// value.
TEST_F(OptionsScreenTest, TheGearOpensTheScreenWithTheSavedSettingsAndTheCloseButtonClosesIt) {
    Settings().SetMusicVolume(false);
    Settings().SetVibration(false);
    ASSERT_FALSE(IsOpen());
    Open();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Icon("MusicToggle"), "icons/music_off");
    EXPECT_EQ(Icon("SoundToggle"), "icons/sound_on");
    EXPECT_EQ(Icon("VibrationToggle"), "icons/vibration_off");

    Click(std::string(Frame) + "btnClose");
    h.StepSeconds(0.25);
    EXPECT_FALSE(IsOpen());
}

class OptionsGearDuringTheTutorialTest : public FTUETestSetup {};

// The gear is checked straight after FinishFTUE() with no frame in between, so it has to react to
// the event itself and not to a later update.
TEST_F(OptionsGearDuringTheTutorialTest, TheGearAppearsWhenTheTutorialEnds) {
    ASSERT_TRUE(Saved().FTUEInProgress);
    BuildScene();
    EXPECT_FALSE(Find(Gear)->ActiveSelf());
    GameStateViewModel::FinishFTUE();
    EXPECT_TRUE(Find(Gear)->ActiveSelf());
}

// The two member pointers name the same setting twice, once as the view model's observable and
// once as the field of the save data. One test body can then serve all three switches and check
// that a press reaches both places.
struct SwitchCase {
    const char* toggle;
    ObservableVariable<bool> GameStateSettingsViewModel::*setting;
    bool SettingsData::*saved;
    const char* onIcon;
    const char* offIcon;
};

// GoogleTest finds this overload through the type's namespace and prints the toggle's name.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.toggle; }

class OptionsSwitchTest : public OptionsScreenTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OptionsSwitchTest, PressedTwiceItTurnsItsSettingOffAndOnQueuingASaveEachTimeAndItsIconFollows) {
    const SwitchCase& c = GetParam();
    Open();
    // Empties the queue of anything the setup or the opening put there, so the save found after
    // the click can only come from the click.
    TakeQueuedSave();
    ObservableVariable<bool>& setting = Settings().*c.setting;
    // The first press is expected to turn the setting off, which means something only if it starts
    // on.
    ASSERT_TRUE(setting.Value());

    Click(std::string(Frame) + c.toggle);
    EXPECT_FALSE(setting.Value());
    EXPECT_FALSE((*Saved().Settings).*c.saved);
    EXPECT_TRUE(TakeQueuedSave());
    EXPECT_EQ(Icon(c.toggle), c.offIcon);

    // The second press starts from the state the first one left, so the two together cover both
    // directions and return the setting to where it began.
    Click(std::string(Frame) + c.toggle);
    EXPECT_TRUE(setting.Value());
    EXPECT_TRUE(TakeQueuedSave());
    EXPECT_EQ(Icon(c.toggle), c.onIcon);
    EXPECT_TRUE(IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, OptionsSwitchTest,
    ::testing::Values(SwitchCase{"MusicToggle", &GameStateSettingsViewModel::MusicEnabled, &SettingsData::MusicEnabled,
                                 "icons/music_on", "icons/music_off"},
                      SwitchCase{"SoundToggle", &GameStateSettingsViewModel::SoundEffectsEnabled,
                                 &SettingsData::SoundEffectsEnabled, "icons/sound_on", "icons/sound_off"},
                      SwitchCase{"VibrationToggle", &GameStateSettingsViewModel::VibrationEnabled,
                                 &SettingsData::VibrationEnabled, "icons/vibration_on", "icons/vibration_off"}),
    [](const auto& info) { return std::string(info.param.toggle); });

TEST_F(OptionsScreenTest, ThePlayerIdOfTheSignInIsShownAndAnyIdFitsItsLine) {
    StartServices(true);
    Open();
    const std::string id = Services().PlayerId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(PlayerIdText(), id);

    // Ids are 28 letters and digits: the widest such id must fit too.
    const auto* text = Find(std::string(Frame) + "txtPlayerId")->GetComponent<engine::Text>();
    // The measuring function takes a whole font size, so the text's float size is rounded to the
    // nearest one, not cut off.
    const int size = static_cast<int>(std::lround(text->fontSize));
    float widest = 0.0f;
    // Measures a line of one repeated character for each of the 62 letters and digits, at the
    // length of the real id: 28 times A, then 28 times B, and so on. The widest of these lines
    // bounds any mix of the same length, as no character in the mix is wider than the widest one.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
        widest = std::max(widest, engine::Fonts::Measure(std::string(id.size(), c), size, text->bold).x);
    EXPECT_LE(widest, RectOf(text->gameObject()).width);
}

TEST_F(OptionsScreenTest, WithoutASignInThePlayerIdIsEmpty) {
    // The failure is scripted before StartServices(), because the sign-in inside it is the request
    // that uses the script. The id then stays empty although a sign-in was asked for.
    Services().ScriptSignIn({engine::GameServicesOutcome::Fails, {}, {}});
    StartServices(true);
    Open();
    EXPECT_FALSE(Services().IsSignedIn());
    EXPECT_EQ(PlayerIdText(), "");
}

// One possible outcome of the deletion request and the log line it must leave. With
// platformStarted false the services are never initialized, and the expected line comes from that
// state and not from the scripted answer.
struct DeletionCase {
    const char* name;
    bool platformStarted;
    engine::GameServicesScript answer;
    LogLevel level;
    const char* logged;
};

void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.name; }

class OptionsDeletionTest : public OptionsScreenTest, public ::testing::WithParamInterface<DeletionCase> {};

// The checks come in two groups. Those before the frame step cover what the press does by itself,
// and those after it cover the answer of the service, which is logged a frame later.
TEST_P(OptionsDeletionTest, TheDeleteButtonStopsCollectionAndEmptiesTheLogAtOnceWithdrawsConsentAndLogsTheAnswer) {
    const DeletionCase& c = GetParam();
    engine::Analytics& analytics = h.Engine().System<engine::Analytics>();
    analytics.SetDataDirectory(h.DataDirectory());
    // The stream is a temporary that is destroyed at the end of this statement, so the line is
    // flushed and the file closed before the button is pressed. Analytics is not initialized here;
    // the test writes the event itself so that there is something to empty.
    std::ofstream(analytics.EventsFile()) << R"({"event":"marketUnlocked","parameter":"marketName=Pizzeria"})" << '\n';
    Services().ScriptDataDeletion(c.answer);
    if (c.platformStarted) {
        StartServices(true);
        Services().StartDataCollection();
    }
    // Both flags are set so that they can part ways: the deletion must take back the acceptance
    // and leave the policy marked as shown.
    Settings().AcceptPrivacyPolicy();
    Settings().ShowPrivacyPolicy();
    Open();
    // Drops the saves queued by the two settings calls above, so the later check proves that the
    // button queues one of its own.
    TakeQueuedSave();

    // Pressed, and the game closed before another frame: nothing of the player's is left in the log.
    Find(std::string(Frame) + "btnDeleteAnalyticsData")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(std::filesystem::file_size(analytics.EventsFile()), 0u);
    ASSERT_FALSE(Services().Calls().empty());
    // The last call is compared because a started platform has earlier requests in the list. The
    // request is recorded even when the platform was never started and the deletion is bound to
    // fail.
    EXPECT_EQ(Services().Calls().back(), (GameServicesCall{GameServicesRequest::RequestDataDeletion, ""}));
    EXPECT_FALSE(Services().DataCollectionStarted());
    EXPECT_FALSE(Settings().PrivacyPolicyAccepted.Value());
    EXPECT_TRUE(Settings().PrivacyPolicyShown.Value());
    EXPECT_TRUE(TakeQueuedSave());
    EXPECT_FALSE(Saved().Settings->PrivacyPolicyAccepted);
    EXPECT_TRUE(IsOpen());  // nothing is shown to the player

    // The answer is delivered during this frame. The log is searched for the expected line and not
    // compared as a whole, so other lines of the same level do not matter.
    h.Step();
    EXPECT_THAT(h.Log().Lines(c.level), ::testing::Contains(c.logged));
}

// A failure line is a fixed beginning followed by the error's kind and message, so RequestFailed
// with "Service unavailable" ends in "RequestFailed: Service unavailable". The success case has an
// empty script and expects the screen's own constant.
INSTANTIATE_TEST_SUITE_P(
    Answers, OptionsDeletionTest,
    ::testing::Values(
        DeletionCase{"Accepted", true, {}, LogLevel::Info, OptionsPopupScreenView::DataDeletionSucceededLog},
        DeletionCase{"Failed",
                     true,
                     {engine::GameServicesOutcome::Fails,
                      {engine::GameServicesErrorKind::RequestFailed, "Service unavailable"},
                      {}},
                     LogLevel::Error,
                     "The deletion of the collected analytics data failed: RequestFailed: Service unavailable"},
        DeletionCase{"PlatformNotStarted", false, {}, LogLevel::Error,
                     "The deletion of the collected analytics data failed: InitializationFailed: Game services are "
                     "not initialized"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run with consent, as the launch leaves it: the platform collects and the analytics SDK writes the events.
TEST_F(OptionsScreenTest, TheDeleteButtonEmptiesTheAnalyticsStoreAndNothingIsWrittenWhileConsentIsWithdrawn) {
    engine::Analytics& analytics = h.Engine().System<engine::Analytics>();
    analytics.SetDataDirectory(h.DataDirectory());
    // Unlike the deletion cases above, the analytics service is really running here and writes the
    // store itself, in the directory set just before.
    analytics.Initialize();
    StartServices(true);
    Settings().ShowPrivacyPolicy();
    Settings().AcceptPrivacyPolicy();
    Services().StartDataCollection();
    analytics.CustomEvent("marketUnlocked", "marketName=Pizzeria");
    analytics.CustomEvent("buff_activate", "buff=DoubleMoneyBuff");
    // Asks the file system anew at each call. This form of file_size throws when the file does not
    // exist, so the later checks for 0 also require that the store is emptied and not removed.
    auto storeSize = [&] { return std::filesystem::file_size(analytics.EventsFile()); };
    // Without this check a store that was never written would pass the test for emptiness below.
    ASSERT_GT(storeSize(), 0u);

    Open();
    Click(std::string(Frame) + "btnDeleteAnalyticsData");
    h.Step();
    EXPECT_EQ(storeSize(), 0u);
    EXPECT_TRUE(h.Log().Contains(LogLevel::Info, OptionsPopupScreenView::DataDeletionSucceededLog));
    analytics.CustomEvent("customization_buyItem", "item=hat_02_beanie");
    EXPECT_EQ(storeSize(), 0u);

    // Consent given again starts the collection at the next launch; from then on events are written.
    Settings().AcceptPrivacyPolicy();
    // The test plays the part of the next launch here by starting the collection itself; accepting
    // the policy is not relied on to do it.
    Services().StartDataCollection();
    analytics.CustomEvent("customization_buyItem", "item=hat_03_flower");
    std::ifstream in(analytics.EventsFile());
    std::string line;
    // The first line has to be the flower event. Had the beanie event been held back during the
    // withdrawal and written later, it would stand here instead.
    std::getline(in, line);
    EXPECT_THAT(line, ::testing::HasSubstr(R"("event":"customization_buyItem","parameter":"item=hat_03_flower")"));
}

struct PolicyHostCase {
    const char* name;
    const char* host;
    const char* opened;
};

void PrintTo(const PolicyHostCase& c, std::ostream* os) { *os << c.name; }

class OptionsPolicyLinkTest : public OptionsScreenTest, public ::testing::WithParamInterface<PolicyHostCase> {};

TEST_P(OptionsPolicyLinkTest, OpensTheConsentPanelsPolicyPage) {
    // The variable is set before the press and stays set until the end of the test body, so the
    // button and the later call to PrivacyPolicyUrl() work with the same host.
    ScopedEnvironmentVariable host(PrivacyPolicyInitialPanel::PrivacyPolicyHostVariable, GetParam().host);
    Open();
    Click(std::string(Frame) + "btnPrivacyPolicy");
    // Each recorded entry is one command with its arguments. Comparing the whole list shows that
    // one press opens one page, once.
    EXPECT_EQ(engine::UrlOpener::Recorded(), (std::vector<std::vector<std::string>>{{"xdg-open", GetParam().opened}}));
    EXPECT_EQ(GetParam().opened, PrivacyPolicyInitialPanel::PrivacyPolicyUrl());
    EXPECT_TRUE(IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, OptionsPolicyLinkTest,
    ::testing::Values(PolicyHostCase{"Default", nullptr, "https://pollivane.example/privacyPolicy/Pollivane"},
                      PolicyHostCase{"Set", "policies.example.org", "https://policies.example.org/privacyPolicy/Pollivane"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsScreenTest, EveryButtonIsLargeEnoughToTouch) {
    // Works out to 48 × 1080 / 540 = 96, so a button has to measure at least 96 in both
    // directions.
    constexpr float MinTouchTarget = 48.0f * 1080.0f / 540.0f;
    Open();
    // The gear lies outside the options screen, so the search below the screen cannot find it and
    // it is added by hand.
    std::vector<engine::Button*> buttons = Find(Screen)->GetComponentsInChildren<engine::Button>(true);
    buttons.push_back(Find(Gear)->GetComponent<engine::Button>());
    // The lower bound keeps the loop from passing on an empty or short list. Seven are the three
    // switches, the close, delete and policy buttons, and the gear.
    ASSERT_GE(buttons.size(), 7u);
    for (const engine::Button* button : buttons) {
        const engine::RectF rect = RectOf(button->gameObject());
        EXPECT_GE(rect.width, MinTouchTarget) << button->Name();
        EXPECT_GE(rect.height, MinTouchTarget) << button->Name();
    }
}

// A bare options screen for the launch fixture's market scene, which has no interface of its own.
constexpr const char* BareOptionsScreen = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Options", "parent": 1, "active": false, "components": [
    {"type": "RectTransform"},
    {"type": "OptionsPopupScreenView", "frame": 2, "_musicToggleButton": 3, "_soundToggleButton": 4,
     "_vibrationToggleButton": 5, "btnDeleteAnalyticsData": 6, "txtPlayerId": 7}]},
  {"id": 3, "name": "Music", "parent": 2, "components": [
    {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, {"type": "ToggleButtonView", "btn": 3, "icon": 3}]},
  {"id": 4, "name": "Sound", "parent": 2, "components": [
    {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, {"type": "ToggleButtonView", "btn": 4, "icon": 4}]},
  {"id": 5, "name": "Vibration", "parent": 2, "components": [
    {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, {"type": "ToggleButtonView", "btn": 5, "icon": 5}]},
  {"id": 6, "name": "Delete", "parent": 2, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
  {"id": 7, "name": "PlayerId", "parent": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]}
]})";

class OptionsNextLaunchTest : public LaunchTestSetup {};

TEST_F(OptionsNextLaunchTest, AfterTheDeleteButtonTheNextLaunchNeitherAsksNorCollects) {
    Launch();
    H().Step();
    Click(ContinueButton);
    StepUntilMarket();
    // The first run must really be collecting, or the later checks that nothing is collected would
    // prove nothing.
    ASSERT_TRUE(Services().DataCollectionStarted());

    // Adds the screen to the market scene that is already running. Its object is placed inactive,
    // so it has to be shown before its delete button is pressed.
    engine::SceneBuilder::Build(engine::Json::parse(BareOptionsScreen), "BareOptionsScreen");
    H().Find("Canvas/Options")->GetComponent<OptionsPopupScreenView>()->Show();
    H().StepSeconds(0.25);
    H().Find("Canvas/Options/Delete")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(Services().DataCollectionStarted());

    // The second launch sees only what the first run saved. The panel stays away because the
    // policy is still marked as shown, although its acceptance was withdrawn.
    Restart();
    Launch();
    H().Step();
    EXPECT_FALSE(PanelShown());
    StepUntilMarket();
    EXPECT_EQ(H().Engine().ActiveSceneName(), MarketScene);
    EXPECT_FALSE(GameStateViewModel::SettingsViewModel().PrivacyPolicyAccepted.Value());
    EXPECT_FALSE(Services().DataCollectionStarted());
    GameAnalytics::SendEvent("marketUnlocked", "marketName=Pizzeria");
    const std::filesystem::path store = H().DataDirectory() / engine::Analytics::kFileName;
    // The store may be absent or empty. The order of the two conditions matters, since file_size
    // throws for a file that does not exist.
    EXPECT_TRUE(!std::filesystem::exists(store) || std::filesystem::file_size(store) == 0u);
    // The whole list is compared, so one request more in the second launch would fail the test.
    // The environment passed to Initialize depends on the kind of build, hence the choice.
    EXPECT_EQ(Services().Calls(), (std::vector<GameServicesCall>{
                                      {GameServicesRequest::Initialize, engine::Application::IsDebugBuild()
                                                                            ? StartupBehaviour::DevelopmentEnvironment
                                                                            : StartupBehaviour::ProductionEnvironment},
                                      {GameServicesRequest::SignInAnonymously, ""}}));
}

}  // namespace
}  // namespace game
