#include "engine/events/SceneEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Several waiters on one event, the first of which clears them all, as the fly-ins do on a particle emitter.
TEST(SceneEventTest, RemovingEveryListenerDuringARaiseTakesEffectFromTheNextOne) {
    SceneEvent<> finished;
    std::vector<std::string> calls;
    finished.AddListener([&] {
        calls.push_back("first");
        finished.RemoveAllListeners();
    });
    finished.AddListener([&] { calls.push_back("second"); });
    finished.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_EQ(finished.ListenerCount(), 0u);

    finished.AddListener([&] { calls.push_back("third"); });
    finished.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "second", "third"));
}

}  // namespace
}  // namespace engine
