#pragma once
// What the tutorial overlay's tests share: the shipped markets and interface prefab, a new game in an in-memory
// store whose saved tutorial flags a test sets before the scene is built, and the fixture scene: the MarketUI
// prefab (with its menu bar) over a floor that counts the touches reaching it.
#include "game/Configuration/ConfigurationService.h"
#include "game/FTUE/FTUEManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchFilter.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace game {

// The saved tutorial steps.
struct Flags {
    bool joystickDone = false;
    bool upgradeInProgress = false;
    bool upgradeDone = false;
    bool marketsInProgress = false;
    bool marketsDone = false;
};

class FTUETestSetup : public ::testing::Test {
protected:
    static constexpr const char* Overlay = "MarketUI/FTUEOverlay";

    FTUETestSetup() {
        engine::Log::SetStderrEnabled(false);
        ResetGameState();
        SaveGameService::SetStore(_store);
        SaveGameService::Load();
        // Before the canvases make the UI system, so the pointer's edges are latched before the UI routes them.
        h.Engine().System<engine::InputSystem>();
    }
    ~FTUETestSetup() override {
        _harness.reset();  // the scene's save scheduler writes its pending save while the save is still there
        ResetGameState();
        SaveGameService::SetStore(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    static SaveData& Saved() { return *SaveGameService::SaveData(); }
    static void SaveFlags(const Flags& flags) {
        Saved().JoystickFTUEDone = flags.joystickDone;
        Saved().UpgradeScreenFTUEInProgress = flags.upgradeInProgress;
        Saved().UpgradeScreenFTUEDone = flags.upgradeDone;
        Saved().MarketsFTUEInProgress = flags.marketsInProgress;
        Saved().MarketsFTUEDone = flags.marketsDone;
    }

    // Builds the fixture scene and runs its first frame (the restore from the saved flags).
    void BuildScene() {
        std::ifstream in(NIBBOLT_TEST_FIXTURES "/ui/FTUE.json");
        engine::SceneBuilder::Build(engine::Json::parse(in), "ui/FTUE.json");
        Find("Floor")->GetComponent<engine::Button>()->onClick.AddListener([this] { ++floorTouches; });
        h.Step();
    }

    engine::GameObject* Find(const std::string& path) const {
        engine::GameObject* go = h.Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // Shown by its own switch (the overlay's parts are also hidden with the overlay).
    bool Shown(const std::string& path) const { return Find(path)->ActiveSelf(); }
    FTUEManager* Manager() const { return Find(Overlay)->GetComponent<FTUEManager>(); }
    engine::MaskHole* PassThroughHole() const {
        return Find(Overlay)->GetComponent<engine::TouchFilter>()->Target();
    }
    static engine::RectF RectOf(engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->CanvasRect(); }

    // Whether a save was queued since the last call.
    static bool TakeQueuedSave() {
        SaveGameManager* scheduler = SaveGameManager::Instance().Get();
        const bool queued = scheduler->SaveQueued();
        scheduler->WritePendingSave();
        return queued;
    }

    void ClickAt(engine::Vector2 canvasPoint) {
        const engine::Vector2 window = engine::Screen::CanvasToWindow(canvasPoint);
        engine::Input::PointerDown(window);
        h.Step();
        engine::Input::PointerUp(window);
        h.Step();
    }
    void Click(const std::string& path) { ClickAt(RectOf(Find(path)).Center()); }

private:
    std::optional<harness::Harness> _harness;

protected:
    harness::Harness& h = _harness.emplace();
    int floorTouches = 0;

private:
    static void ResetGameState() {
        GameStateViewModel::Reset();
        SaveGameService::Reset();
        ConfigurationService::Reset();
        engine::Input::Reset();
    }

    std::shared_ptr<MemorySaveStore> _store = std::make_shared<MemorySaveStore>();
};

}  // namespace game
