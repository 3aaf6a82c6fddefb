// Two coroutine forms that g++ 12.2 compiles wrongly, each reduced to the smallest program: once with a bare
// coroutine type of a few lines and once with the engine's Task. Neither is a fault of the engine's awaiters or
// promise (clang compiles both bare programs soundly); tests/scripts/coroutine_forms.py keeps both forms out of
// engine/ and game/. With another compiler each case checks the sound outcome instead, and fails if that
// compiler has the fault too.
//
// 1. A co_await that is the whole condition of an if (a while, for or switch): the frame is laid out one word
//    off, its resumption and destruction addresses written where the handle does not read them, so the first
//    resumption jumps through a word nobody wrote. The game's rewarded money button crashed so in its test.
// 2. A temporary that holds copies (a lambda capturing by value, an aggregate) built in a statement that
//    co_awaits is destroyed once more than it was built, whether the frame resumes or is freed while it waits.
//    A Handle captured so lets go of its object's anchor twice: the heap corruption once seen when the engine
//    shut down under a free coroutine waiting on `WaitUntil([view] { ... })`.
// Awaiting on a line of its own, and building the lambda before the statement that awaits, are sound.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <string>

namespace engine {
namespace {

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12 && __GNUC_MINOR__ == 2
constexpr bool kMiscompiles = true;
#else
constexpr bool kMiscompiles = false;
#endif

constexpr float kFrame = 0.1f;

// ---- the bare programs ----------------------------------------------------------------------------------------

namespace bare {

std::coroutine_handle<> waiting;

// Suspends once; the test resumes or frees the frame.
struct Gate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) noexcept { waiting = self; }
    bool await_resume() const noexcept { return true; }
};

template <class Held>
Gate Holding(Held) {
    return {};
}

struct Coroutine {
    struct promise_type {
        // Zeroed frames: a word the frame never writes reads as null.
        static void* operator new(std::size_t size) { return std::memset(::operator new(size), 0, size); }
        static void operator delete(void* frame) { ::operator delete(frame); }
        Coroutine get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
};

}  // namespace bare

// ---- 1. an await as a condition -------------------------------------------------------------------------------

bare::Coroutine AwaitInTheCondition(int* taken) {
    if (co_await bare::Gate{}) ++*taken;
}

bare::Coroutine AwaitOnItsOwnLine(int* taken) {
    const bool open = co_await bare::Gate{};
    if (open) ++*taken;
}

int ResumedOnce(bare::Coroutine (*start)(int*)) {
    int taken = 0;
    start(&taken);
    bare::waiting.resume();
    return taken;
}

// As the rewarded money button had it: a component's member coroutine awaiting the ad's answer.
class Asker : public Component {
public:
    Task<void> AwaitInTheCondition(Task<bool> answer) {
        if (co_await answer) ++taken;
    }
    Task<void> AwaitOnItsOwnLine(Task<bool> answer) {
        const bool granted = co_await answer;
        if (granted) ++taken;
    }
    int taken = 0;
};

int Answered(Task<void> (Asker::*ask)(Task<bool>)) {
    Engine engine;
    auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();
    TaskCompletionSource<bool> answer;
    (asker->*ask)(answer.GetTask()).Forget();
    answer.SetResult(true);
    engine.Frame(kFrame);
    return asker->taken;
}

// The faulty form runs first: the word the resumption jumps through is never written, and a sound frame of the
// same size freed before could have left its own resumption address there. Only the bare program's zeroed
// frame makes the crash certain; with the engine's Task the word holds whatever the heap left, so there only
// the sound form is checked under g++ 12.2.
TEST(MiscompiledAwaitDeathTest, AnAwaitAsAConditionCrashesAtItsFirstResumption) {
    if (kMiscompiles) {
        EXPECT_DEATH(ResumedOnce(AwaitInTheCondition), "");
    } else {
        EXPECT_EQ(ResumedOnce(AwaitInTheCondition), 1);
        EXPECT_EQ(Answered(&Asker::AwaitInTheCondition), 1);
    }
    EXPECT_EQ(ResumedOnce(AwaitOnItsOwnLine), 1);
    EXPECT_EQ(Answered(&Asker::AwaitOnItsOwnLine), 1);
}

// ---- 2. a copying temporary in an awaiting statement ----------------------------------------------------------

// Holds nothing, so a destruction too many only shows in the counts.
struct Counted {
    static inline int made = 0;
    static inline int dropped = 0;
    static inline bool open = false;
    Counted() { ++made; }
    Counted(const Counted&) { ++made; }
    Counted(Counted&&) noexcept { ++made; }
    ~Counted() { ++dropped; }
    Counted& operator=(const Counted&) = delete;
};

struct Aggregate {
    Counted held;
};

bare::Coroutine LambdaInTheAwait(Counted held) { co_await bare::Holding([held] {}); }

bare::Coroutine AggregateInTheAwait(Counted held) { co_await bare::Holding(Aggregate{held}); }

bare::Coroutine LambdaOnItsOwnLine(Counted held) {
    auto kept = [held] {};
    co_await bare::Holding(kept);
}

Task<void> ConditionCapturingInTheAwait(Counted held) {
    co_await WaitUntil([held] { return Counted::open; });
}

Task<void> ConditionCapturingOnItsOwnLine(Counted held) {
    auto opened = [held] { return Counted::open; };
    co_await WaitUntil(opened);
}

// Destructions of Counted beyond its constructions once the frame is over.
int DroppedTooOften(bare::Coroutine (*start)(Counted), bool resume) {
    Counted::made = Counted::dropped = 0;
    start(Counted{});
    if (resume) {
        bare::waiting.resume();
    } else {
        bare::waiting.destroy();
    }
    return Counted::dropped - Counted::made;
}

int DroppedTooOften(Task<void> (*start)(Counted), bool resume) {
    Counted::made = Counted::dropped = 0;
    Counted::open = false;
    {
        Engine engine;
        start(Counted{}).Forget();
        engine.Frame(kFrame);
        Counted::open = resume;
        engine.Frame(kFrame);
    }
    return Counted::dropped - Counted::made;
}

TEST(MiscompiledAwaitTest, ACopyingTemporaryInAnAwaitingStatementIsDestroyedOnceTooOften) {
    struct Case {
        const char* name;
        bool inTheAwait;
        std::function<int(bool resume)> run;
    };
    const Case cases[] = {
        {"a capturing lambda in the await", true, [](bool r) { return DroppedTooOften(LambdaInTheAwait, r); }},
        {"an aggregate in the await", true, [](bool r) { return DroppedTooOften(AggregateInTheAwait, r); }},
        {"a capturing lambda on its own line", false, [](bool r) { return DroppedTooOften(LambdaOnItsOwnLine, r); }},
        {"a wait's capturing condition in the await", true,
         [](bool r) { return DroppedTooOften(ConditionCapturingInTheAwait, r); }},
        {"a wait's capturing condition on its own line", false,
         [](bool r) { return DroppedTooOften(ConditionCapturingOnItsOwnLine, r); }},
    };
    for (const auto& c : cases)
        for (bool resume : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (resume ? ", resumed" : ", freed while it waits"));
            EXPECT_EQ(c.run(resume), kMiscompiles && c.inTheAwait ? 1 : 0);
        }
}

}  // namespace
}  // namespace engine
