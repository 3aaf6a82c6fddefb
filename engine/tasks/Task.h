#pragma once
// Task<T>: the game's awaitable operation, a C++20 coroutine type.
// - It starts eagerly: the body runs inside the caller up to its first co_await of something not done yet.
// - It resumes on the main loop: a finished wait queues its awaiters and the task system resumes them in the
//   frame's task phase (or right after the tweens), never inside the call that finished the wait.
// - A failure travels to the awaiter. One that nobody awaits or reads (a forgotten task) is logged at error
//   level when the last Task handle and the coroutine let go of it. Cancellation is not logged.
// - A coroutine co_awaits Tasks only: waits, completion sources, routines and tweens all hand out Tasks.
// - g++ 12.2 compiles two forms wrongly (engine/README.md, "Tasks and routines"; the coroutine_forms check finds
//   them): a co_await inside a condition, and a copying lambda or a braced temporary in a statement that awaits.
//
// Which coroutines are bound to a component (checked when the coroutine is compiled):
// - A member coroutine of a Component is bound to it: `Task<void> Customer::WalkToShelf()`. Once the component
//   is destroyed the coroutine is never resumed; its frame is freed after the component's last lifecycle step
//   and before its memory goes (at a Destroy, a scene unload and engine shutdown), and its awaiters see a
//   TaskCanceledError. Started with StartRoutine(this, WalkToShelf()) it is also a timed routine (Routine.h).
//   To the compiler a free coroutine whose first parameter is a `Component&` is the same thing, and is bound
//   to that component the same way.
// - Coroutines of plain objects (view models, services) and free coroutines run to their end. They must not be
//   handed a component: a pointer to a component as the first parameter, or a component (pointer or reference)
//   in any parameter of an unbound coroutine, is a compile-time error. Pass a Handle where one must outlive
//   the component, or make the coroutine a member of the component.
// - Lambda coroutines are a compile-time error: nothing binds them and their captures cannot be checked.
#include "engine/core/Component.h"
#include "engine/tasks/TaskCanceledError.h"
#include "engine/tasks/TaskState.h"

#include <concepts>
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <string_view>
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

// Closure types are unnamed: the compiler's spelling of the type is the one way to tell them apart.
template <class T>
constexpr bool IsClosure() {
    const std::string_view self = __PRETTY_FUNCTION__;
    return self.find("<lambda") != std::string_view::npos || self.find("(lambda at ") != std::string_view::npos;
}

// A closure is still incomplete inside its own body: it is told apart before its bases are asked about.
template <class T>
concept ComponentObject = !IsClosure<std::remove_cv_t<T>>() && std::derived_from<std::remove_cv_t<T>, Component>;
// A parameter that hands a coroutine a component: the component itself (a reference) or a pointer to one.
template <class T>
concept HandsAComponent = ComponentObject<T> || (std::is_pointer_v<T> && ComponentObject<std::remove_pointer_t<T>>);

class PromiseBase {
public:
    PromiseBase() = default;
    // The compiler passes a coroutine's arguments here; for a member function the object comes first.
    template <class Self, class... Args>
        requires ComponentObject<Self>
    explicit PromiseBase(Self& self, Args&...) : _boundAnchor(self.Anchor()), _boundObject(&self) {}
    template <class First, class... Args>
        requires(!ComponentObject<First>)
    explicit PromiseBase(First&, Args&...) {
        static_assert(!IsClosure<std::remove_cv_t<First>>(),
                      "A lambda coroutine is bound to nothing and may capture a component: write a member coroutine "
                      "of the component, or a free coroutine that takes no component");
        static_assert(!HandsAComponent<First>,
                      "A coroutine handed a Component* is not bound to it: make the coroutine a member of the "
                      "component (or take the component as its first parameter by reference)");
        static_assert(!(HandsAComponent<Args> || ...),
                      "A coroutine that is not a member of a component must not be handed one: make it a member "
                      "coroutine of that component, or pass a Handle");
    }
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
