/*
 * Checks how command-line flags become a RunOptions value and which message a bad command line
 * raises. Two tables drive it: one pairs an argument list with the whole expected struct, the
 * other pairs it with the exact text of the RunOptionsError. Each row runs as its own named test,
 * so a new flag or rule is mostly a new row. Two plain tests add the argc/argv form of Parse and
 * the usage text.
 */
#include "engine/base/RunOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// The result is compared as a whole struct, so a flag that also changes some other option fails
// its row. The name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct ParsedCase {
    const char* name;
    std::vector<std::string> arguments;
    RunOptions expected;
};

// Starts from the defaults, so a row states only what its flags change. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture anything.
RunOptions With(void (*change)(RunOptions&)) {
    RunOptions options;
    change(options);
    return options;
}

class ParsedOptionsTest : public ::testing::TestWithParam<ParsedCase> {};

TEST_P(ParsedOptionsTest, ReadsEveryFlag) { EXPECT_EQ(RunOptions::Parse(GetParam().arguments), GetParam().expected); }

// The seed row uses 2^64 - 1, the largest uint64_t, and a row of the rejected table uses the
// number one above it. Zero frames is a valid request of its own, and a repeated flag keeps its
// last value: 1 then 2 gives 2.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParsedOptionsTest,
    ::testing::Values(
        ParsedCase{"Nothing", {}, RunOptions{}},
        ParsedCase{"HeadlessFrames", {"--headless", "--frames", "60"}, With([](RunOptions& o) {
                       o.Headless = true;
                       o.Frames = 60;
                   })},
        ParsedCase{"ZeroFrames", {"--frames", "0"}, With([](RunOptions& o) { o.Frames = 0; })},
        ParsedCase{"Seconds", {"--seconds", "2.5"}, With([](RunOptions& o) { o.Seconds = 2.5; })},
        ParsedCase{"FixedDelta", {"--fixed-dt", "0.02"}, With([](RunOptions& o) { o.FixedDeltaTime = 0.02; })},
        ParsedCase{"LargestSeed", {"--seed", "18446744073709551615"},
                   With([](RunOptions& o) { o.Seed = std::numeric_limits<uint64_t>::max(); })},
        ParsedCase{"Paths",
                   {"--data-dir", "/tmp/data", "--assets", "fixtures/a b", "--screenshot", "out.png", "--input",
                    "in.txt"},
                   With([](RunOptions& o) {
                       o.DataDirectory = "/tmp/data";
                       o.AssetsDirectory = "fixtures/a b";
                       o.Screenshot = "out.png";
                       o.InputFile = "in.txt";
                   })},
        ParsedCase{"LastValueWins", {"--frames", "1", "--frames", "2"}, With([](RunOptions& o) { o.Frames = 2; })}),
    [](const auto& info) { return std::string(info.param.name); });

struct RejectedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

class RejectedOptionsTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedOptionsTest, NamesTheFlagAndTheProblem) {
    try {
        // A call that returns falls through to FAIL. An exception of another type is not caught
        // here, so GoogleTest reports it as a failure too.
        RunOptions::Parse(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const RunOptionsError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// A value can fail in two ways. "ten", "1.5" for frames and "3s" do not parse as the flag's
// number, while "-1" for frames, "inf" and "nan" do parse and fail the range check, which has its
// own message. A negative seed belongs to the first kind. A following flag or an empty string
// counts as a missing value.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RejectedOptionsTest,
    ::testing::Values(
        RejectedCase{"UnknownFlag", {"--bogus"}, "unknown flag '--bogus'"},
        RejectedCase{"ShortFlag", {"-h"}, "unknown flag '-h'"},
        RejectedCase{"StrayArgument", {"--headless", "Launch"}, "unexpected argument 'Launch'"},
        RejectedCase{"MissingValue", {"--frames"}, "--frames needs a value"},
        RejectedCase{"FlagInsteadOfValue", {"--data-dir", "--headless"}, "--data-dir needs a value"},
        RejectedCase{"EmptyValue", {"--assets", ""}, "--assets needs a value"},
        RejectedCase{"WordForNumber", {"--frames", "ten"}, "--frames expects a number, not 'ten'"},
        RejectedCase{"FractionOfFrames", {"--frames", "1.5"}, "--frames expects a number, not '1.5'"},
        RejectedCase{"TrailingText", {"--seconds", "3s"}, "--seconds expects a number, not '3s'"},
        RejectedCase{"NegativeFrames", {"--frames", "-1"}, "--frames cannot be negative"},
        RejectedCase{"NegativeSeconds", {"--seconds", "-2"}, "--seconds needs a finite value >= 0"},
        RejectedCase{"EndlessSeconds", {"--seconds", "inf"}, "--seconds needs a finite value >= 0"},
        RejectedCase{"ZeroFrameLength", {"--fixed-dt", "0"}, "--fixed-dt needs a finite value > 0"},
        RejectedCase{"NotANumberFrameLength", {"--fixed-dt", "nan"}, "--fixed-dt needs a finite value > 0"},
        RejectedCase{"NegativeSeed", {"--seed", "-1"}, "--seed expects a number, not '-1'"},
        RejectedCase{"SeedTooLarge", {"--seed", "18446744073709551616"},
                     "--seed expects a number, not '18446744073709551616'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunOptionsTest, ArgvSkipsTheProgramName) {
    const char* argv[] = {"nibbolt", "--headless", "--seconds", "1"};
    // The count of 4 includes the program name, so three arguments are left to parse.
    RunOptions options = RunOptions::Parse(4, argv);
    EXPECT_TRUE(options.Headless);
    EXPECT_EQ(options.Seconds, 1.0);
}

// Flags that take a value are searched together with their placeholder, so usage text that drops
// the "N" or "DIR" fails as well.
TEST(RunOptionsTest, UsageListsEveryFlag) {
    const std::string usage = RunOptions::Usage();
    for (const char* flag : {"--headless", "--frames N", "--seconds S", "--data-dir DIR", "--seed N",
                             "--screenshot FILE", "--input FILE", "--fixed-dt S", "--assets DIR"})
        EXPECT_THAT(usage, ::testing::HasSubstr(flag));
}

}  // namespace
}  // namespace engine
