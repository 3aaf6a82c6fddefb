/*
 * Checks PreferencesStore, which holds string values in memory and writes them to prefs.json as
 * one JSON object when Save is called. Tests often open a second store on the same temporary
 * directory, because only a fresh store shows what reached the disk. A file the store cannot use
 * is expected to be moved to a free name beside it and logged. The last test forks a child that
 * keeps saving, kills it and inspects the file it left. Two tests touch process-wide state:
 * environment variables and the shared store behind Instance.
 */
#include "engine/base/Log.h"
#include "engine/base/PreferencesStore.h"
#include "harness/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferencesStore;

// Binary mode keeps every byte for exact comparisons. A file that cannot be opened reads as an
// empty string, not as an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces earlier content. The stream closes on return, so the text is in the file before a store
// opens it.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    harness::TemporaryDirectory _temp;
    fs::path Dir() const { return _temp.Path(); }
};

TEST_F(PreferencesStoreTest, SavedValuesReadBackInAFreshStore) {
    {
        PreferencesStore store(Dir());
        store.SetString("SavedGame", "{\"Player\":{}}");
        store.SetString("empty", "");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        store.Save();
    }
    PreferencesStore reread(Dir());
    EXPECT_EQ(reread.GetString("SavedGame"), "{\"Player\":{}}");
    // An empty string is a stored value: the optional is filled here, while for the deleted key
    // below it is empty.
    ASSERT_TRUE(reread.TryGetString("empty").has_value());
    EXPECT_EQ(*reread.TryGetString("empty"), "");
    EXPECT_FALSE(reread.HasKey("gone"));
    EXPECT_EQ(reread.GetString("gone", "fallback"), "fallback");
    EXPECT_FALSE(reread.TryGetString("gone").has_value());
    // A save goes through this temporary name, so a completed one must leave nothing there.
    EXPECT_FALSE(fs::exists(Dir() / "prefs.json.tmp"));
    EXPECT_FALSE(reread.SetAsideFile().has_value());
}

TEST_F(PreferencesStoreTest, ChangesStayInMemoryUntilSave) {
    PreferencesStore store(Dir());
    store.SetString("a", "1");
    store.Save();
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    // The second store reads the disk, which still holds the saved value because no Save followed
    // DeleteAll.
    EXPECT_EQ(PreferencesStore(Dir()).GetString("a"), "1");
}

TEST_F(PreferencesStoreTest, OpeningCreatesAMissingDirectory) {
    fs::path nested = Dir() / "a" / "b";
    PreferencesStore store(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    store.SetString("k", "v");
    store.Save();
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.json"));
}

// One bad prefs.json: name becomes the end of the test's name, content is written to the file, and
// problem is text the logged error must contain.
struct UnreadableCase {
    const char* name;
    const char* content;
    const char* problem;
};

class UnreadableStoreTest : public PreferencesStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoreTest, IsMovedAsideReportedAndNeverOverwritten) {
    const auto& param = GetParam();
    WriteFile(Dir() / "prefs.json", param.content);
    // The capture must exist before the store, whose constructor moves the file and logs the
    // error.
    LogCapture log;
    PreferencesStore store(Dir());

    // Nothing is salvaged: in the NumberValue case 'a' holds a proper string, yet the store still
    // starts without it.
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.SetAsideFile().has_value());
    EXPECT_EQ(*store.SetAsideFile(), Dir() / "prefs.json.unreadable");
    EXPECT_EQ(ReadFile(Dir() / "prefs.json.unreadable"), param.content);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, param.problem)) << log.Lines(LogLevel::Error)[0];
    EXPECT_TRUE(log.Contains(LogLevel::Error, (Dir() / "prefs.json.unreadable").string()));

    // Saving again must write a new prefs.json and leave the set-aside bytes alone.
    store.SetString("fresh", "1");
    store.Save();
    EXPECT_EQ(ReadFile(Dir() / "prefs.json.unreadable"), param.content);
}

// NotJson lacks its closing brace, as a file cut short would, and an empty file is refused as well
// instead of being read as an empty store. In the last two cases the JSON is an object but one
// value is no string, and the message names the top-level key: for NestedValue that is 'a', not
// the inner 'b'.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadableStoreTest,
    ::testing::Values(UnreadableCase{"NotJson", "{\"a\": \"1\"", "it is not JSON"},
                      UnreadableCase{"Empty", "", "it is not JSON"},
                      UnreadableCase{"Array", "[\"a\", \"1\"]", "it is not a JSON object"},
                      UnreadableCase{"NumberValue", "{\"a\": \"1\", \"b\": 2}", "the value of 'b' is not a string"},
                      UnreadableCase{"NestedValue", "{\"a\": {\"b\": \"c\"}}", "the value of 'a' is not a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreTest, SetAsideNamesTakeTheNextFreeSuffix) {
    // With the plain name and suffix .1 taken, the third file has to go to .2, and neither older
    // file may be overwritten.
    WriteFile(Dir() / "prefs.json.unreadable", "first");
    WriteFile(Dir() / "prefs.json.unreadable.1", "second");
    WriteFile(Dir() / "prefs.json", "third");
    LogCapture log;
    PreferencesStore store(Dir());
    ASSERT_TRUE(store.SetAsideFile().has_value());
    EXPECT_EQ(*store.SetAsideFile(), Dir() / "prefs.json.unreadable.2");
    EXPECT_EQ(ReadFile(Dir() / "prefs.json.unreadable"), "first");
    EXPECT_EQ(ReadFile(Dir() / "prefs.json.unreadable.1"), "second");
    EXPECT_EQ(ReadFile(Dir() / "prefs.json.unreadable.2"), "third");
}

TEST_F(PreferencesStoreTest, AFailedSaveThrowsAndKeepsThePreviousFile) {
    PreferencesStore store(Dir());
    store.SetString("a", "old");
    store.Save();
    const std::string before = ReadFile(Dir() / "prefs.json");
    // A directory where the temporary file goes makes the write fail, also for root.
    fs::create_directory(Dir() / "prefs.json.tmp");
    store.SetString("a", "new");
    EXPECT_THROW(store.Save(), std::system_error);
    // The bytes still equal the first save, so a failed write of the temporary file has not
    // touched the real one.
    EXPECT_EQ(ReadFile(Dir() / "prefs.json"), before);
}

TEST_F(PreferencesStoreTest, DefaultDirectoryFollowsXdgThenHome) {
    // Remembers a variable and restores it on destruction, even when the test ends early. One that
    // was not set before is removed again, not left empty.
    struct Env {
        const char* name;
        std::optional<std::string> saved;
        explicit Env(const char* n) : name(n) {
            // Copied into a string, because the pointer from getenv may not outlive a later
            // setenv.
            if (const char* v = std::getenv(n)) saved = v;
        }
        ~Env() {
            if (saved) {
                ::setenv(name, saved->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    };
    Env xdg("XDG_DATA_HOME");
    Env home("HOME");
    ::setenv("HOME", "/home/tester", 1);

    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(PreferencesStore::DefaultDataDirectory(), fs::path("/data/xdg/nibbolt"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The XDG rules accept only absolute paths, so a relative value counts as unset and the
    // directory falls back to .local/share under HOME.
    EXPECT_EQ(PreferencesStore::DefaultDataDirectory(), fs::path("/home/tester/.local/share/nibbolt"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferencesStore::DefaultDataDirectory(), fs::path("/home/tester/.local/share/nibbolt"));
}

TEST_F(PreferencesStoreTest, OpenRepointsTheProcessStoreInPlace) {
    harness::TemporaryDirectory other;
    PreferencesStore::Open(Dir());
    PreferencesStore& store = PreferencesStore::Instance();
    store.SetString("where", "first");
    store.Save();

    PreferencesStore::Open(other.Path());
    // Open changes the existing object, so references taken earlier stay valid, but the values
    // they show are now those of the new directory.
    EXPECT_EQ(&PreferencesStore::Instance(), &store);
    EXPECT_EQ(store.Directory(), other.Path());
    EXPECT_FALSE(store.HasKey("where"));

    PreferencesStore::Open(Dir());
    // The value comes back from the first directory's file, where it was saved before the switch.
    EXPECT_EQ(store.GetString("where"), "first");
}

// A save killed at any moment leaves the last complete file or the new one, never a mix or a torn write.
TEST_F(PreferencesStoreTest, KilledMidSaveLeavesACompleteFile) {
    constexpr size_t kBlobSize = 128 * 1024;
    // Parses the file the child left and returns its generation. Number and blob are set together,
    // so a blob with the wrong letter would mean a mix of two saves: generation 27 gives 27 % 26 =
    // 1 and needs a blob of 'b' alone.
    auto check = [&](int64_t atLeast) {
        auto document = nlohmann::json::parse(ReadFile(Dir() / "prefs.json"));  // throws on a torn file
        int64_t generation = std::stoll(document.at("generation").get<std::string>());
        const auto blob = document.at("blob").get<std::string>();
        EXPECT_EQ(blob.size(), kBlobSize);
        EXPECT_EQ(blob.find_first_not_of(static_cast<char>('a' + generation % 26)), std::string::npos);
        EXPECT_GE(generation, atLeast);
        return generation;
    };
    auto saveGeneration = [&](PreferencesStore& store, int64_t generation) {
        store.SetString("generation", std::to_string(generation));
        store.SetString("blob", std::string(kBlobSize, static_cast<char>('a' + generation % 26)));
        store.Save();
    };
    // One save's duration sets the range of the kill moments.
    auto began = std::chrono::steady_clock::now();
    {
        // Generation 0 is on disk before the first fork, so each child finds a number to continue
        // from.
        PreferencesStore first(Dir());
        saveGeneration(first, 0);
    }
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> savesBeforeKill(1, 3);
    // The kill falls within about two saves' time: if the first took 500 µs, the delay is between
    // 0 and 1001 µs.
    std::uniform_int_distribution<int64_t> delay(0, 2 * saveTime.count() + 1);
    int64_t seen = 0;
    for (int round = 0; round < 10; ++round) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves, reporting each save, until it is killed; it never returns into the test runner.
            ::close(progress[0]);
            try {
                PreferencesStore store(Dir());
                int64_t generation = std::stoll(store.GetString("generation")) + 1;
                for (;; ++generation) {
                    saveGeneration(store, generation);
                    // Sent only after Save has returned, so each byte the parent reads stands for
                    // one finished save.
                    if (::write(progress[1], "s", 1) != 1) break;
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(progress[1]);
        // Let it finish a few saves, then kill it somewhere within the next ones.
        char report;
        // The read blocks until a save is reported. The parent has closed its own write end, so if
        // the child ends early the read returns 0 and the assertion fails instead of hanging.
        for (int n = savesBeforeKill(random); n > 0; --n) ASSERT_EQ(::read(progress[0], &report, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);
        // A child that left through _exit was not killed, which would mean that its saving loop
        // had ended by itself.
        ASSERT_TRUE(WIFSIGNALED(status));
        // The child starts one above the generation last seen and has reported at least one save,
        // so after a round that ended at 4 the file must hold 5 or more.
        seen = check(seen + 1);
        LogCapture log;
        PreferencesStore reread(Dir());
        // The store itself must accept the file too, and a temporary file the kill may have left
        // behind must cause neither a move nor an error.
        EXPECT_FALSE(reread.SetAsideFile().has_value());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    // This also covers the stores opened in the children, whose log messages the captures in this
    // process cannot see.
    EXPECT_FALSE(std::filesystem::exists(Dir() / "prefs.json.unreadable"));
}

}  // namespace
