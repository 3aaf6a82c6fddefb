#pragma once
// What the state model's tests share: the "viewmodels" fixture configuration, an in-memory store holding a new
// game, a virtual wall clock at 2024-05-01 12:00 local time (+02:00), an engine with the save scheduler, a log
// capture and an analytics recorder. The facade builds itself at the test's first use of it.
#include "game/Configuration/StateFixtureRoot.h"
#include "game/Player/GameStateViewModel.h"
#include "game/Player/ScriptedServices.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/DateTime.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GameStateTestSetup : public ::testing::Test {
protected:
    // 2024-05-01 10:00:00 UTC
    static constexpr int64_t kStartUtcTicks = 638'501'544'000'000'000;

    GameStateTestSetup() : _root("viewmodels") {
        auto start = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            DateTime::Duration(kStartUtcTicks - DateTime::UnixEpochTicks)));
        _clock = std::make_shared<engine::VirtualWallClock>(start, std::chrono::hours(2));
        engine::Time::SetClock(_clock);
        engine::Log::SetStderrEnabled(false);
        GameStateViewModel::Reset();
        SaveGameService::Reset();
        SaveGameService::SetStore(_store);
        SaveGameService::Load();
        _engine.emplace();
        _engine->SetSceneLoader([this](engine::Engine&, const std::string& name) { loadedScenes.push_back(name); });
        _scheduler = engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    }
    ~GameStateTestSetup() override {
        _engine.reset();
        GameStateViewModel::Reset();
        SaveGameService::Reset();
        SaveGameService::SetStore(nullptr);
        engine::Time::SetClock(nullptr);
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

    StateFixtureRoot _root;
    std::shared_ptr<engine::VirtualWallClock> _clock;
    std::shared_ptr<MemorySaveStore> _store = std::make_shared<MemorySaveStore>();
    engine::LogCapture _log;
    AnalyticsRecorder _analytics;
    std::optional<engine::Engine> _engine;
    SaveGameManager* _scheduler = nullptr;
    std::vector<std::string> loadedScenes;
};

}  // namespace game
