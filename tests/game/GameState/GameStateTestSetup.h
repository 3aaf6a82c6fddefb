#pragma once
// What the state model's tests share: the save tests' set-up on the "viewmodels" fixture configuration with a
// new game loaded, an engine with the save scheduler and an analytics recorder. The facade builds itself at the
// test's first use of it.
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/ScriptedServices.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameTestSetup.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {

class GameStateTestSetup : public SaveGameTestSetup {
protected:
    GameStateTestSetup() : SaveGameTestSetup("viewmodels") {
        engine::Log::SetStderrEnabled(false);
        GameStateViewModel::Reset();
        SaveGameService::Load();
        _engine.emplace();
        _engine->SetSceneLoader([this](engine::Engine&, const std::string& name) { loadedScenes.push_back(name); });
        _scheduler = engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    }
    ~GameStateTestSetup() override {
        _engine.reset();
        GameStateViewModel::Reset();
        engine::Log::SetStderrEnabled(true);
    }

    static SaveData& Saved() { return *SaveGameService::SaveData(); }
    static GameStatePlayerViewModel& Player() { return GameStateViewModel::GameStatePlayerViewModel(); }
    static MarketStateViewModel& Market(MarketType type) { return *GameStateViewModel::MarketsViewModels().At(type); }

    // Whether a save was queued since the last call; the pending save is written, so the next call starts over.
    bool TakeQueuedSave() {
        bool queued = _scheduler->SaveQueued();
        _scheduler->WritePendingSave();
        return queued;
    }
    void Frame(float seconds = 0.02f) { _engine->Frame(seconds); }

    AnalyticsRecorder _analytics;
    std::optional<engine::Engine> _engine;
    SaveGameManager* _scheduler = nullptr;
    std::vector<std::string> loadedScenes;
};

}  // namespace game
