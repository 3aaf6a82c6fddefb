/*
 * Drives suspended coroutine frames, waits and delayed calls from one pass per task phase.
 * Starting a wait only stores a weak reference to its state, and completing that state queues the
 * waiting frames through Schedule instead of resuming them on the spot. RunReady then resumes the
 * queue, checking before each resumption whether the frame has to stop. Freed frames stay in the
 * list with a null handle until a sweep removes them, so loops test the handle first.
 */
#include "engine/tasks/TaskSystem.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are float sums; a wait due "now" must not slip a frame on a rounding error.
constexpr double kDueTolerance = 1e-5;
}  // namespace

TaskSystem& TaskSystem::Current() { return Engine::Current().System<TaskSystem>(); }

TaskSystem::~TaskSystem() { FreeEveryFrame(); }

void TaskSystem::OnShutdown() {
    FreeEveryFrame();
    // Out of the list first: a test's destructor may start a wait.
    auto conditions = std::move(_conditions);
    conditions.clear();
}

void TaskSystem::FreeEveryFrame() {
    // Set before the first destroy: freeing a frame cancels its task, and Schedule must then drop
    // the awaiters instead of queuing frames that are about to be freed too.
    _closing = true;
    // Freeing a frame may free others (the tasks it held); index loop, records stay valid.
    for (size_t i = 0; i < _frames.size(); ++i) {
        auto frame = _frames[i];
        if (auto handle = frame->handle) handle.destroy();
    }
}

// The order matters: everything that can complete a state comes before RunReady, so awaiters woken
// by a sweep, a timer, a condition or a delayed call resume in this same phase. A zero delay
// started by a delayed call or a resumed frame comes after FireTimers and so waits for the next
// frame.
void TaskSystem::Run(FramePhase) {
    Sweep();
    FireTimers(_scaledTimers, Time::TimeSinceStart());
    FireTimers(_unscaledTimers, Time::UnscaledTimeSinceStart());
    FireFrameWaits();
    TestConditions();
    _delayedCalls.RunDue(Time::TimeSinceStart());
    RunReady();
}

// ---- frames --------------------------------------------------------------------------------------------------

void TaskSystem::Track(const std::shared_ptr<detail::FrameRecord>& frame) {
    frame->system = this;
    _frames.push_back(frame);
}

void TaskSystem::Schedule(std::shared_ptr<detail::FrameRecord> frame) {
    if (_closing) return;
    _ready.push_back(std::move(frame));
}

size_t TaskSystem::LiveFrameCount() const {
    return static_cast<size_t>(std::count_if(_frames.begin(), _frames.end(), [](const auto& f) { return f->handle; }));
}

// The anchor is tested before routineOwner is followed, because that raw pointer dangles once the
// owner is destroyed.
bool TaskSystem::MustStop(const detail::FrameRecord& frame) {
    if (frame.stopRequested) return true;
    if (frame.boundAnchor && !frame.boundAnchor->alive) return true;
    if (frame.routineAnchor) {
        if (!frame.routineAnchor->alive) return true;
        if (frame.routineOwner->gameObject()->DeactivationCount() != frame.routineDeactivations) return true;
    }
    return false;
}

void TaskSystem::Stop(const std::shared_ptr<detail::FrameRecord>& frame) {
    if (!frame->handle) return;
    if (frame->running) {
        frame->stopRequested = true;
        return;
    }
    // Freeing the frame cancels its task (the promise sees to it), so its awaiters hear of it.
    auto handle = frame->handle;
    handle.destroy();
}

void TaskSystem::Sweep() {
    for (size_t i = 0; i < _frames.size(); ++i) {
        auto frame = _frames[i];
        if (frame->handle && MustStop(*frame)) Stop(frame);
    }
    std::erase_if(_frames, [](const auto& f) { return !f->handle; });
    _delayedCalls.DropDead();
}

void TaskSystem::RunReady() {
    // A nested call returns at once; otherwise it would clear the list under the outer loop, which
    // reaches the newly queued frames anyway.
    if (_draining) return;
    _draining = true;
    // Resuming a frame may wake others; they are appended and resumed in this same pass.
    for (size_t i = 0; i < _ready.size(); ++i) {
        // Moved out rather than referenced, since resuming can append to the list and reallocate
        // it.
        auto frame = std::move(_ready[i]);
        Resume(frame);
    }
    _ready.clear();
    _draining = false;
}

void TaskSystem::Resume(const std::shared_ptr<detail::FrameRecord>& frame) {
    if (!frame->handle) return;
    if (MustStop(*frame)) {
        Stop(frame);
        return;
    }
    frame->running = true;
    auto handle = frame->handle;
    Engine::Guard(frame->Context(), [&] { handle.resume(); });
    frame->running = false;
    // Carries out a stop requested during the resumption. It has to follow the reset of running,
    // or Stop would merely set the flag again; if the coroutine finished meanwhile, the handle is
    // null and nothing happens.
    if (frame->stopRequested) Stop(frame);
}

// ---- routines ------------------------------------------------------------------------------------------------

void TaskSystem::StartRoutine(detail::FrameRecord& frame, const Component& owner) {
    frame.routineAnchor = owner.Anchor();
    frame.routineOwner = &owner;
    // A snapshot, compared for inequality later: with 3 stored here, a deactivation that makes it
    // 4 stops the routine even if the object is active again by the next check.
    frame.routineDeactivations = owner.gameObject()->DeactivationCount();
}

void TaskSystem::StopAllRoutines(const Component& owner) {
    for (size_t i = 0; i < _frames.size(); ++i) {
        auto frame = _frames[i];
        // The alive test matters because a new component can occupy the address of a destroyed
        // one. Frames that are not routines have a null owner and drop out before their empty
        // anchor is read.
        if (frame->handle && frame->routineOwner == &owner && frame->routineAnchor->alive) Stop(frame);
    }
}

// ---- waits ---------------------------------------------------------------------------------------------------

Task<void> TaskSystem::Delay(double seconds, bool unscaled) {
    // The returned task holds the state and the queue does not keep it alive. A negative delay
    // counts as 0; at time 10.0 a delay of 0.5 is due at 10.5 and fires once the clock reaches
    // 10.49999.
    auto state = std::make_shared<detail::TaskState<void>>();
    double now = unscaled ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
    (unscaled ? _unscaledTimers : _scaledTimers).push({now + std::max(0.0, seconds), _nextTimerOrder++, state});
    return Task<void>(std::move(state));
}

Task<void> TaskSystem::NextFrame() {
    auto state = std::make_shared<detail::TaskState<void>>();
    _frameWaits.push_back({Time::FrameCount(), state});
    return Task<void>(std::move(state));
}

Task<void> TaskSystem::WaitUntil(std::function<bool()> condition) {
    auto state = std::make_shared<detail::TaskState<void>>();
    try {
        if (condition()) {
            state->TrySetResult();
            return Task<void>(std::move(state));
        }
    } catch (...) {
        state->TrySetException(std::current_exception());
        return Task<void>(std::move(state));
    }
    // The frame number keeps TestConditions from testing again in the frame that already ran the
    // test above.
    _conditions.push_back(std::make_unique<Condition>(Condition{Time::FrameCount(), state, std::move(condition)}));
    return Task<void>(std::move(state));
}

void TaskSystem::FireTimers(TimerQueue& timers, double now) {
    while (!timers.empty() && timers.top().due <= now + kDueTolerance) {
        auto state = timers.top().state.lock();
        timers.pop();
        // A wait whose awaiter is gone has no state left: nothing to wake.
        if (state) state->TrySetResult();
    }
}

void TaskSystem::FireFrameWaits() {
    const int64_t frame = Time::FrameCount();
    std::erase_if(_frameWaits, [frame](const FrameWait& wait) {
        // A wait started in frame 7 is kept while the count is 7 and completes in frame 8.
        if (wait.frame >= frame) return false;
        if (auto state = wait.state.lock()) state->TrySetResult();
        return true;
    });
}

void TaskSystem::TestConditions() {
    const int64_t frame = Time::FrameCount();
    // A test may start new waits (appended, first tested next frame); conditions do not move in memory.
    const size_t count = _conditions.size();
    for (size_t i = 0; i < count; ++i) {
        Condition* condition = _conditions[i].get();
        if (condition->frame >= frame) continue;
        auto state = condition->state.lock();
        // With no task left to hear the answer, the condition is retired without calling its test
        // again.
        if (!state || state->IsCompleted()) {
            condition->done = true;
            continue;
        }
        try {
            condition->done = condition->test();
            if (condition->done) state->TrySetResult();
        } catch (...) {
            condition->done = true;
            state->TrySetException(std::current_exception());
        }
    }
    // Erased only after the loop, so the indexes and the count taken before it stay valid.
    std::erase_if(_conditions, [](const auto& c) { return c->done; });
}

}  // namespace engine
