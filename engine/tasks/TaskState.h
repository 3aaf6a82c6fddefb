#pragma once
// The shared state behind a Task: its outcome and the coroutine frames waiting for it. Coroutines, completion
// sources, waits and tweens all hand out Tasks over one of these. Engine side: game code uses Task.
#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Component;
class TaskSystem;

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

// A coroutine frame that has suspended at least once. Shared between its promise, the task system and the
// states it waits for, so a stale wake-up finds a null handle instead of a freed frame.
struct FrameRecord {
    std::coroutine_handle<> handle;  // null once the frame is gone
    TaskSystem* system = nullptr;
    // The component a member coroutine belongs to.
    std::shared_ptr<ObjectAnchor> boundAnchor;
    const Object* boundObject = nullptr;
    // Set when the frame runs as a timed routine: it also stops when its owner's object is deactivated.
    std::shared_ptr<ObjectAnchor> routineAnchor;
    const Component* routineOwner = nullptr;
    uint32_t routineDeactivations = 0;
    bool running = false;        // inside resume(): it cannot be freed until it suspends again
    bool stopRequested = false;

    const Object* Context() const;
};

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // A failure that nobody awaited or read (a forgotten task) is written to the log here.
    ~TaskStateBase();

    TaskStatus Status() const { return _status; }
    bool IsCompleted() const { return _status != TaskStatus::Pending; }
    // A TaskCanceledError cancels instead of failing.
    bool TrySetException(std::exception_ptr error);
    bool TrySetCanceled();
    void AddContinuation(std::shared_ptr<FrameRecord> awaiter);
    // Throws the failure, or TaskCanceledError; std::logic_error while pending. Marks the outcome as seen.
    void ThrowIfFailed();
    void SetLogContext(std::shared_ptr<ObjectAnchor> anchor, const Object* object);

    std::weak_ptr<FrameRecord> Producer;  // the coroutine that completes this state, if any

protected:
    bool Finish(TaskStatus status);

private:
    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _error;
    bool _observed = false;
    std::vector<std::shared_ptr<FrameRecord>> _continuations;
    std::shared_ptr<ObjectAnchor> _contextAnchor;
    const Object* _context = nullptr;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        if (IsCompleted()) return false;
        _value.emplace(std::move(value));
        return Finish(TaskStatus::Succeeded);
    }
    T Get() {
        ThrowIfFailed();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() { return Finish(TaskStatus::Succeeded); }
    void Get() { ThrowIfFailed(); }
};

}  // namespace detail
}  // namespace engine
