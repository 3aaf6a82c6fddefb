/*
 * Drives SaveGameManager through engine frames of chosen length and counts the writes that reach
 * an in-memory store. A request queues a save, the frames run its countdown, and the write then
 * reaches the store. The component lives in the engine and the store in the fixture, so a test can
 * tear down the one and still inspect the other. Writes that do not wait for the countdown are
 * covered too: focus loss, shutdown and a direct save.
 */
#include "game/SaveGame/SaveGameManager.h"

#include "game/SaveGame/SaveGameTestSetup.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

class SaveGameManagerTest : public SaveGameTestSetup {
protected:
    SaveGameManagerTest() {
        SaveGameService::Load();  // a new game: nothing stored yet
        _engine.emplace();
        _engine->SetSceneLoader([](engine::Engine&, const std::string&) {});
        _scheduler = engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    }
    // Runs before the base destructor takes the store away, so a save still queued when the engine
    // is torn down has somewhere to go.
    ~SaveGameManagerTest() override { _engine.reset(); }

    // Runs frames of dt seconds until the store was written or the time is up; the seconds it took.
    std::optional<float> SecondsUntilWritten(float dt, float limit) {
        int before = _store->Saves();
        // t is the time at the end of the frame, and the small allowance keeps rounding in the
        // summed steps from dropping the last frame.
        for (float t = dt; t <= limit + 1e-4f; t += dt) {
            _engine->Frame(dt);
            if (_store->Saves() != before) return t;
        }
        return std::nullopt;
    }

    std::optional<engine::Engine> _engine;
    SaveGameManager* _scheduler = nullptr;
};

// Three frames of 0.25 s pass before the second request, so the write comes 1.75 s after the first
// one; without the restart the second wait would end after 0.25 s.
TEST_F(SaveGameManagerTest, WritesOneCooldownAfterTheLastRequest) {
    ASSERT_EQ(SaveGameManager::Instance(), _scheduler);
    EXPECT_FALSE(SecondsUntilWritten(0.25f, 3.0f));  // nothing queued, nothing written

    _scheduler->QueueSave();
    auto first = SecondsUntilWritten(0.25f, 0.75f);
    EXPECT_FALSE(first);
    _scheduler->QueueSave();  // restarts the countdown
    auto written = SecondsUntilWritten(0.25f, 2.0f);
    ASSERT_TRUE(written);
    EXPECT_FLOAT_EQ(*written, 1.0f);
    EXPECT_EQ(_store->Saves(), 1);
    EXPECT_TRUE(Stored().has_value());
    EXPECT_FALSE(_scheduler->SaveQueued());
    EXPECT_FALSE(SecondsUntilWritten(0.25f, 3.0f));
}

TEST_F(SaveGameManagerTest, TwoRequestsAlmostACooldownApartGiveOneWrite) {
    _scheduler->QueueSave();
    for (int i = 0; i < 18; ++i) _engine->Frame(0.05f);  // 0.9 s
    _scheduler->QueueSave();
    auto written = SecondsUntilWritten(0.05f, 3.0f);
    ASSERT_TRUE(written);
    EXPECT_NEAR(0.9f + *written, 1.9f, 0.051f);
    EXPECT_EQ(_store->Saves(), 1);
}

TEST_F(SaveGameManagerTest, BusyPlayCannotHoldASaveBackForEver) {
    _scheduler->saveCooldown = 1;
    float elapsed = 0.0f;
    int before = _store->Saves();
    // The 30 s bound ends the loop if no write comes. A countdown of one second restarted every
    // 0.25 s would never run out, so the write here comes from the upper limit on the delay.
    while (_store->Saves() == before && elapsed < 30.0f) {
        _scheduler->QueueSave();  // a change every frame, as paying towards an unlock does
        _engine->Frame(0.25f);
        elapsed += 0.25f;
    }
    EXPECT_FLOAT_EQ(elapsed, SaveGameManager::MaxSaveDelaySeconds);
}

TEST_F(SaveGameManagerTest, AnImmediateSaveLeavesTheQueuedOneInPlace) {
    _scheduler->QueueSave();
    _engine->Frame(0.25f);
    SaveGameService::Save();  // a promotion writes at once
    EXPECT_EQ(_store->Saves(), 1);
    EXPECT_TRUE(_scheduler->SaveQueued());
    EXPECT_TRUE(SecondsUntilWritten(0.25f, 1.0f));
    EXPECT_EQ(_store->Saves(), 2);
}

TEST_F(SaveGameManagerTest, APendingSaveIsWrittenOnFocusLossAndWhenTheGameEnds) {
    // With nothing queued, losing focus writes nothing; gaining it does not write even with a save
    // queued.
    engine::Application::FocusChanged().Raise(false);
    EXPECT_EQ(_store->Saves(), 0);
    _scheduler->QueueSave();
    engine::Application::FocusChanged().Raise(true);
    EXPECT_EQ(_store->Saves(), 0);
    engine::Application::FocusChanged().Raise(false);
    EXPECT_EQ(_store->Saves(), 1);

    _scheduler->QueueSave();
    _engine.reset();  // quitting tears the engine down
    EXPECT_EQ(_store->Saves(), 2);
}

TEST_F(SaveGameManagerTest, OutlivesSceneLoadsAndASecondOneNeverWrites) {
    _engine->LoadSceneNow("Market");
    ASSERT_EQ(SaveGameManager::Instance(), _scheduler);

    auto* second = engine::GameObject::Create("Another")->AddComponent<SaveGameManager>();
    EXPECT_EQ(_log.Lines(engine::LogLevel::Error), std::vector<std::string>{"Multiple SaveGameManager instances found"});
    EXPECT_EQ(_log.Records().back().context, second);
    EXPECT_EQ(SaveGameManager::Instance(), _scheduler);
    second->QueueSave();
    EXPECT_FALSE(SecondsUntilWritten(0.25f, 3.0f));
}

TEST_F(SaveGameManagerTest, AFailedWriteStaysQueued) {
    _scheduler->QueueSave();
    // Without a store SaveGameService::Save throws. The error must not clear the request, so the
    // same save goes out by itself once a store is back.
    SaveGameService::SetStore(nullptr);
    _engine->Frame(1.0f);  // the error goes to the log; the frame goes on
    EXPECT_TRUE(_scheduler->SaveQueued());
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 1u);
    SaveGameService::SetStore(_store);
    EXPECT_TRUE(SecondsUntilWritten(0.25f, 1.0f));
}

}  // namespace
}  // namespace game
