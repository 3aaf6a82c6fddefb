/*
 * Takes the game from process start to the request for its first market scene. Awake does the
 * synchronous part, and Start sets off the Launch coroutine, whose steps run strictly one after
 * another because later ones read the consent that earlier ones settle. AwaitAnswer turns the
 * platform's callback requests into tasks, and an error answer surfaces at the co_await as a
 * GameServicesException. Each step handles its own expected failures, which is how Launch gets to
 * Main without a working platform.
 */
#include "game/Startup/StartupBehaviour.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/GameState/GameAnalytics.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/PreferencesSaveStore.h"
#include "game/SaveGame/SaveGameService.h"

#ifdef NIBBOLT_DEBUG_BUILD
#include "game/Startup/DebugOptionsRegistration.h"

#include "engine/platform/debug/DebugOptions.h"
#endif

#include "engine/base/Log.h"
#include "engine/base/PreferencesStore.h"
#include "engine/base/Vibration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/GameServices.h"
#include "engine/platform/services/PreferencesPlayerIdStore.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(StartupBehaviour);

namespace {

// A game-services request the platform answered with an error.
class GameServicesException : public std::runtime_error {
public:
    // Joins kind and message into one text, so the handlers below only need to log what().
    explicit GameServicesException(const engine::GameServicesError& error)
        : std::runtime_error(fmt::format("{0}: {1}", engine::Name(error.kind), error.message)) {}
};

// The platform answers on a later frame through a callback; the launch awaits the answer.
template <class Request>
engine::Task<void> AwaitAnswer(Request request) {
    // The callback keeps its own copy of the source, since this function has returned by the time
    // a later answer comes. Completing the copy completes the task returned here.
    engine::TaskCompletionSource<void> answered;
    request([answered](const std::optional<engine::GameServicesError>& error) mutable {
        if (error) {
            answered.SetException(std::make_exception_ptr(GameServicesException(*error)));
        } else {
            answered.SetResult();
        }
    });
    return answered.GetTask();
}

engine::GameServices& Services() { return engine::Engine::Current().System<engine::GameServices>(); }

}  // namespace

void StartupBehaviour::Awake() {
    try {
        // Must come first: the load reads through the store that this call sets.
        ConnectPlatformServices();
        SaveGameService::Load();
    } catch (...) {
        // Nothing can run without the saved game and the configuration.
        engine::Engine::Current().FailRun(std::current_exception());
    }
}

// Nothing awaits the launch, so no caller is there to handle its errors; the steps catch the ones
// they expect.
void StartupBehaviour::Start() { Launch().Forget(); }

void StartupBehaviour::ConnectPlatformServices() {
    // One preferences store serves both the saved game and the player id, and its directory also
    // holds the analytics data.
    engine::PreferencesStore& preferences = engine::PreferencesStore::Instance();
    SaveGameService::SetStore(std::make_shared<PreferencesSaveStore>(preferences));
    engine::Engine& running = engine::Engine::Current();
    running.System<engine::GameServices>().SetPlayerIdStore(
        std::make_shared<engine::PreferencesPlayerIdStore>(preferences));
    running.System<engine::Analytics>().SetDataDirectory(preferences.Directory());
    GameAnalytics::SetSender([](const std::string& eventName, const std::string& parameter) {
        // The engine is looked up for each event and not captured, so an event sent while no
        // engine is current is dropped.
        if (engine::Engine::HasCurrent())
            engine::Engine::Current().System<engine::Analytics>().CustomEvent(eventName, parameter);
    });
}

engine::Task<void> StartupBehaviour::Launch() {
    DeleteAnalyticsDataWithoutConsent();
    // Has to finish before the services start, because InitializeGameServices reads the answer to
    // decide on data collection. In the other order, consent given on the first start would not
    // count in that run.
    co_await AskForPrivacyPolicyConsent();
    co_await InitializeGameServices();
    InitializeAnalytics();
    Main();
}

// Whatever the log still holds while consent is not given (a deletion that could not empty it) goes now.
void StartupBehaviour::DeleteAnalyticsDataWithoutConsent() {
    if (GameStateViewModel::SettingsViewModel().PrivacyPolicyAccepted.Value()) return;
    // A failed deletion is only logged. This step runs at each launch without consent, so the next
    // start tries again.
    try {
        engine::Engine::Current().System<engine::Analytics>().DeleteCollectedData();
    } catch (const std::exception& e) {
        engine::Log::Error("{0}", e.what());
    }
}

engine::Task<void> StartupBehaviour::AskForPrivacyPolicyConsent() {
    GameStateSettingsViewModel& settings = GameStateViewModel::SettingsViewModel();
    // Tests whether the panel was shown, not whether the policy was accepted, so a player who
    // refused is not asked again either.
    if (settings.PrivacyPolicyShown.Value()) co_return;
    // Recorded (and queued for saving) before the panel appears: a game closed on the panel does not ask again.
    settings.ShowPrivacyPolicy();
    const bool accepted = co_await privacyPolicyPanel->ShowPrivacyPolicyAsync();
    // A refusal writes nothing, and PrivacyPolicyAccepted keeps the value it had.
    if (accepted) GameStateViewModel::SettingsViewModel().AcceptPrivacyPolicy();
}

engine::Task<void> StartupBehaviour::InitializeGameServices() {
    const std::string environment = engine::Application::IsDebugBuild() ? DevelopmentEnvironment : ProductionEnvironment;
    try {
        // The lambda captures environment by reference, which holds because the string lives in
        // this coroutine's frame until the await is over.
        co_await AwaitAnswer(
            [&](engine::GameServicesCallback done) { Services().Initialize(environment, std::move(done)); });
    } catch (const GameServicesException& e) {
        // Without the platform there is no sign-in and no data collection to start.
        engine::Log::Error("{0}", e.what());
        co_return;
    }
    // A failed sign-in is caught inside and returns normally, so data collection below depends on
    // consent alone and not on a signed-in player.
    co_await SignInAnonymouslyAsync();
    // Read now: consent given a moment ago counts.
    if (GameStateViewModel::SettingsViewModel().PrivacyPolicyAccepted.Value()) Services().StartDataCollection();
}

engine::Task<void> StartupBehaviour::SignInAnonymouslyAsync() {
    try {
        co_await AwaitAnswer([](engine::GameServicesCallback done) { Services().SignInAnonymously(std::move(done)); });
    } catch (const GameServicesException& e) {
        engine::Log::Error("{0}", e.what());
        // Without this return the log would report a success and a player id after a failed
        // sign-in.
        co_return;
    }
    engine::Log::Info("Sign in anonymously succeeded!");
    engine::Log::Info("PlayerID: {0}", Services().PlayerId());
}

void StartupBehaviour::InitializeAnalytics() {
    auto& analytics = engine::Engine::Current().System<engine::Analytics>();
    try {
        analytics.Initialize();
    } catch (const std::exception& e) {
        engine::Log::Error("{0}", e.what());
        // Push notifications build on an initialized SDK, so a failed start leaves them out as
        // well.
        return;
    }
    analytics.InitializePushNotifications();
}

void StartupBehaviour::Main() {
#ifdef NIBBOLT_DEBUG_BUILD
    DebugOptionsRegistration::Register(engine::Engine::Current().System<engine::DebugOptions>());
#endif
    GameStateViewModel::StartSession();
    // The saved market selects the configuration, and the configuration names the scene, so the
    // save must be loaded by now.
    const auto& market = ConfigurationService::GetMarketConfiguration(SaveGameService::SaveData()->CurrentMarket);
    // Only requests the scene; the vibration setup below still runs in this call.
    engine::Engine::Current().LoadScene(market->Scene);

    auto& vibrationEnabled = GameStateViewModel::SettingsViewModel().VibrationEnabled;
    // Applies the current value directly, and the subscription below then passes on later changes.
    // Its lambda captures nothing, so it holds no reference to this component.
    engine::Vibration::SetEnabled(vibrationEnabled.Value());
    s_vibrationEnabledChanged = vibrationEnabled.ValueChanged.Subscribe(
        [](const bool& oldValue, const bool& newValue) { OnVibrationEnabledValueChanged(oldValue, newValue); });
}

void StartupBehaviour::OnVibrationEnabledValueChanged(bool, bool newValue) { engine::Vibration::SetEnabled(newValue); }

}  // namespace game
