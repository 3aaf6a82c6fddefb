#pragma once
// A task completed by hand: the callback-to-await bridge (ad callbacks, popups, particle events). It completes
// at most once; later completions do nothing and answer false. Awaiters resume on the main loop. Copies share
// one task.
#include "engine/tasks/Task.h"

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsCompleted() const { return _state->IsCompleted(); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool SetResult(std::type_identity_t<U> value) {
        return _state->TrySetResult(std::move(value));
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool SetResult() {
        return _state->TrySetResult();
    }
    bool SetException(std::exception_ptr error) { return _state->TrySetException(std::move(error)); }
    bool SetCanceled() { return _state->TrySetCanceled(); }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

// A task that is done already: the answer of an operation with nothing to wait for.
inline Task<void> CompletedTask() {
    TaskCompletionSource<void> done;
    done.SetResult();
    return done.GetTask();
}
template <class T>
Task<T> CompletedTask(T value) {
    TaskCompletionSource<T> done;
    done.SetResult(std::move(value));
    return done.GetTask();
}

}  // namespace engine
