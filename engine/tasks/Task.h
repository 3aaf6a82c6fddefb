#pragma once
// Task<T>: the game's awaitable operation, a C++20 coroutine type.
// - It starts eagerly: the body runs inside the caller up to its first co_await of something not done yet.
// - It resumes on the main loop: a finished wait queues its awaiters and the task system resumes them in the
//   frame's task phase (or right after the tweens), never inside the call that finished the wait.
// - A failure travels to the awaiter. One that nobody awaits or reads (a forgotten task) is logged at error
//   level when the last Task handle and the coroutine let go of it. Cancellation is not logged.
// - A coroutine that is a member of a Component (or takes a component as its first parameter) belongs to it:
//   once the component is destroyed the coroutine is never resumed, its frame is freed, and its awaiters see a
//   TaskCanceledError. Coroutines of plain objects (view models, services) run to their end.
// - A coroutine co_awaits Tasks only: waits, completion sources, routines and tweens all hand out Tasks.
// Lambda coroutines belong to nobody: their first parameter is the closure, not the component.
#include "engine/core/Component.h"
#include "engine/tasks/TaskCanceledError.h"
#include "engine/tasks/TaskState.h"

#include <concepts>
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

template <class T>
class Task;

namespace detail {

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return state->IsCompleted(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> self) {
        self.promise().Suspend(self, *state);
    }
    T await_resume() { return state->Get(); }
};

class PromiseBase {
public:
    PromiseBase() = default;
    // The compiler passes a coroutine's arguments here; for a member function the object comes first.
    template <class Self, class... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Component>
    explicit PromiseBase(Self& self, Args&...) : _boundAnchor(self.Anchor()), _boundObject(&self) {}
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    // Runs when the frame ends or is freed early; a task still pending then is canceled.
    ~PromiseBase();

    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void unhandled_exception() { _state->TrySetException(std::current_exception()); }

    template <class U>
    TaskAwaiter<U> await_transform(const Task<U>& task) const {
        if (!task.SharedState()) throw std::logic_error("Awaiting an empty task");
        return {task.SharedState()};
    }

    // The frame waits for `awaited`; the first suspension makes it known to the task system.
    void Suspend(std::coroutine_handle<> self, TaskStateBase& awaited);

protected:
    void Adopt(std::shared_ptr<TaskStateBase> state);
    std::shared_ptr<TaskStateBase> _state;

private:
    std::shared_ptr<ObjectAnchor> _boundAnchor;
    const Object* _boundObject = nullptr;
    std::shared_ptr<FrameRecord> _record;
};

template <class T>
class Promise final : public PromiseBase {
public:
    using PromiseBase::PromiseBase;
    Task<T> get_return_object();
    void return_value(T value) { static_cast<TaskState<T>&>(*_state).TrySetResult(std::move(value)); }
};

template <>
class Promise<void> final : public PromiseBase {
public:
    using PromiseBase::PromiseBase;
    Task<void> get_return_object();
    void return_void() { static_cast<TaskState<void>&>(*_state).TrySetResult(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    TaskStatus Status() const { return Checked().Status(); }
    bool IsCompleted() const { return Checked().IsCompleted(); }
    // The result; rethrows the failure, throws TaskCanceledError when canceled, std::logic_error while pending.
    T Result() const { return Checked().Get(); }
    // Lets the task run on unwatched; a failure it ends with goes to the log.
    void Forget() { _state.reset(); }

    // Engine side: the state sources complete and awaiters wait on.
    const std::shared_ptr<State>& SharedState() const { return _state; }

private:
    State& Checked() const {
        if (!_state) throw std::logic_error("The task is empty");
        return *_state;
    }

    std::shared_ptr<State> _state;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() {
    auto state = std::make_shared<TaskState<T>>();
    Adopt(state);
    return Task<T>(std::move(state));
}

inline Task<void> Promise<void>::get_return_object() {
    auto state = std::make_shared<TaskState<void>>();
    Adopt(state);
    return Task<void>(std::move(state));
}

}  // namespace detail
}  // namespace engine
