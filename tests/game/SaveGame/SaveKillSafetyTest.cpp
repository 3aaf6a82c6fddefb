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

// Events of one kind on the data directory: the game opening its temporary store file (IN_CREATE of
// "prefs.json.tmp") or putting it in place (IN_MOVED_TO of "prefs.json"). Watched from before the game starts,
// so that none is missed.
class StoreEvents {
public:
    StoreEvents(const fs::path& dataDirectory, uint32_t kind) : _watch(::inotify_init1(IN_CLOEXEC)) {
        if (_watch >= 0 && ::inotify_add_watch(_watch, dataDirectory.c_str(), kind) < 0) {
            ::close(_watch);
            _watch = -1;
        }
    }
    ~StoreEvents() {
        if (_watch >= 0) ::close(_watch);
    }
    StoreEvents(const StoreEvents&) = delete;
    StoreEvents& operator=(const StoreEvents&) = delete;

    // Blocks until the n-th event on the file. Every run writes twice, so the wait ends; the long bound only
    // keeps a broken game from hanging the test (a slow, busy machine can take seconds).
    void WaitFor(const std::string& file, int n) {
        ASSERT_GE(_watch, 0);
        alignas(inotify_event) char events[4096];
        pollfd ready{_watch, POLLIN, 0};
        while (n > 0 && ::poll(&ready, 1, 30000) == 1) {
            ssize_t length = ::read(_watch, events, sizeof events);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && std::string(event->name) == file) --n;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        ASSERT_EQ(n, 0) << "the game wrote its store fewer times than awaited";
    }

private:
    int _watch;
};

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
        StoreEvents created(Data(), IN_CREATE);
        StoreEvents replaced(Data(), IN_MOVED_TO);
        pid_t game = StartGame(Data());
        ASSERT_GT(game, 0);
        // A third of the kills at any moment, a third soon after a write begins, and a third once the second
        // write, the one with the session counted, is in place: that one must never be lost.
        const bool afterSecondWrite = round % 3 == 2;
        if (round % 3 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(anyMoment(random)));
        } else if (round % 3 == 1) {
            created.WaitFor("prefs.json.tmp", whichWrite(random));
            std::this_thread::sleep_for(std::chrono::microseconds(writeDelay(random)));
        } else {
            replaced.WaitFor("prefs.json", 2);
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
        if (afterSecondWrite) {
            EXPECT_EQ(saved, sessionCounted) << "round " << round;
        }
        after.erase("SavedGame");
        before.erase("SavedGame");
        EXPECT_EQ(after, before) << "round " << round;
        after["SavedGame"] = saved;
        before = std::move(after);
    }
    EXPECT_FALSE(fs::exists(Data() / "prefs.json.unreadable"));
    // The kills must have found the game inside its writes.
    EXPECT_GT(killedWhileWriting, 0);
    RecordProperty("killedWhileWriting", killedWhileWriting);
}

}  // namespace
}  // namespace game
