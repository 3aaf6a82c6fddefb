// The game's sources follow the run's seed: a run started with --seed N draws the same numbers again.
#include "game/Utils/Random.h"

#include "engine/platform/RunOptions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(RandomTest, SourcesMadeInTheSameOrderUnderTheSameRunSeedDrawTheSameNumbers) {
    engine::RunOptions::SetProcessSeed(2024);
    Random::SetProcessSeed(std::nullopt);
    Random first, second;
    Random::SetProcessSeed(std::nullopt);  // a new run: its sources are counted from the first again
    Random replayedFirst, replayedSecond;
    engine::RunOptions::SetProcessSeed(2025);
    Random::SetProcessSeed(std::nullopt);
    Random otherRun;

    const uint64_t a = first.NextUInt64();
    const uint64_t b = second.NextUInt64();
    EXPECT_EQ(a, replayedFirst.NextUInt64());
    EXPECT_EQ(b, replayedSecond.NextUInt64());
    EXPECT_NE(a, b) << "each source has a stream of its own";
    EXPECT_NE(a, otherRun.NextUInt64());
}

}  // namespace
}  // namespace game
