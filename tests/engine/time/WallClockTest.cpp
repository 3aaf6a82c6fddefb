/*
 * Checks that a virtual clock starts at the system's time and offset, then stands still until it
 * is advanced.
 */
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

TEST(VirtualWallClockTest, StartingNowReadsTheSystemClockOnceAndThenMovesOnlyWhenTold) {
    const SystemWallClock system;
    // Two system readings bracket the start, which can't be predicted exactly.
    const auto before = system.Now();
    auto clock = VirtualWallClock::StartingNow();
    const auto after = system.Now();
    const auto start = clock->Now();
    EXPECT_GE(start, before);
    EXPECT_LE(start, after);
    EXPECT_EQ(clock->LocalOffset(start), system.LocalOffset(start));
    EXPECT_EQ(clock->Now(), start);
    clock->Advance(std::chrono::minutes(10));
    EXPECT_EQ(clock->Now() - start, std::chrono::minutes(10));
}

}  // namespace
}  // namespace engine
