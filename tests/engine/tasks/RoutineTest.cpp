/*
 * Runs coroutines as routines of a component and checks what ends them and what leaves them
 * running. StartRoutine ties an already created task to the component and returns a handle. The
 * tests then act on the handle, the component or its objects, step the engine, and compare the
 * progress counter with the task's status. A stopped routine must report a canceled task as well
 * as make no more progress.
 */
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskSystem.h"
#include "engine/tasks/Waits.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class Looper : public Component {
public:
    // One tick every 0.1 s, for ever.
    Task<void> Loop(int* ticks) {
        for (;;) {
            co_await Delay(0.1f);
            ++*ticks;
        }
    }
    // Takes the handle by pointer because the handle is assigned only after this coroutine has
    // been created. The first wait puts off reading it until a later frame, when the caller has
    // filled it in.
    Task<void> StopsItself(const Routine* self, int* steps) {
        co_await NextFrame();
        StopRoutine(*self);
        ++*steps;  // the rest of this step still runs
        co_await NextFrame();
        ++*steps;
    }
};

struct Scene {
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    Looper* looper = child->AddComponent<Looper>();

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
};

TEST(RoutineTest, StopsWithItsObjectOrOnRequestAndOnlyThen) {
    struct Case {
        const char* name;
        std::function<void(Scene&, const Routine&)> act;
        bool stops;
    };
    const Case cases[] = {
        {"object deactivated", [](Scene& s, const Routine&) { s.child->SetActive(false); }, true},
        {"parent deactivated", [](Scene& s, const Routine&) { s.parent->SetActive(false); }, true},
        {"deactivated and activated again",
         [](Scene& s, const Routine&) {
             // Both calls happen between two frames, so the routine must be stopped by the
             // deactivation itself. A check made once per frame would see an active object and
             // miss it.
             s.child->SetActive(false);
             s.child->SetActive(true);
         },
         true},
        {"component destroyed", [](Scene& s, const Routine&) { Object::Destroy(s.looper); }, true},
        {"object destroyed", [](Scene& s, const Routine&) { Object::Destroy(s.child); }, true},
        {"stopped", [](Scene&, const Routine& r) { StopRoutine(r); }, true},
        {"all of its component stopped", [](Scene& s, const Routine&) { StopAllRoutines(s.looper); }, true},
        {"component disabled", [](Scene& s, const Routine&) { s.looper->SetEnabled(false); }, false},
        {"another component's routines stopped",
         [](Scene& s, const Routine&) { StopAllRoutines(s.parent->AddComponent<Looper>()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        int ticks = 0;
        auto task = scene.looper->Loop(&ticks);
        auto routine = StartRoutine(scene.looper, task);
        scene.Frames(3);
        ASSERT_EQ(ticks, 3);

        c.act(scene, routine);
        scene.Frames(3);
        // Three ticks came before the action. A routine that goes on adds one in each of the three
        // frames after it, giving 6; a stopped one stays at 3.
        EXPECT_EQ(ticks, c.stops ? 3 : 6);
        EXPECT_EQ(routine.IsRunning(), !c.stops);
        EXPECT_EQ(task.Status(), c.stops ? TaskStatus::Canceled : TaskStatus::Pending);
        if (c.stops) {
            // The canceled status alone would not show that the suspended coroutine's memory was
            // released too.
            EXPECT_EQ(scene.engine.System<TaskSystem>().LiveFrameCount(), 0u);
        }
    }
}

TEST(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    Scene scene;
    int steps = 0;
    Routine routine;
    auto task = scene.looper->StopsItself(&routine, &steps);
    routine = StartRoutine(scene.looper, task);
    scene.Frames(3);
    // The increment right after StopRoutine is counted; the one behind the second wait is not
    // reached.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
}

TEST(RoutineTest, CannotRunOnAnInactiveObject) {
    Scene scene;
    LogCapture log;
    scene.child->SetActive(false);
    int ticks = 0;
    // The loop is already waiting in its first delay when StartRoutine refuses it. The refusal
    // must cancel the task, or it would go on ticking without an owner.
    auto task = scene.looper->Loop(&ticks);
    auto routine = StartRoutine(scene.looper, task);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine couldn't be started because the game object 'Child' is inactive!"));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    // Activating the object afterwards must not revive the refused routine.
    scene.child->SetActive(true);
    scene.Frames(2);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace engine
