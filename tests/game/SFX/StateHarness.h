#pragma once
// A harness on the market-services fixture scenes (tests/fixtures/services) over a new game's state built from
// the "viewmodels" fixture configuration, with the save scheduler and the silent audio backend's history.
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameTestSetup.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {

class StateHarness : public SaveGameTestSetup {
protected:
    StateHarness() : SaveGameTestSetup("viewmodels") {
        engine::Log::SetStderrEnabled(false);
        engine::Audio::UseSilent();
        GameStateViewModel::Reset();
        SaveGameService::Load();  // reads the configuration while its root is current
        _harness.emplace(NIBBOLT_TEST_FIXTURES "/services");
        engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    }
    ~StateHarness() override {
        _harness.reset();
        GameStateViewModel::Reset();
        engine::Audio::UseSilent();
        engine::Log::SetStderrEnabled(true);
    }

    harness::Harness& H() { return *_harness; }
    static GameStateSettingsViewModel& Settings() { return GameStateViewModel::SettingsViewModel(); }

    // The clips the silent backend was asked to play, in order, with their volumes.
    static std::vector<std::string> Played() {
        std::vector<std::string> played;
        for (const auto& sound : engine::Audio::Silent()->History())
            played.push_back(sound.clip + "@" + std::to_string(sound.volume).substr(0, 4) + (sound.loop ? " loop" : ""));
        return played;
    }

    std::optional<harness::Harness> _harness;
};

}  // namespace game
