/*
 * Completes tasks by hand through a TaskCompletionSource and checks what their awaiters receive.
 * Outcome awaits the source's task and turns its ending into text. Completing the source settles
 * the task at once, but a suspended awaiter goes on in the next engine frame, so the tests step a
 * frame before reading its result.
 */
#include "engine/core/Engine.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

Task<std::string> Outcome(Task<bool> task) {
    // Cancellation is caught first, so the general handler can't take it and report its message
    // instead.
    try {
        co_return (co_await task) ? "yes" : "no";
    } catch (const TaskCanceledError&) {
        co_return "canceled";
    } catch (const std::exception& e) {
        co_return e.what();
    }
}

TEST(TaskCompletionSourceTest, CompletesAtMostOnce) {
    Engine engine;
    TaskCompletionSource<bool> source;
    auto outcome = Outcome(source.GetTask());
    EXPECT_TRUE(source.SetResult(true));
    // The first completion wins: later attempts return false and leave the stored value true.
    EXPECT_FALSE(source.SetResult(false));
    EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.SetCanceled());
    engine.Frame(0.1f);
    EXPECT_EQ(outcome.Result(), "yes");
    EXPECT_TRUE(source.GetTask().Result());
}

TEST(TaskCompletionSourceTest, EveryOutcomeReachesEveryAwaiterOnTheMainLoop) {
    struct Case {
        const char* name;
        void (*complete)(TaskCompletionSource<bool>&);
        const char* expected;
    };
    const Case cases[] = {
        {"result", [](TaskCompletionSource<bool>& s) { s.SetResult(false); }, "no"},
        {"exception", [](TaskCompletionSource<bool>& s) { s.SetException(std::make_exception_ptr(std::runtime_error("ad failed"))); },
         "ad failed"},
        {"cancellation", [](TaskCompletionSource<bool>& s) { s.SetCanceled(); }, "canceled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        TaskCompletionSource<bool> source;
        auto first = Outcome(source.GetTask());
        auto second = Outcome(source.GetTask());
        c.complete(source);
        // Still pending here, because completing the source must not resume its awaiters inside
        // the call.
        EXPECT_FALSE(first.IsCompleted());
        engine.Frame(0.1f);
        EXPECT_EQ(first.Result(), c.expected);
        EXPECT_EQ(second.Result(), c.expected);
    }
}

TEST(TaskCompletionSourceTest, ReadingAPendingResultIsAnError) {
    TaskCompletionSource<void> source;
    // No engine is needed, since nothing awaits this task. Reading it while pending is a logic
    // error; after cancellation the same call reports the cancellation.
    EXPECT_THROW(source.GetTask().Result(), std::logic_error);
    source.SetCanceled();
    EXPECT_THROW(source.GetTask().Result(), TaskCanceledError);
}

}  // namespace
}  // namespace engine
