/*
 * Exercises the analytics store, which appends events as JSON lines to a file under a data
 * directory. An event reaches the file after two steps, Initialize and then StartDataCollection;
 * without the first it is dropped with a warning, without the second it is dropped silently. The
 * fixture freezes the wall clock and gives the engine's Analytics a directory of its own, and the
 * tests read the file back to see what was written. Failures are provoked by a script or by
 * putting a directory where the file belongs.
 */
#include "engine/platform/services/Analytics.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running at the same time do not share a
        // store.
        directory = fs::temp_directory_path() /
                    ("nibbolt-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left if it ended before TearDown; old lines would
        // upset the counts.
        fs::remove_all(directory);
        // 2024-03-05 06:07:08.009 UTC
        Time::SetClock(std::make_shared<VirtualWallClock>(std::chrono::system_clock::time_point(
            std::chrono::milliseconds(1709618828009))));
        // The data directory is a subdirectory that is not created here, so writing the first
        // event also depends on Analytics creating it.
        analytics.SetDataDirectory(directory / "data");
    }
    void TearDown() override {
        // The clock is set for the whole process, not for this fixture, so the frozen one is taken
        // out before the next test.
        Time::SetClock(nullptr);
        fs::remove_all(directory);
    }
    std::vector<std::string> FileLines() const {
        std::ifstream in(analytics.EventsFile());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path directory;
    Engine engine;
    // Refers to the system inside the engine, so it must be declared after the engine: members are
    // initialised in order of declaration.
    Analytics& analytics = engine.System<Analytics>();
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithTimestampNameAndParameter) {
    analytics.Initialize();
    analytics.StartDataCollection();
    analytics.CustomEvent("buff_activate", "buff=DoubleMoneyBuff");
    // The quotes and the line break must be escaped in the JSON. A raw line break would split the
    // event in two and make the line count 3.
    analytics.CustomEvent("marketUnlocked", "marketName=\"Pizzeria\"\nnext");

    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the whole text also fixes the order of the keys and the padded milliseconds: 9 ms
    // is written as .009.
    EXPECT_EQ(lines[0],
              R"({"timestamp":"2024-03-05T06:07:08.009Z","event":"buff_activate","parameter":"buff=DoubleMoneyBuff"})");
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second.at("event"), "marketUnlocked");
    EXPECT_EQ(second.at("parameter"), "marketName=\"Pizzeria\"\nnext");
    EXPECT_EQ(analytics.EventsFile(), directory / "data" / "analytics.jsonl");
}

TEST_F(AnalyticsTest, ALaterRunAppendsToTheSameFile) {
    analytics.Initialize();
    analytics.StartDataCollection();
    analytics.CustomEvent("marketCollectIncome", "marketName=FruitOasis");
    {
        // A separate object on the same directory plays the part of a restarted game. Its
        // initialisation must leave the existing line in place.
        Analytics nextRun;
        nextRun.SetDataDirectory(directory / "data");
        nextRun.Initialize();
        nextRun.StartDataCollection();
        nextRun.CustomEvent("marketClaimReward", "marketName=FruitOasis");
    }
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), "marketCollectIncome");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("event"), "marketClaimReward");
}

TEST_F(AnalyticsTest, EventsBeforeTheInitialisationAreDroppedWithAWarning) {
    LogCapture log;
    analytics.CustomEvent("buff_activate", "buff=PlayerSpeedBuff");
    EXPECT_FALSE(fs::exists(analytics.EventsFile()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Analytics is not initialized; event buff_activate is dropped"));
}

TEST_F(AnalyticsTest, InitialisationFailuresThrow) {
    analytics.ScriptInitializationFailure("consent service down");
    EXPECT_THROW(analytics.Initialize(), std::runtime_error);
    EXPECT_FALSE(analytics.IsInitialized());

    // No data directory was set on this object, which is enough to make its initialisation throw
    // without a script.
    Analytics withoutDirectory;
    EXPECT_THROW(withoutDirectory.Initialize(), std::runtime_error);

    // An empty script takes the failure away, and the same object can then be initialised after
    // its failed attempt.
    analytics.ScriptInitializationFailure(std::nullopt);
    analytics.Initialize();
    EXPECT_TRUE(analytics.IsInitialized());
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedNotThrown) {
    analytics.Initialize();
    analytics.StartDataCollection();
    fs::create_directories(analytics.EventsFile());  // a directory where the file should be
    LogCapture log;
    EXPECT_NO_THROW(analytics.CustomEvent("customization_buyItem", "item=Crown"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics event customization_buyItem could not be written"));
}

TEST_F(AnalyticsTest, EventsAreWrittenOnlyWhileDataIsCollected) {
    LogCapture log;
    analytics.Initialize();
    // Initialised but not yet collecting: the event is discarded without a log record, as the last
    // expectation of the test confirms.
    analytics.CustomEvent("buff_activate", "buff=before");
    analytics.StartDataCollection();
    analytics.CustomEvent("buff_activate", "buff=collected");
    analytics.StopDataCollection();
    analytics.CustomEvent("buff_activate", "buff=stopped");
    analytics.StartDataCollection();
    analytics.CustomEvent("buff_activate", "buff=again");

    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("parameter"), "buff=collected");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("parameter"), "buff=again");
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(AnalyticsTest, DeletingTheCollectedDataEmptiesTheStore) {
    analytics.DeleteCollectedData();  // nothing written yet: nothing to do
    analytics.Initialize();
    analytics.StartDataCollection();
    analytics.CustomEvent("marketUnlocked", "marketName=Pizzeria");
    analytics.CustomEvent("marketClaimReward", "marketName=Pizzeria");
    analytics.DeleteCollectedData();
    // The file is emptied, not removed, as file_size would throw on a missing file. Collection
    // also stays on: the next event is written without another StartDataCollection.
    EXPECT_EQ(fs::file_size(analytics.EventsFile()), 0u);
    analytics.CustomEvent("buff_activate", "buff=DoubleMoneyBuff");
    ASSERT_EQ(FileLines().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(FileLines()[0]).at("event"), "buff_activate");

    fs::remove(analytics.EventsFile());
    // Creates a directory under the store's own name with an entry inside, so it can neither be
    // opened as a file nor removed as an empty directory.
    fs::create_directories(analytics.EventsFile() / "in-the-way");  // a store that cannot be emptied
    EXPECT_THROW(analytics.DeleteCollectedData(), std::runtime_error);
}

TEST_F(AnalyticsTest, PushNotificationsOnlyLogAndEveryRequestIsRecorded) {
    LogCapture log;
    analytics.Initialize();
    analytics.InitializePushNotifications();
    // Collection was never started, so this event is not written, yet Calls lists it: the record
    // holds requests, whatever became of them.
    analytics.CustomEvent("buff_activate", "buff=ExtraCustomersBuff");
    EXPECT_THAT(log.Lines(LogLevel::Info), ElementsAre("Push notifications are not available on this platform"));
    EXPECT_THAT(analytics.Calls(),
                ElementsAre(AnalyticsCall{AnalyticsRequest::Initialize, "", ""},
                            AnalyticsCall{AnalyticsRequest::InitializePushNotifications, "", ""},
                            AnalyticsCall{AnalyticsRequest::CustomEvent, "buff_activate", "buff=ExtraCustomersBuff"}));
}

}  // namespace
}  // namespace engine
