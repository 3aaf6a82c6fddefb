#pragma once
// The headless test harness for engine and game tests.
//
//   harness::Harness h(NIBBOLT_TEST_FIXTURES "/core");  // optional: an assets root with fixture content
//   h.LoadScene("Lifecycle");                           // scenes/Lifecycle.json under that root
//   h.Step(10);                                         // ten frames of 1/60 s
//   h.StepSeconds(2.5);                                 // as many frames as 2.5 s of game time need
//   h.AdvanceClock(std::chrono::hours(3));              // the wall clock moves only when told to
//   auto* shelf = h.Find("Market/Shelf 1");             // active or not; null when there is none
//   EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "..."));
//   EXPECT_EQ(h.Store().GetString("SavedGame"), "...");
//
// A harness owns one Engine (the current one while it lives) with the scene loader of SceneBuilder, a fresh
// data directory that the process-wide PreferencesStore is opened on (removed with the harness), a
// VirtualWallClock set into Time and a LogCapture. The assets root, the previous clock and the log switch (a
// market scene turns it off outside debug builds) come back when it goes. Use one harness at a time.
#include "engine/base/Log.h"
#include "engine/base/PreferencesStore.h"
#include "engine/core/Engine.h"
#include "engine/time/WallClock.h"
#include "harness/TemporaryDirectory.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace harness {

class Harness {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Where the virtual wall clock starts: 2025-01-06 12:00:00 UTC, local offset 0, when the income of the debug
    // test saves falls due.
    static engine::WallClock::TimePoint ClockStart();

    Harness();
    explicit Harness(std::filesystem::path assetsRoot);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& Engine() { return *_engine; }
    // Unloads the running scene and builds the named one at once; its start steps run in the next frame.
    void LoadScene(const std::string& name);
    void Step(int frames = 1, float deltaSeconds = kFrameSeconds);
    // Steps whole frames until at least this much game time has passed.
    void StepSeconds(double seconds, float deltaSeconds = kFrameSeconds);
    void AdvanceClock(std::chrono::system_clock::duration by) { _clock->Advance(by); }
    engine::VirtualWallClock& Clock() { return *_clock; }

    // An object by name or path ("Parent/Child"), active or not; null when there is none.
    engine::GameObject* Find(const std::string& nameOrPath) const;

    engine::LogCapture& Log() { return _log; }
    engine::PreferencesStore& Store() { return engine::PreferencesStore::Instance(); }
    const std::filesystem::path& DataDirectory() const { return _dataDirectory.Path(); }

private:
    engine::LogCapture _log;
    TemporaryDirectory _dataDirectory;
    std::optional<std::filesystem::path> _previousAssetsRoot;
    std::shared_ptr<engine::VirtualWallClock> _clock;
    std::shared_ptr<engine::WallClock> _previousClock;
    bool _logWasEnabled = engine::Log::Enabled();
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace harness
