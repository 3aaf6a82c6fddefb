// Plain coroutines (bound to no component) that are still waiting when the engine shuts down: what their frames
// hold is let go of safely, and what their frames' destructors do may still call on the engine.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskSystem.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;
constexpr float kLong = 100.0f;  // no wait of these tests ends by itself

class Marker : public Component {
public:
    int value = 1;
    TaskCompletionSource<void> gate;  // never completed
    Task<void> WaitOnGate() { co_await gate.GetTask(); }
};

// Outlives every engine of the tests.
TaskCompletionSource<void>& LongLivedGate() {
    static TaskCompletionSource<void> gate;
    return gate;
}

Task<void> Await(Task<void> wait) { co_await wait; }

Task<void> HoldObject(Handle<GameObject> held, Task<void> wait, int* reads) {
    co_await wait;
    if (held) ++*reads;
}

Task<void> HoldComponent(Handle<Marker> held, Task<void> wait, int* reads) {
    co_await wait;
    if (held) *reads += held->value;
}

Task<void> HoldTransform(Handle<Transform> held, Task<void> wait, int* reads) {
    co_await wait;
    if (held) ++*reads;
}

Task<void> HoldFromTheSecondWait(Handle<GameObject> first, Task<void> wait, int* reads) {
    co_await NextFrame();
    Handle<GameObject> later = first;
    co_await wait;
    if (later) ++*reads;
}

struct Scene {
    GameObject* kept = nullptr;    // across loads
    GameObject* doomed = nullptr;  // destroyed before the end
    GameObject* plain = nullptr;
};

GameObject* CreateMarked(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Marker>();
    return go;
}

// Every way of holding a handle, to each kind of object, waiting on each kind of wait, ended each way: the frame
// ends and its handles are let go of safely (the suite's ASan build and a valgrind
// run of these cases are clean, before the shutdown order changed and after).
TEST(ShutdownTest, HandlesAWaitingPlainFrameHoldsAreLetGoOfSafelyHoweverItEnds) {
    using Start = std::function<Task<void>(Handle<GameObject>, Task<void>, int*)>;
    const std::pair<const char*, Start> holders[] = {
        {"a game object by value", HoldObject},
        {"a component by value",
         [](Handle<GameObject> h, Task<void> w, int* r) { return HoldComponent(h->GetComponent<Marker>(), std::move(w), r); }},
        {"a transform by value",
         [](Handle<GameObject> h, Task<void> w, int* r) { return HoldTransform(h->transform(), std::move(w), r); }},
        {"a local made after a first wait", HoldFromTheSecondWait},
    };
    const std::pair<const char*, std::function<GameObject*(Scene&)>> targets[] = {
        {"kept across loads", [](Scene& s) { return s.kept; }},
        {"destroyed while it waits", [](Scene& s) { return s.doomed; }},
        {"of the scene", [](Scene& s) { return s.plain; }},
    };
    const std::pair<const char*, std::function<Task<void>(Scene&)>> waits[] = {
        {"a delay", [](Scene&) { return Delay(kLong); }},
        {"an unscaled delay", [](Scene&) { return DelayUnscaled(kLong); }},
        {"a condition", [](Scene&) { return WaitUntil([] { return false; }); }},
        {"a completion source", [](Scene&) { return LongLivedGate().GetTask(); }},
        {"another plain task", [](Scene&) { return Await(Delay(kLong)); }},
        {"a bound coroutine", [](Scene& s) { return s.plain->GetComponent<Marker>()->WaitOnGate(); }},
        {"a tween", [](Scene& s) { return Tweens::Scale(s.plain->transform(), Vector3::One(), kLong).AsTask(); }},
        {"a tween of a kept object",
         [](Scene& s) { return Tweens::Scale(s.kept->transform(), Vector3::One(), kLong).AsTask(); }},
    };
    enum class End { Shutdown, UnloadThenShutdown, DestroyThenShutdown };
    const std::pair<const char*, End> ends[] = {{"shutdown", End::Shutdown},
                                                {"an unload, then shutdown", End::UnloadThenShutdown},
                                                {"its object destroyed, then shutdown", End::DestroyThenShutdown}};

    for (const auto& [holderName, hold] : holders)
        for (const auto& [targetName, target] : targets)
            for (const auto& [waitName, wait] : waits)
                for (const auto& [endName, end] : ends) {
                    SCOPED_TRACE(std::string(holderName) + ", " + targetName + ", on " + waitName + ", ended by " +
                                 endName);
                    auto engine = std::make_unique<Engine>();
                    Scene scene;
                    engine->SetSceneLoader([&](Engine& e, const std::string& name) {
                        if (name != "First") return;
                        scene.kept = CreateMarked("Kept");
                        e.DontDestroyOnLoad(scene.kept);
                        scene.doomed = CreateMarked("Doomed");
                        scene.plain = CreateMarked("Plain");
                    });
                    engine->LoadSceneNow("First");
                    engine->Frame(kFrame);
                    int reads = 0;
                    const Handle<GameObject> held = target(scene);
                    auto task = hold(held, wait(scene), &reads);
                    engine->Frame(kFrame);
                    Object::Destroy(scene.doomed);
                    engine->Frame(kFrame);
                    if (end == End::UnloadThenShutdown) engine->LoadSceneNow("Second");
                    if (end == End::DestroyThenShutdown) Object::Destroy(held.Get());
                    engine->Frame(kFrame);
                    engine.reset();
                    // Freed, or run to its end where its tween ended with the scene.
                    EXPECT_TRUE(task.IsCompleted());
                }
}

// ---- what a freed frame's destructors do ----------------------------------------------------------------------

// Kills the tweens of what it names when it goes, as a frame's local or a wait's condition may.
struct KillTweensOnExit {
    Handle<GameObject> target;
    int* ran;
    ~KillTweensOnExit() {
        Tweens::KillTweensOf(target.Get());
        ++*ran;
    }
};

Task<void> CleanUpInTheFrame(Handle<GameObject> target, int* ran) {
    KillTweensOnExit cleanup{target, ran};
    co_await Delay(kLong);
}

Task<void> CleanUpInTheCondition(Handle<GameObject> target, int* ran) {
    // Made on a line of its own: g++ 12 destroys a copying lambda built in the awaiting statement twice.
    auto never = [cleanup = std::make_shared<KillTweensOnExit>(target, ran)] { return false; };
    co_await WaitUntil(never);
}

// The engine's systems were destroyed one after the other and the waiting frames went with the task system's:
// a destructor in a frame reached a system destroyed before it (a crash), or made one while the list of systems
// was being cleared (heap corruption).
TEST(ShutdownTest, WhatAWaitingPlainFrameLetsGoOfAtShutdownMayStillCallOnTheEngine) {
    const std::pair<const char*, Task<void> (*)(Handle<GameObject>, int*)> holders[] = {
        {"a local of the frame", CleanUpInTheFrame},
        {"the condition it waits on", CleanUpInTheCondition},
    };
    enum class Tweening { Before, After, Never };
    const std::pair<const char*, Tweening> orders[] = {{"the tween system made before the task system", Tweening::Before},
                                                       {"the tween system made after it", Tweening::After},
                                                       {"no tween system", Tweening::Never}};
    for (const auto& [holderName, start] : holders)
        for (const auto& [orderName, order] : orders) {
            SCOPED_TRACE(std::string(holderName) + ", " + orderName);
            int ran = 0;
            Task<void> task;
            {
                Engine engine;
                GameObject* target = GameObject::Create("Target");
                if (order == Tweening::Before) Tweens::Scale(target->transform(), Vector3::One(), kLong);
                task = start(target, &ran);
                if (order == Tweening::After) Tweens::Scale(target->transform(), Vector3::One(), kLong);
                engine.Frame(kFrame);
                ASSERT_EQ(engine.FindSystem<TweenSystem>() != nullptr, order != Tweening::Never);
            }
            EXPECT_EQ(ran, 1);
            EXPECT_EQ(task.Status(), TaskStatus::Canceled);
        }
}

// Records when its object's memory goes and when the plain frame watching it is freed.
class Watched : public Component {
public:
    ~Watched() override { Trail().push_back("component freed"); }
    static std::vector<std::string>& Trail() {
        static std::vector<std::string> trail;
        return trail;
    }
};

Task<void> Watch(Handle<Watched> watched) {
    struct Local {
        ~Local() { Watched::Trail().push_back("frame freed"); }
    } local;
    co_await LongLivedGate().GetTask();
    (void)watched;
}

TEST(ShutdownTest, AWaitingPlainFrameIsFreedBeforeTheObjectsMemoryGoes) {
    Watched::Trail().clear();
    {
        Engine engine;
        Watch(GameObject::Create("Watched")->AddComponent<Watched>()).Forget();
        engine.Frame(kFrame);
    }
    EXPECT_EQ(Watched::Trail(), (std::vector<std::string>{"frame freed", "component freed"}));
    Watched::Trail().clear();
}

}  // namespace
}  // namespace engine
