#pragma once
// Points the resources and the configuration service at one of the folders under tests/fixtures/state for as
// long as it lives, and back at the shipped assets afterwards.
#include "game/Configuration/ConfigurationService.h"

#include "engine/assets/Resources.h"

#include <string>

namespace game {

class StateFixtureRoot {
public:
    explicit StateFixtureRoot(const std::string& folder) {
        engine::Resources::SetRoot(std::string(NIBBOLT_TEST_FIXTURES) + "/state/" + folder);
        ConfigurationService::Reset();
    }
    ~StateFixtureRoot() {
        engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
        ConfigurationService::Reset();
    }
    StateFixtureRoot(const StateFixtureRoot&) = delete;
    StateFixtureRoot& operator=(const StateFixtureRoot&) = delete;
};

}  // namespace game
