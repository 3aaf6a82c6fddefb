#pragma once
// What the launch tests share: a harness on the "launch" fixture content (two small markets whose scenes are
// one object each, and test saves) that loads the shipped launch scene, scripted game services, clicks at canvas
// points through the pointer, and a restart that carries the written save over to a fresh run. The game's static
// state is reset around every test.
#include "game/Configuration/ConfigurationService.h"
#include "game/FTUE/PrivacyPolicyInitialPanel.h"
#include "game/GameState/GameAnalytics.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/base/Log.h"
#include "engine/base/UrlOpener.h"
#include "engine/base/Vibration.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/GameServices.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace game {

// Sets (or, with none, removes) an environment variable for as long as it lives.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _previous = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironmentVariable() {
        if (_previous) {
            setenv(_name.c_str(), _previous->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string _name;
    std::optional<std::string> _previous;
};

class LaunchTestSetup : public ::testing::Test {
protected:
    static constexpr const char* MarketScene = "FruitOasisFloor";

    LaunchTestSetup() {
        engine::Log::SetStderrEnabled(false);
        engine::UrlOpener::SetRecording(true);
        NewRun();
    }
    ~LaunchTestSetup() override {
        _harness.reset();
        ResetGameState();
        engine::UrlOpener::SetRecording(false);
        engine::UrlOpener::ClearRecorded();
        engine::Vibration::SetEnabled(true);
        engine::Log::SetStderrEnabled(true);
    }

    harness::Harness& H() { return *_harness; }
    engine::GameServices& Services() { return H().Engine().System<engine::GameServices>(); }
    engine::Analytics& Analytics() { return H().Engine().System<engine::Analytics>(); }

    // Builds the launch scene as the run does; its first frame starts the launch.
    void Launch() { H().LoadScene(engine::Application::LaunchScene); }
    // Launches and steps until the market scene replaced the launch scene (or a second of frames passed).
    void LaunchToMarket() {
        Launch();
        StepUntilMarket();
    }
    void StepUntilMarket() {
        for (int frame = 0; frame < 60 && H().Engine().ActiveSceneName() == engine::Application::LaunchScene; ++frame)
            H().Step();
    }

    PrivacyPolicyInitialPanel* Panel() {
        engine::GameObject* go = H().Find("PrivacyPolicyCanvas/PrivacyPolicyInitialPanel");
        return go ? go->GetComponent<PrivacyPolicyInitialPanel>() : nullptr;
    }
    bool PanelShown() { return Panel() && Panel()->gameObject()->ActiveInHierarchy(); }

    // A press and a release at a point of the reference canvas, one frame each.
    void ClickAt(engine::Vector2 canvasPoint) {
        const engine::Vector2 window = engine::Screen::CanvasToWindow(canvasPoint);
        engine::Input::PointerDown(window);
        H().Step();
        engine::Input::PointerUp(window);
        H().Step();
    }
    void Click(const std::string& path) {
        engine::GameObject* go = H().Find(path);
        ASSERT_NE(go, nullptr) << path;
        ClickAt(go->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    }
    static constexpr const char* ContinueButton = "PrivacyPolicyInitialPanel/Card/btnContinue";
    static constexpr const char* PolicyButton = "PrivacyPolicyInitialPanel/Card/btnPrivacyPolicy";
    // The dim area below the card.
    void ClickOutsideTheCard() { ClickAt({540.0f, 120.0f}); }

    std::optional<std::string> SavedText() { return H().Store().TryGetString(SaveGameService::SavedGameKey); }
    std::shared_ptr<SaveData> Saved() {
        auto text = SavedText();
        return text ? SaveDataSerializer::Read(*text) : nullptr;
    }

    // The game quits (writing a pending save, as on quit) and starts again on the same saved data.
    void Restart() {
        if (auto* scheduler = SaveGameManager::Instance().Get()) scheduler->WritePendingSave();
        const std::optional<std::string> saved = SavedText();
        const std::optional<std::string> playerId = H().Store().TryGetString("GameServices.PlayerId");
        _harness.reset();
        NewRun();
        if (saved) H().Store().SetString(SaveGameService::SavedGameKey, *saved);
        if (playerId) H().Store().SetString("GameServices.PlayerId", *playerId);
        H().Store().Save();
    }

private:
    static void ResetGameState() {
        GameStateViewModel::Reset();
        SaveGameService::Reset();
        SaveGameService::SetStore(nullptr);
        ConfigurationService::Reset();
        GameAnalytics::SetSender(nullptr);
        engine::Input::Reset();
    }

    void NewRun() {
        ResetGameState();
        _harness.emplace(NIBBOLT_TEST_FIXTURES "/launch");
        ConfigurationService::Reset();
        // Before the canvas makes the UI system, so the pointer's edges are latched before the UI routes them.
        H().Engine().System<engine::InputSystem>();
        H().Engine().SetSceneLoader([](engine::Engine& running, const std::string& name) {
            if (name != engine::Application::LaunchScene) return engine::SceneBuilder::LoadSceneFromAssets(running, name);
            std::ifstream in(NIBBOLT_ASSETS_DIR "/scenes/Launch.json");
            engine::SceneBuilder::Build(engine::Json::parse(in), "scenes/Launch.json");
        });
    }

    std::optional<harness::Harness> _harness;
};

}  // namespace game
