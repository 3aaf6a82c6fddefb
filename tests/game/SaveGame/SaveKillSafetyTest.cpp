// The game killed at any moment, also in the middle of writing its save, leaves a preferences store that reads
// back, holds either the saved game it had or the one it was writing, and still holds every other value.
#include "game/SaveGame/SaveDataSerializer.h"

#include "engine/base/PreferencesStore.h"
#include "harness/ChildProcesses.h"
#include "harness/TemporaryDirectory.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The build puts nibbolt in the build directory and this test binary in build/tests.
fs::path Executable() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "nibbolt"; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A headless run of the game on the data directory, long enough for its two saves: the one at launch and the
// one a second after the session is counted. Its output is thrown away.
pid_t StartGame(const fs::path& dataDirectory) {
    std::vector<std::string> argv = {Executable().string(), "--headless", "--seconds", "2", "--data-dir",
                                     dataDirectory.string()};
    return harness::Spawn(argv);
}

int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Blocks until the game opens its n-th temporary store file. Every run writes twice, so the wait ends; the
// long bound only keeps a broken game from hanging the test (a slow, busy machine can take seconds).
void WaitForWrite(const fs::path& dataDirectory, int n) {
    int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dataDirectory.c_str(), IN_CREATE), 0);
    alignas(inotify_event) char events[4096];
    pollfd ready{watch, POLLIN, 0};
    while (n > 0 && ::poll(&ready, 1, 30000) == 1) {
        ssize_t length = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && std::string(event->name) == "prefs.json.tmp") --n;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
}

class SaveKillSafetyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is not built"; }

    fs::path Data() const { return _scratch.Path() / "data"; }

    // Every value of the store file, which must be a JSON object of strings that the store opens as it is.
    std::map<std::string, std::string> StoredValues() {
        std::map<std::string, std::string> values;
        auto document = nlohmann::json::parse(ReadFile(Data() / "prefs.json"));
        for (const auto& [key, value] : document.items()) values[key] = value.get<std::string>();
        engine::PreferencesStore store(Data());
        EXPECT_FALSE(store.SetAsideFile().has_value());
        return values;
    }

    harness::TemporaryDirectory _scratch;
};

TEST_F(SaveKillSafetyTest, AKilledGameLeavesTheOldOrTheNewSaveAndLosesNothingElse) {
    // A full six-market save beside a large value of another kind, so each save writes a file big enough
    // that a kill soon after the write begins lands inside it, on a fast disk too.
    {
        engine::PreferencesStore store(Data());
        std::string testSave = ReadFile(fs::path(NIBBOLT_ASSETS_DIR) / "testsaves" / "1.1-Market5UnlockedFull.json");
        ASSERT_FALSE(testSave.empty());
        store.SetString("SavedGame", testSave);
        store.SetString("KillSafety.Canary", std::string(8 * 1024 * 1024, 'c'));
        store.Save();
    }
    // One whole run: the save takes the game's own form, the game services add their player id, and its
    // length sets the range of the kill moments.
    const auto began = Clock::now();
    ASSERT_EQ(Wait(StartGame(Data())), 0);
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);

    std::map<std::string, std::string> before = StoredValues();
    ASSERT_EQ(before.count("GameServices.PlayerId"), 1u);
    std::mt19937 random(20240501);
    std::uniform_int_distribution<int64_t> anyMoment(0, runTime.count());
    std::uniform_int_distribution<int> whichWrite(1, 2);
    std::uniform_int_distribution<int> writeDelay(0, 300);
    int killedWhileWriting = 0;
    int sessionsSaved = 0;
    for (int round = 0; round < 30; ++round) {
        // The saved game a run can leave: the one it loaded (written again at once), or that one with the new
        // session counted.
        auto loaded = SaveDataSerializer::Read(before.at("SavedGame"));
        const std::string unchanged = SaveDataSerializer::Write(*loaded);
        ++loaded->SessionCount;
        const std::string sessionCounted = SaveDataSerializer::Write(*loaded);
        ASSERT_EQ(unchanged, before.at("SavedGame"));

        // So that a temporary file after the kill tells of a write this run was in.
        fs::remove(Data() / "prefs.json.tmp");
        pid_t game = StartGame(Data());
        ASSERT_GT(game, 0);
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(anyMoment(random)));
        } else {
            WaitForWrite(Data(), whichWrite(random));
            std::this_thread::sleep_for(std::chrono::microseconds(writeDelay(random)));
        }
        ::kill(game, SIGKILL);
        int status = Wait(game);
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "round " << round << ": status " << status;
        if (fs::exists(Data() / "prefs.json.tmp")) ++killedWhileWriting;

        std::map<std::string, std::string> after = StoredValues();
        ASSERT_EQ(after.count("SavedGame"), 1u) << "round " << round;
        const std::string saved = after.at("SavedGame");
        ASSERT_TRUE(saved == unchanged || saved == sessionCounted) << "round " << round << ": " << saved;
        if (saved == sessionCounted) ++sessionsSaved;
        after.erase("SavedGame");
        before.erase("SavedGame");
        EXPECT_EQ(after, before) << "round " << round;
        after["SavedGame"] = saved;
        before = std::move(after);
    }
    EXPECT_FALSE(fs::exists(Data() / "prefs.json.unreadable"));
    // The kills must have found the game inside its writes, and the game must have got on between them.
    EXPECT_GT(killedWhileWriting, 0);
    EXPECT_GT(sessionsSaved, 0);
    RecordProperty("killedWhileWriting", killedWhileWriting);
    RecordProperty("sessionsSaved", sessionsSaved);
}

}  // namespace
}  // namespace game
