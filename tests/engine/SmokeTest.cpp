/*
 * Checks that an engine with nothing loaded survives one 16 ms frame.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

TEST(Smoke, EngineRuns) {
    engine::Engine e;
    e.Frame(0.016f);
}
