/*
 * Ties a coroutine's promise to its task state and to the record through which the task system
 * resumes or frees the frame.
 */
#include "engine/tasks/Task.h"

#include "engine/tasks/TaskSystem.h"

namespace engine::detail {

PromiseBase::~PromiseBase() {
    if (_record) _record->handle = nullptr;
    // Changes nothing once a result or exception is set; it matters for a frame freed early.
    if (_state) _state->TrySetCanceled();
}

void PromiseBase::Suspend(std::coroutine_handle<> self, TaskStateBase& awaited) {
    // A coroutine that never suspends gets no record and stays unknown to the task system.
    if (!_record) {
        auto& system = TaskSystem::Current();
        auto record = std::make_shared<FrameRecord>();
        record->handle = self;
        record->boundAnchor = _boundAnchor;
        record->boundObject = _boundObject;
        system.Track(record);
        _state->Producer = record;
        _record = std::move(record);
    }
    awaited.AddContinuation(_record);
}

void PromiseBase::Adopt(std::shared_ptr<TaskStateBase> state) {
    state->SetLogContext(_boundAnchor, _boundObject);
    _state = std::move(state);
}

}  // namespace engine::detail
