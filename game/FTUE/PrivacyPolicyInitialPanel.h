#pragma once
// The consent panel of the first start: Continue gives consent, the dismiss area around the card does not, and
// the link opens the privacy policy in the browser. The launch shows it once and records the answer; the first
// choice is final. It must be active when the launch scene loads: its creation step wires the buttons and hides
// it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Button.h"

#include <string>

namespace game {

class PrivacyPolicyInitialPanel final : public engine::Component {
public:
    // A host name with an optional port ("policies.example.org", "localhost:8080"); anything else is ignored.
    static constexpr const char* PrivacyPolicyHostVariable = "NIBBOLT_PRIVACY_POLICY_HOST";
    static constexpr const char* DefaultPrivacyPolicyHost = "pollivane.example";
    static constexpr const char* PrivacyPolicyPath = "/privacyPolicy/Pollivane";

    engine::Handle<engine::Button> btnContinue;
    engine::Handle<engine::Button> btnPrivacyPolicy;
    engine::Handle<engine::Button> btnDismiss;

    void VisitFields(engine::FieldVisitor& v) override;

    // Shows the panel; true once the player continued, false when the panel was dismissed.
    engine::Task<bool> ShowPrivacyPolicyAsync();
    void OnContinueClick();
    void OnPanelDismisserClicked();
    void OnPrivacyPolicyClick();
    void Close();

    // Always https: the address leaves the game for the system's browser.
    static std::string PrivacyPolicyUrl();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TaskCompletionSource<bool> _tcs;
};

}  // namespace game
