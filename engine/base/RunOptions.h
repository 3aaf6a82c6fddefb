#pragma once
// The executable's command line:
//   nibbolt [--headless] [--frames N] [--seconds S] [--data-dir DIR] [--seed N] [--screenshot FILE]
//           [--input FILE] [--fixed-dt S] [--assets DIR]
// and the process-wide seed. Game code seeds its random sources from RunOptions::ProcessSeed(): the --seed
// value when one was given, else a value drawn once per process, so runs differ unless a seed is asked for.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A bad command line; the message names the flag and what is wrong with it.
class RunOptionsError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct RunOptions {
    bool Headless = false;
    std::optional<int64_t> Frames;       // >= 0
    std::optional<double> Seconds;       // of game time, >= 0
    std::optional<std::filesystem::path> DataDirectory;
    std::optional<uint64_t> Seed;
    std::optional<std::filesystem::path> Screenshot;
    std::optional<std::filesystem::path> InputFile;
    double FixedDeltaTime = 1.0 / 60.0;  // > 0
    std::optional<std::filesystem::path> AssetsDirectory;

    bool operator==(const RunOptions&) const = default;

    // The arguments after the program name. A repeated flag takes its last value.
    static RunOptions Parse(const std::vector<std::string>& arguments);
    static RunOptions Parse(int argc, const char* const* argv);
    static const char* Usage();

    static uint64_t ProcessSeed();
    static void SetProcessSeed(uint64_t seed);
};

}  // namespace engine
