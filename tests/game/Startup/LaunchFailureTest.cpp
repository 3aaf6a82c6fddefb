/*
 * Runs the whole application headless on a temporary assets directory, built from the shipped
 * launch scene and the invalid fixture content, and checks how the run ends. The fixture prepares
 * the directories and captures the log; the test then reads the exit code, the frame count, the
 * last log record and the preferences. The destructor puts back the static state of the engine and
 * the game for the tests that follow.
 */
#include "game/Configuration/ConfigurationService.h"
#include "game/GameState/GameAnalytics.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/SaveGameService.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/PreferencesStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessRunner.h"
#include "harness/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game {
namespace {

namespace fs = std::filesystem;

// The whole run, as the executable makes it, on the shipped launch scene and a market that fails validation.
class LaunchFailureTest : public ::testing::Test {
protected:
    LaunchFailureTest() : _previousRoot(engine::Resources::Root()) {
        engine::Log::SetStderrEnabled(false);
        fs::create_directories(_assets.Path() / "scenes");
        fs::copy_file(fs::path(NIBBOLT_ASSETS_DIR) / "scenes" / "Launch.json", _assets.Path() / "scenes" / "Launch.json");
        // Without an overwrite option this throws on a file that already exists, so the fixture
        // content must not bring its own scenes/Launch.json.
        fs::copy(fs::path(NIBBOLT_TEST_FIXTURES) / "launch" / "invalid", _assets.Path(), fs::copy_options::recursive);
    }
    ~LaunchFailureTest() override {
        // The destructor body runs before the members are destroyed, so the root no longer points
        // into _assets when that directory object goes.
        engine::Resources::SetRoot(_previousRoot);
        GameStateViewModel::Reset();
        SaveGameService::Reset();
        SaveGameService::SetStore(nullptr);
        ConfigurationService::Reset();
        GameAnalytics::SetSender(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    fs::path _previousRoot;
    harness::TemporaryDirectory _assets;
    harness::TemporaryDirectory _data;
    engine::LogCapture _log;
};

TEST_F(LaunchFailureTest, AConfigurationThatFailsValidationEndsTheRunWithItsMessageLast) {
    engine::RunOptions options;
    options.Headless = true;
    options.Frames = 10;
    options.AssetsDirectory = _assets.Path();
    options.DataDirectory = _data.Path();
    engine::HeadlessRunner runner(options);

    EXPECT_EQ(engine::Application::Run(options, runner), 1);
    // Ten frames were asked for, so 0 means the run ended before its first frame.
    EXPECT_EQ(runner.FramesRun(), 0);
    // Has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(_log.Records().empty());
    EXPECT_EQ(_log.Records().back().level, engine::LogLevel::Error);
    EXPECT_EQ(_log.Records().back().message,
              "Market: Broken Oasis - Unlockable object 'SHELF_1' has a price of 0 or less");
    EXPECT_FALSE(engine::PreferencesStore::Instance().HasKey(SaveGameService::SavedGameKey));
}

}  // namespace
}  // namespace game
