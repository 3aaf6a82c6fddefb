#pragma once
// The boot component of the launch scene. When created it connects the platform services and loads the saved
// game; a load that fails (a configuration that breaks a rule) ends the run with its error. On its first frame
// it runs the launch, each step awaited: the analytics log emptied while consent is not given, privacy consent
// on the first start, the game-services platform with an anonymous sign-in, the analytics SDK, then Main. Game
// services or analytics that fail to start, and a failed sign-in, are logged and the launch goes on without them.
#include "game/FTUE/PrivacyPolicyInitialPanel.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"

namespace game {

class StartupBehaviour final : public engine::Component {
public:
    static constexpr const char* DevelopmentEnvironment = "development";
    static constexpr const char* ProductionEnvironment = "production";

    engine::Handle<PrivacyPolicyInitialPanel> privacyPolicyPanel;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("privacyPolicyPanel", privacyPolicyPanel); }

    // Registers the debug options (debug builds), counts the session, requests the current market's scene and
    // makes the vibration switch follow the setting.
    void Main();
    // Touches nothing of the launch scene, so it keeps working for the whole run.
    static void OnVibrationEnabledValueChanged(bool oldValue, bool newValue);

protected:
    void Awake() override;
    void Start() override;

private:
    // What the save service, the game services and analytics need before the save is loaded.
    static void ConnectPlatformServices();
    engine::Task<void> Launch();
    static void DeleteAnalyticsDataWithoutConsent();
    engine::Task<void> AskForPrivacyPolicyConsent();
    engine::Task<void> InitializeGameServices();
    engine::Task<void> SignInAnonymouslyAsync();
    static void InitializeAnalytics();

    // Kept for the run: the launch scene goes, the setting stays.
    static inline engine::Subscription s_vibrationEnabledChanged;
};

}  // namespace game
