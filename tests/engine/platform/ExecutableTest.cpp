/*
 * Runs the built nibbolt program as a child process and judges it by its exit status and by what
 * it writes to standard error. RunNibbolt filters the environment, starts the child, waits for it
 * and returns both results as an Outcome. The fixture stops a test early when the program is not
 * built, and supplies the scratch directory that holds the error output and the data directory
 * passed to most runs.
 */
#include "harness/ChildProcesses.h"
#include "harness/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// The build puts nibbolt in the build directory and this test binary in build/tests.
fs::path Executable() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "nibbolt"; }

struct Outcome {
    // The exit code, or -1 when the child could not be started or did not exit by itself, for
    // example when a signal ended it.
    int status;
    std::string errors;  // what it wrote to standard error
};

Outcome RunNibbolt(const std::vector<std::string>& arguments, const fs::path& scratch) {
    const fs::path stderrFile = scratch / "stderr.txt";
    std::vector<std::string> argv = {Executable().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // No display and no chosen video driver, as on a server.
    std::vector<char*> environment;
    // The entries are borrowed from this process's own environment, not copied, so only the list
    // of pointers is new and the test's environment stays as it was.
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") || entry.starts_with("SDL_VIDEODRIVER="))
            continue;
        environment.push_back(*e);
    }
    // The list has no separate length: a null pointer marks its end.
    environment.push_back(nullptr);
    const pid_t pid = harness::Spawn(argv, stderrFile.string(), environment.data());
    if (pid < 0) return {-1, "could not start " + argv[0]};
    int status = 0;
    // Waiting comes before reading, so the error file holds all that the child wrote before it
    // ended.
    waitpid(pid, &status, 0);
    std::ifstream in(stderrFile);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

class ExecutableTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a missing build shows as one
    // clear message.
    void SetUp() override { ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is not built"; }
    harness::TemporaryDirectory _scratch;
    std::string Data() const { return (_scratch.Path() / "data").string(); }
};

TEST_F(ExecutableTest, AHeadlessRunOfSixtyFramesEndsNormally) {
    Outcome outcome = RunNibbolt({"--headless", "--frames", "60", "--data-dir", Data()}, _scratch.Path());
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

TEST_F(ExecutableTest, ABadFlagPrintsTheUsageAndExitsWithTwo) {
    Outcome outcome = RunNibbolt({"--headless", "--frames", "sixty"}, _scratch.Path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.errors, HasSubstr("nibbolt: --frames expects a number, not 'sixty'"));
    EXPECT_THAT(outcome.errors, HasSubstr("usage: nibbolt [--headless]"));

    EXPECT_EQ(RunNibbolt({"--bogus"}, _scratch.Path()).status, 2);
}

TEST_F(ExecutableTest, WithoutADisplayTheWindowedGamePointsToHeadless) {
    Outcome outcome = RunNibbolt({"--data-dir", Data()}, _scratch.Path());
    // A run that fails exits with 1, while a command line that cannot be understood exits with 2.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, EndsWith("Without a display, run with --headless.\n"));
}

TEST_F(ExecutableTest, ABrokenLaunchSceneIsFatalAndNamedLast) {
    const std::string assets = std::string(NIBBOLT_TEST_FIXTURES) + "/app/BrokenLaunch";
    Outcome outcome = RunNibbolt({"--headless", "--frames", "5", "--assets", assets, "--data-dir", Data()}, _scratch.Path());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, EndsWith("unknown component type 'NoSuchComponent'\n"));
    EXPECT_THAT(outcome.errors, HasSubstr("[error] scenes/Launch.json: object 'Boot' (id 1)"));
}

}  // namespace
