/*
 * Checks that the game id follows the environment variable whenever it is asked for, and falls
 * back to the build default when the variable is unset or empty.
 */
#include "engine/platform/ads/AdSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Restores the variable as the test found it.
class GameIdVariable {
public:
    GameIdVariable() {
        if (const char* value = std::getenv(AdSettings::kGameIdVariable)) _saved = value;
    }
    ~GameIdVariable() {
        // A variable that was not set is removed again, because setting it to an empty string
        // would leave a different environment behind.
        if (_saved) {
            setenv(AdSettings::kGameIdVariable, _saved->c_str(), 1);
        } else {
            unsetenv(AdSettings::kGameIdVariable);
        }
    }

private:
    std::optional<std::string> _saved;
};

TEST(AdSettings, GameIdComesFromTheEnvironmentElseTheBuildDefault) {
    GameIdVariable restore;
    unsetenv(AdSettings::kGameIdVariable);
    EXPECT_EQ(AdSettings::GameId(), AdSettings::kDefaultGameId);
    setenv(AdSettings::kGameIdVariable, "", 1);
    EXPECT_EQ(AdSettings::GameId(), AdSettings::kDefaultGameId);
    setenv(AdSettings::kGameIdVariable, "4455667", 1);
    EXPECT_EQ(AdSettings::GameId(), "4455667");
}

}  // namespace
}  // namespace engine
