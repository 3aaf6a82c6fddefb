#pragma once
// Runs the engine's coroutines in the frame's task phase: it resumes the frames whose waits have finished,
// stops timed routines whose object was deactivated, frees the frames of destroyed components, and runs the
// delayed calls that are due. One per engine (Engine::System<TaskSystem>()); game code uses Task, the waits,
// the routine starter and Invoke rather than this class.
#include "engine/core/EngineSystem.h"
#include "engine/tasks/DelayedCallQueue.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace engine {

class TaskSystem final : public EngineSystem {
public:
    TaskSystem() = default;
    // Frees whatever frame still waits (one started after OnShutdown), without resuming it.
    ~TaskSystem() override;
    TaskSystem(const TaskSystem&) = delete;
    TaskSystem& operator=(const TaskSystem&) = delete;

    static TaskSystem& Current();

    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Tasks); }
    void Run(FramePhase phase) override;
    void OnDestroyingObjects() override { Sweep(); }
    void OnSceneUnloaded() override { Sweep(); }
    // Frees every frame still waiting, bound or not, without resuming any, and drops the waits' conditions:
    // their destructors run while the objects' memory and every other system are still there.
    void OnShutdown() override;

    // Resumes every frame whose wait has finished, including the ones their resumption wakes in turn.
    // The tween system calls it after its update, so awaiting a tween resumes in the frame it ends.
    void RunReady();

    Task<void> Delay(double seconds, bool unscaled);
    Task<void> NextFrame();
    Task<void> WaitUntil(std::function<bool()> condition);

    void StartRoutine(detail::FrameRecord& frame, const Component& owner);
    // A frame inside its own resumption stops when it next suspends.
    void Stop(const std::shared_ptr<detail::FrameRecord>& frame);
    void StopAllRoutines(const Component& owner);

    DelayedCallQueue& DelayedCalls() { return _delayedCalls; }

    // Coroutine side.
    void Track(const std::shared_ptr<detail::FrameRecord>& frame);
    void Schedule(std::shared_ptr<detail::FrameRecord> frame);
    // Frames that have suspended and are not finished yet.
    size_t LiveFrameCount() const;

private:
    struct Timer {
        double due;
        uint64_t order;
        std::weak_ptr<detail::TaskState<void>> state;
    };
    struct TimerAfter {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, TimerAfter>;
    struct FrameWait {
        int64_t frame;
        std::weak_ptr<detail::TaskState<void>> state;
    };
    struct Condition {
        int64_t frame;
        std::weak_ptr<detail::TaskState<void>> state;
        std::function<bool()> test;
        bool done = false;
    };

    void FreeEveryFrame();
    static bool MustStop(const detail::FrameRecord& frame);
    void Sweep();
    void Resume(const std::shared_ptr<detail::FrameRecord>& frame);
    static void FireTimers(TimerQueue& timers, double now);
    void FireFrameWaits();
    void TestConditions();

    std::vector<std::shared_ptr<detail::FrameRecord>> _frames;
    std::vector<std::shared_ptr<detail::FrameRecord>> _ready;
    TimerQueue _scaledTimers;
    TimerQueue _unscaledTimers;
    uint64_t _nextTimerOrder = 0;
    std::vector<FrameWait> _frameWaits;
    std::vector<std::unique_ptr<Condition>> _conditions;
    DelayedCallQueue _delayedCalls;
    bool _draining = false;
    bool _closing = false;
};

}  // namespace engine
