#pragma once
// Delayed calls of a component's own operation, counted in scaled seconds:
//   Invoke(this, &UnlockableObject::FocusCamera, 0.5f);
// A call runs once, in the task phase of the first frame its time has come (a delay of 0 started before that
// phase runs in the same frame). It is dropped when its component is destroyed; deactivation does not stop it.
// Calls are told apart by the operation they name, so CancelInvoke and IsInvoking take the same pointer.
#include "engine/core/Component.h"
#include "engine/tasks/TaskSystem.h"
#include "engine/time/Time.h"

#include <any>
#include <type_traits>

namespace engine {

namespace detail {
template <class M>
DelayedCallQueue::MethodMatch SameMethod(void (M::*method)()) {
    return [method](const std::any& scheduled) {
        const auto* named = std::any_cast<void (M::*)()>(&scheduled);
        return named && *named == method;
    };
}
}  // namespace detail

template <class T, class M>
void Invoke(T* component, void (M::*method)(), float delaySeconds) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<M, T>,
                  "Invoke calls an operation of the component itself");
    TaskSystem::Current().DelayedCalls().Add(*component, std::any(method), [component, method] { (component->*method)(); },
                                             Time::TimeSinceStart() + static_cast<double>(delaySeconds));
}

template <class T, class M>
void CancelInvoke(T* component, void (M::*method)()) {
    TaskSystem::Current().DelayedCalls().Cancel(*component, detail::SameMethod(method));
}

// Cancels every pending call of the component.
inline void CancelInvoke(const Component* component) { TaskSystem::Current().DelayedCalls().Cancel(*component, {}); }

template <class T, class M>
bool IsInvoking(const T* component, void (M::*method)()) {
    return TaskSystem::Current().DelayedCalls().Contains(*component, detail::SameMethod(method));
}

// Whether any call of the component is pending.
inline bool IsInvoking(const Component* component) {
    return TaskSystem::Current().DelayedCalls().Contains(*component, {});
}

}  // namespace engine
