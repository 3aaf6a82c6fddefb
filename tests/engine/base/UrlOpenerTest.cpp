/*
 * Checks which addresses UrlOpener accepts, the command it builds and what becomes of the process
 * it starts. Tests on the base fixture run with recording on and compare the recorded commands;
 * the spawning tests switch recording off and start a real program, usually a script in a
 * temporary directory. The opener, the recording switch and the recorded list are static state
 * that outlives a fixture, so TearDown puts them back. A started program runs beside the test, so
 * its results are polled for with a time limit.
 */
#include "engine/base/UrlOpener.h"

#include "engine/base/Log.h"
#include "harness/ChildProcesses.h"
#include "harness/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { UrlOpener::SetRecording(true); }
    // The spawning fixtures inherit this, so the path of their script does not leak into a later
    // test.
    void TearDown() override {
        UrlOpener::SetRecording(false);
        UrlOpener::SetOpener("xdg-open");
        UrlOpener::ClearRecorded();
    }
    LogCapture log;
};

TEST_F(UrlOpenerTest, WebAddressesAreOpenedWithTheSystemOpenerAndTheAddressAsOneArgument) {
    const std::string policy = "https://nibbolt.example/privacyPolicy/Pollivane";
    EXPECT_THAT(UrlOpener::Command(policy), ElementsAre("xdg-open", policy));
    EXPECT_TRUE(UrlOpener::Open(policy));
    // The scheme is accepted in any letter case, and the address is passed on as written, not
    // lowered.
    EXPECT_TRUE(UrlOpener::Open("HTTP://Example.com"));
    EXPECT_THAT(UrlOpener::Recorded(), ElementsAre(ElementsAre("xdg-open", policy),
                                                   ElementsAre("xdg-open", "HTTP://Example.com")));
    EXPECT_THAT(log.Records(), IsEmpty());
}

TEST_F(UrlOpenerTest, EverythingElseIsRefusedWithALogLine) {
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "https://",
        "https:///no-host",
        "http://?query",
        " https://example.com",
        "-https://example.com",
        "https://example.com/a b",
        "https://example.com/\nnext",
        "httpsx://example.com",
        "https://example.com/\"quoted\"",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://example.com/<tag>",
        "https://ex\xc3\xa4mple.com",
    };
    for (const char* url : refused) {
        // Cleared for each address, so the count of one below belongs to this address alone.
        log.Clear();
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
        // An ASSERT, because the next line reads element 0 and must not run on an empty list.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << url;
        EXPECT_THAT(log.Lines(LogLevel::Warning)[0], ::testing::EndsWith(": only http and https addresses are opened"));
    }
    EXPECT_THAT(UrlOpener::Recorded(), IsEmpty());
    log.Clear();
    // The line break appears as a question mark in the message, which keeps the log entry on one
    // line.
    UrlOpener::Open("https://example.com/\nnext");
    EXPECT_EQ(log.Lines(LogLevel::Warning)[0],
              "Refusing to open https://example.com/?next: only http and https addresses are opened");
}

// A stand-in opener that writes down the arguments it was started with.
class SpawnedOpenerTest : public UrlOpenerTest {
protected:
    // This replaces the base SetUp without calling it, so recording is not switched on here.
    void SetUp() override {
        // A directory of its own: the cases run side by side in separate processes.
        directory = temporary.Path();
        const fs::path script = directory / "opener";
        // The script writes the argument count, then each argument on its own line. It writes to
        // args.tmp and renames that to args, so a reader that sees args finds it complete. The
        // unnamed stream closes at the end of this statement, before the script can be started.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (directory / "args.tmp").string()
                              << "'\nmv '" << (directory / "args.tmp").string() << "' '"
                              << (directory / "args").string() << "'\n";
        // A newly written file is not executable, and the script is started as a program.
        fs::permissions(script, fs::perms::owner_all);
        UrlOpener::SetOpener(script.string());
    }
    // The opener runs on its own; give it a moment to write.
    std::string WrittenArguments() const {
        // Waits at most 500 times 10 ms, about five seconds. If the file never appears, the stream
        // stays unopened and the result is an empty string, which fails the caller's comparison.
        for (int i = 0; i < 500 && !fs::exists(directory / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(directory / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    harness::TemporaryDirectory temporary;
    fs::path directory;
};

TEST_F(SpawnedOpenerTest, TheAddressReachesTheOpenerUntouchedWithoutAShell) {
    UrlOpener::SetRecording(false);
    // A shell would run the touch command inside $( ), turn $IFS into a separator and treat the
    // semicolon and ampersand as ends of commands.
    const std::string url = "https://example.com/?q=$(touch$IFS'pwned');rm*&x=(y)";
    EXPECT_TRUE(UrlOpener::Open(url));
    // The leading 1 is the argument count: the address arrived whole, as a single argument.
    EXPECT_EQ(WrittenArguments(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(directory / "pwned"));
}

struct OpenerOutcomeCase {
    const char* name;
    const char* opener;  // a program on PATH, or a script's body
    // The expected result of Open, which tells only that the program started; one that fails later
    // still gives true.
    bool started;
    const char* warning;  // how the warning ends; none when it opened the page
};

// GoogleTest calls this to print a parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const OpenerOutcomeCase& c, std::ostream* os) { *os << c.name; }

class OpenerOutcomeTest : public SpawnedOpenerTest, public ::testing::WithParamInterface<OpenerOutcomeCase> {};

TEST_P(OpenerOutcomeTest, EveryOpenerIsReapedAndOneThatFailsIsAWarningWithTheAddress) {
    const OpenerOutcomeCase& c = GetParam();
    UrlOpener::SetRecording(false);
    // A script body overwrites the file made in SetUp, which keeps its execute permission and is
    // already set as the opener.
    if (std::string_view(c.opener).starts_with("#!")) {
        std::ofstream(directory / "opener") << c.opener;
    } else {
        UrlOpener::SetOpener(c.opener);
    }
    EXPECT_EQ(UrlOpener::Open("https://example.com/help"), c.started);
    // Open does not wait for the program, so ReapFinished is called repeatedly until no opener is
    // left running or about five seconds have passed.
    for (int i = 0; i < 500 && UrlOpener::RunningCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        UrlOpener::ReapFinished();
    }
    EXPECT_EQ(UrlOpener::RunningCount(), 0u);
    // Asks the system as well, since a child dropped from the count without being waited for would
    // remain as a zombie.
    EXPECT_FALSE(harness::AZombieChildRemains());
    if (c.warning) {
        // A single matcher also demands that there is exactly one warning.
        EXPECT_THAT(log.Lines(LogLevel::Warning), ElementsAre(::testing::EndsWith(c.warning)));
    } else {
        EXPECT_THAT(log.Records(), IsEmpty());
    }
    EXPECT_THAT(log.Lines(LogLevel::Error), IsEmpty());
}

// The programs true and false do nothing but exit with 0 and 1. In the script, $$ is the shell's
// own process id, so it ends itself with signal 9. The closing lambda names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Openers, OpenerOutcomeTest,
    ::testing::Values(
        OpenerOutcomeCase{"Opens", "true", true, nullptr},
        // xdg-open on a desktop without a browser
        OpenerOutcomeCase{"ExitsNonZero", "false", true,
                          "false could not open https://example.com/help: it exited with status 1"},
        OpenerOutcomeCase{"IsKilled", "#!/bin/sh\nkill -9 $$\n", true,
                          " could not open https://example.com/help: it was ended by signal 9"},
        OpenerOutcomeCase{"CannotStart", "nibbolt-no-such-opener", false,
                          "Cannot start nibbolt-no-such-opener to open https://example.com/help: No such file or "
                          "directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
