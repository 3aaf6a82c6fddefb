/*
 * Turns the command line into a checked RunOptions value and holds the process-wide seed. Parse
 * walks the arguments once; flags that take a value pull it through a lambda that moves the loop
 * index on, and numbers go through ParseNumber before any range check. A bad argument ends the
 * parse with RunOptionsError, so no partial result is returned. Parse does not touch the seed
 * slot: a --seed value reaches ProcessSeed only through SetProcessSeed.
 */
#include "engine/base/RunOptions.h"

#include <charconv>
#include <cmath>
#include <random>

namespace engine {

namespace {

std::optional<uint64_t>& SeedSlot() {
    static std::optional<uint64_t> seed;
    return seed;
}

template <class T>
T ParseNumber(const std::string& flag, const std::string& text) {
    T value{};
    // from_chars stops at the first character it cannot use, so the end must be checked too: 12x
    // parses as 12 and is refused because x is left. Blank space or a plus sign in front is
    // refused as well, and so is a value too large for T.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw RunOptionsError(flag + " expects a number, not '" + text + "'");
    return value;
}

}  // namespace

RunOptions RunOptions::Parse(const std::vector<std::string>& arguments) {
    RunOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--headless") {
            options.Headless = true;
            continue;
        }
        // Advances i, so call it once per flag. Only a double dash counts as a flag here: --frames
        // -5 takes -5 as its value and fails the range check instead.
        auto value = [&]() -> const std::string& {
            // A flag in the value's place means the value was left out.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1].starts_with("--"))
                throw RunOptionsError(flag + " needs a value");
            return arguments[++i];
        };
        if (flag == "--frames") {
            auto frames = ParseNumber<int64_t>(flag, value());
            if (frames < 0) throw RunOptionsError("--frames cannot be negative");
            options.Frames = frames;
        } else if (flag == "--seconds") {
            auto seconds = ParseNumber<double>(flag, value());
            // from_chars accepts inf and nan, and nan < 0 is false, so the finite check is needed
            // beside the comparison.
            if (!std::isfinite(seconds) || seconds < 0) throw RunOptionsError("--seconds needs a finite value >= 0");
            options.Seconds = seconds;
        } else if (flag == "--fixed-dt") {
            auto seconds = ParseNumber<double>(flag, value());
            if (!std::isfinite(seconds) || seconds <= 0) throw RunOptionsError("--fixed-dt needs a finite value > 0");
            options.FixedDeltaTime = seconds;
        } else if (flag == "--seed") {
            options.Seed = ParseNumber<uint64_t>(flag, value());
        } else if (flag == "--data-dir") {
            options.DataDirectory = value();
        } else if (flag == "--screenshot") {
            options.Screenshot = value();
        } else if (flag == "--input") {
            options.InputFile = value();
        } else if (flag == "--assets") {
            options.AssetsDirectory = value();
        } else if (flag.starts_with("-")) {
            throw RunOptionsError("unknown flag '" + flag + "'");
        } else {
            throw RunOptionsError("unexpected argument '" + flag + "'");
        }
    }
    return options;
}

RunOptions RunOptions::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

const char* RunOptions::Usage() {
    return "usage: nibbolt [--headless] [--frames N] [--seconds S] [--data-dir DIR] [--seed N]\n"
           "               [--screenshot FILE] [--input FILE] [--fixed-dt S] [--assets DIR]\n"
           "  --headless        run without a window, until --frames, --seconds or the game quits\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of game time\n"
           "  --data-dir DIR    keep the preferences and the save in DIR\n"
           "  --seed N          seed the game's random sources with N\n"
           "  --screenshot FILE write a PNG of the last frame to FILE\n"
           "  --input FILE      replay the timed inputs in FILE\n"
           "  --fixed-dt S      make every headless frame S seconds long (default 1/60)\n"
           "  --assets DIR      read the authored data from DIR\n";
}

uint64_t RunOptions::ProcessSeed() {
    auto& seed = SeedSlot();
    if (!seed) {
        std::random_device device;
        // Two 32-bit draws fill the 64 bits: 1 and then 2 would give 0x100000002.
        seed = (static_cast<uint64_t>(device()) << 32) | device();
    }
    return *seed;
}

// Also replaces a value already drawn, so set it before anything calls ProcessSeed, or the run
// mixes two seeds.
void RunOptions::SetProcessSeed(uint64_t seed) { SeedSlot() = seed; }

}  // namespace engine
