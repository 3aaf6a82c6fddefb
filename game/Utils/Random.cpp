#include "game/Utils/Random.h"

#include "engine/base/RunOptions.h"

namespace game {

namespace {
struct ProcessSeed {
    std::optional<uint64_t> seed;
    uint64_t sourcesMade = 0;
};
ProcessSeed& Process() {
    static ProcessSeed process;
    return process;
}

// Each source gets its own, reproducible stream of the process seed: the game's own when one was set, else the
// run's (--seed N, or a value drawn once per process).
uint64_t FreshSeed() {
    auto& process = Process();
    const uint64_t seed = process.seed ? *process.seed : engine::RunOptions::ProcessSeed();
    const uint64_t index = process.sourcesMade++;
    std::seed_seq sequence{static_cast<uint32_t>(seed >> 32), static_cast<uint32_t>(seed),
                           static_cast<uint32_t>(index >> 32), static_cast<uint32_t>(index)};
    uint32_t words[2];
    sequence.generate(words, words + 2);
    return (static_cast<uint64_t>(words[0]) << 32) | words[1];
}
}  // namespace

Random::Random() : _engine(FreshSeed()) {}

void Random::SetProcessSeed(std::optional<uint64_t> seed) {
    Process() = ProcessSeed{seed, 0};
}

int32_t Random::Next(int32_t maxExclusive) { return Next(0, maxExclusive); }

int32_t Random::Next(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return NextInclusive(minInclusive, maxExclusive - 1);
}

int32_t Random::NextInclusive(int32_t minInclusive, int32_t maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int32_t> distribution(minInclusive, maxInclusive);
    return distribution(_engine);
}

int32_t Random::NextNonNegative() { return NextInclusive(0, INT32_MAX - 1); }

float Random::NextFloat(float minInclusive, float maxExclusive) {
    if (!(maxExclusive > minInclusive)) return minInclusive;
    std::uniform_real_distribution<float> distribution(minInclusive, maxExclusive);
    float value = distribution(_engine);
    // The float distribution can round up to its bound; keep the range half-open.
    return value < maxExclusive ? value : minInclusive;
}

}  // namespace game
