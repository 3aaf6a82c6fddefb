/*
 * Puts the static state of the clock and SaveGameService in place in the constructor and takes it
 * away in the destructor. As SetUp is not used for this, a derived fixture's constructor can
 * already load a save, and its destructor still finds the store. Tests put texts in through
 * LoadDocument and read them back with Stored.
 */
#pragma once
// What the save tests share: a fixture configuration ("valid" unless told another), an in-memory store, a virtual wall clock at
// 2024-05-01 12:00 local time (+02:00) and a log capture.
#include "game/Configuration/StateFixtureRoot.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/DateTime.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace game {

class SaveGameTestSetup : public ::testing::Test {
protected:
    // 2024-05-01 10:00:00 UTC
    static constexpr int64_t kStartUtcTicks = 638'501'544'000'000'000;

    explicit SaveGameTestSetup(const std::string& fixture = "valid") : _root(fixture) {
        auto start = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            DateTime::Duration(kStartUtcTicks - DateTime::UnixEpochTicks)));
        _clock = std::make_shared<engine::VirtualWallClock>(start, std::chrono::hours(2));
        engine::Time::SetClock(_clock);
        SaveGameService::Reset();
        SaveGameService::SetStore(_store);
    }
    ~SaveGameTestSetup() override {
        SaveGameService::Reset();
        SaveGameService::SetStore(nullptr);
        engine::Time::SetClock(nullptr);
    }

    std::optional<std::string> Stored(const char* key = SaveGameService::SavedGameKey) const {
        return _store->TryGetString(key);
    }
    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(NIBBOLT_TEST_FIXTURES) + "/state/saves/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Stores the document and loads it.
    SaveData& LoadDocument(const std::string& text) {
        _store->SetString(SaveGameService::SavedGameKey, text);
        SaveGameService::Load();
        // A Load that throws does not get this far, so there is a tree here. The reference is into
        // the service's tree and must not be used after Reset.
        return *SaveGameService::SaveData();
    }

    StateFixtureRoot _root;
    std::shared_ptr<engine::VirtualWallClock> _clock;
    // Held here as well, so a test can take it from the service with SetStore(nullptr), still
    // count its writes and put it back.
    std::shared_ptr<MemorySaveStore> _store = std::make_shared<MemorySaveStore>();
    engine::LogCapture _log;
};

}  // namespace game
