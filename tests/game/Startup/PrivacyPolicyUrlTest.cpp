/*
 * Checks the privacy policy address against a table of host settings. Each case sets or removes
 * the environment variable, asks the panel class for the address and counts the warnings. No scene
 * or harness is needed, as PrivacyPolicyUrl is static; the shared setup only lends the scoped
 * variable.
 */
#include "game/Startup/LaunchTestSetup.h"

#include "game/FTUE/PrivacyPolicyInitialPanel.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct HostCase {
    const char* name;
    const char* setting;  // none: unset
    const char* url;
    // True where the setting is refused: the default address is used and one warning is logged.
    bool warned;
};

class PrivacyPolicyUrlTest : public ::testing::TestWithParam<HostCase> {};

// The host comes from the environment, so only a plain host name (and port) may reach the browser.
TEST_P(PrivacyPolicyUrlTest, IsSecureOnTheHostSetOrTheDefault) {
    // Created before the call, so that the capture sees its warning.
    engine::LogCapture log;
    // A null setting removes the variable; either way the former value returns when the test ends.
    ScopedEnvironmentVariable host(PrivacyPolicyInitialPanel::PrivacyPolicyHostVariable, GetParam().setting);
    EXPECT_EQ(PrivacyPolicyInitialPanel::PrivacyPolicyUrl(), GetParam().url);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), GetParam().warned ? 1u : 0u);
}

constexpr const char* kDefault = "https://pollivane.example/privacyPolicy/Pollivane";

// A refused setting is dropped whole, not repaired: with port 70000, above the highest port 65535,
// the valid host name in front of it is not used either.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrivacyPolicyUrlTest,
    ::testing::Values(HostCase{"Unset", nullptr, kDefault, false}, HostCase{"Empty", "", kDefault, false},
                      HostCase{"Host", "policies.example.org", "https://policies.example.org/privacyPolicy/Pollivane", false},
                      HostCase{"HostAndPort", "localhost:8443", "https://localhost:8443/privacyPolicy/Pollivane", false},
                      HostCase{"Scheme", "http://policies.example.org", kDefault, true},
                      HostCase{"Path", "policies.example.org/other?page=1", kDefault, true},
                      HostCase{"Credentials", "user@policies.example.org", kDefault, true},
                      HostCase{"Blank", "policies example.org", kDefault, true},
                      HostCase{"Quote", "policies.example.org\";x", kDefault, true},
                      HostCase{"EmptyLabel", "policies..example.org", kDefault, true},
                      HostCase{"HyphenFirst", "-policies.example.org", kDefault, true},
                      HostCase{"PortOutOfRange", "policies.example.org:70000", kDefault, true},
                      HostCase{"NoPort", "policies.example.org:", kDefault, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
