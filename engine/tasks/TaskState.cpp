/*
 * Carries one outcome from whoever completes a task to the frames that await it. Completions end
 * in Finish, where the first one wins and the waiting frames go to their task system. Awaiters
 * collect the outcome through ThrowIfFailed, which marks it as seen, so the destructor logs just
 * the failures nobody collected.
 */
#include "engine/tasks/TaskState.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/tasks/TaskCanceledError.h"
#include "engine/tasks/TaskSystem.h"

#include <stdexcept>

namespace engine::detail {

const Object* FrameRecord::Context() const {
    // The object pointers are raw, so each is handed out only while its anchor is alive.
    if (boundAnchor && boundAnchor->alive) return boundObject;
    if (routineAnchor && routineAnchor->alive) return routineOwner;
    return nullptr;
}

TaskStateBase::~TaskStateBase() {
    if (_status != TaskStatus::Faulted || _observed) return;
    const Object* context = _contextAnchor && _contextAnchor->alive ? _context : nullptr;
    try {
        std::rethrow_exception(_error);
    } catch (const std::exception& e) {
        Log::Error(context, "{0}", e.what());
    } catch (...) {
        Log::Error(context, "{0}", "unknown exception");
    }
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    // Checked before storing, so a late error cannot replace the one already kept.
    if (IsCompleted()) return false;
    _error = std::move(error);
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr.
        std::rethrow_exception(_error);
    } catch (const TaskCanceledError&) {
        return Finish(TaskStatus::Canceled);
    } catch (...) {
        return Finish(TaskStatus::Faulted);
    }
}

bool TaskStateBase::TrySetCanceled() { return Finish(TaskStatus::Canceled); }

void TaskStateBase::AddContinuation(std::shared_ptr<FrameRecord> awaiter) {
    _continuations.push_back(std::move(awaiter));
}

void TaskStateBase::ThrowIfFailed() {
    if (_status == TaskStatus::Pending) throw std::logic_error("The task has not completed yet");
    _observed = true;
    // Comes before the status test, so a TaskCanceledError given with its own message arrives
    // unchanged; a plain cancel stored no error.
    if (_error) std::rethrow_exception(_error);
    if (_status == TaskStatus::Canceled) throw TaskCanceledError();
}

void TaskStateBase::SetLogContext(std::shared_ptr<ObjectAnchor> anchor, const Object* object) {
    _contextAnchor = std::move(anchor);
    _context = object;
}

bool TaskStateBase::Finish(TaskStatus status) {
    if (IsCompleted()) return false;
    _status = status;
    // Awaiters resume from the frame loop, never inside the call that completed the state.
    auto waiting = std::move(_continuations);
    _continuations.clear();
    // A frame freed while it waited has a null handle and is passed over.
    for (auto& awaiter : waiting)
        if (awaiter->handle && awaiter->system) awaiter->system->Schedule(std::move(awaiter));
    return true;
}

}  // namespace engine::detail
