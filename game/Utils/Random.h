#pragma once
// A seedable source of random numbers. Every random draw of the game goes through one of these objects so
// tests can seed it. A new source takes its seed from the process seed: the one set here when there is one,
// else the run's (--seed N replays a run; without it a value is drawn once per process, so runs differ).
#include <cstdint>
#include <optional>
#include <random>

namespace game {

class Random {
public:
    Random();
    explicit Random(uint64_t seed) : _engine(seed) {}

    void Seed(uint64_t seed) { _engine.seed(seed); }

    // Uniform in [0, maxExclusive); 0 when maxExclusive is 0 or less.
    int32_t Next(int32_t maxExclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Next(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    int32_t NextInclusive(int32_t minInclusive, int32_t maxInclusive);
    // A non-negative 31-bit number.
    int32_t NextNonNegative();
    // Uniform in [minInclusive, maxExclusive).
    float NextFloat(float minInclusive, float maxExclusive);
    uint64_t NextUInt64() { return _engine(); }

    // Seeds every source made from now on (a replayed run); nullopt goes back to fresh entropy.
    static void SetProcessSeed(std::optional<uint64_t> seed);

private:
    std::mt19937_64 _engine;
};

}  // namespace game
