#pragma once
// An event field whose listeners are wired in scene data as well as at run time.
// - Persistent calls come from scene data: a target object, a component type and a method that the type
//   registered with ENGINE_REGISTER_METHOD, or "GameObject" / "SetActive" with a bool argument. A call carries its
//   own argument (none or a bool); it does not receive the event's arguments.
// - Invoke runs the persistent calls first, in order, then the run-time listeners in the order they were added,
//   those present when the raise began (a listener may remove itself or others meanwhile).
// - Scene data: "onClick": [{"target": 4, "component": "PopupScreenView", "method": "Show"},
//                           {"target": 9, "component": "GameObject", "method": "SetActive", "argument": false}]
//   A call whose target, component or method cannot be resolved is an error at load.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct PersistentCall {
    Handle<GameObject> target;
    std::string component;
    std::string method;
    std::optional<bool> argument;

    void VisitFields(FieldVisitor& v);
};

// The methods that persistent calls may name, by type name and method name.
class SceneMethods {
public:
    template <class T>
    static bool Register(const std::string& type, const std::string& method, void (T::*member)()) {
        Add(type, method, false, FinderOf<T>(), [member](Component& c, bool) { (dynamic_cast<T&>(c).*member)(); });
        return true;
    }
    template <class T>
    static bool Register(const std::string& type, const std::string& method, void (T::*member)(bool)) {
        Add(type, method, true, FinderOf<T>(), [member](Component& c, bool a) { (dynamic_cast<T&>(c).*member)(a); });
        return true;
    }

    // Throws std::invalid_argument naming what cannot be resolved.
    static void Validate(const PersistentCall& call);
    // A call whose target or component is gone by now does nothing.
    static void Invoke(const PersistentCall& call);

private:
    using Finder = std::function<Component*(const GameObject&)>;
    using Caller = std::function<void(Component&, bool)>;
    template <class T>
    static Finder FinderOf() {
        return [](const GameObject& go) -> Component* { return go.GetComponent<T>(); };
    }
    static void Add(const std::string& type, const std::string& method, bool takesBool, Finder find, Caller call);
};

template <class... Args>
class SceneEvent {
public:
    void Invoke(Args... args) {
        for (size_t i = 0; i < _persistent.size(); ++i) SceneMethods::Invoke(_persistent[i]);
        _runtime.Raise(args...);
    }

    template <class T, class Method>
    void AddListener(T* receiver, Method method) {
        _runtime.Subscribe(receiver, method);
    }
    // Removes the most recent equal listener; does nothing when it is absent.
    template <class T, class Method>
    void RemoveListener(T* receiver, Method method) {
        _runtime.Unsubscribe(receiver, method);
    }
    // A lambda listener stays until RemoveAllListeners; whatever it captures must outlive it.
    void AddListener(std::function<void(Args...)> listener) { _lambdas.push_back(_runtime.Subscribe(std::move(listener))); }
    // Removes the run-time listeners; the persistent calls stay. As with removing one, a raise under way still
    // runs every listener it began with.
    void RemoveAllListeners() {
        _runtime.Clear();
        for (auto& lambda : _lambdas) lambda.Reset();  // Reset, not destroy: destroying cuts a raise under way off
        _lambdas.clear();
    }
    size_t ListenerCount() const { return _runtime.Count(); }

    const std::vector<PersistentCall>& PersistentCalls() const { return _persistent; }
    void SetPersistentCalls(std::vector<PersistentCall> calls) { _persistent = std::move(calls); }

private:
    std::vector<PersistentCall> _persistent;
    Event<Args...> _runtime;
    std::vector<Subscription> _lambdas;
};

template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
    static void Read(const Json& j, SceneEvent<Args...>& v, FieldVisitor& visitor) {
        std::vector<PersistentCall> calls;
        FieldCodec<std::vector<PersistentCall>>::Read(j, calls, visitor);
        for (const auto& call : calls) SceneMethods::Validate(call);
        v.SetPersistentCalls(std::move(calls));
    }
    static Json Write(const SceneEvent<Args...>& v, FieldVisitor& visitor) {
        return FieldCodec<std::vector<PersistentCall>>::Write(v.PersistentCalls(), visitor);
    }
};

}  // namespace engine

// Makes Type::Method (no argument, or one bool) callable from scene data as "Type" / "Method".
#define ENGINE_REGISTER_METHOD(Type, Method)                                          \
    [[maybe_unused]] static const bool kRegisteredMethod_##Type##_##Method =          \
        ::engine::SceneMethods::Register(#Type, #Method, &Type::Method)
