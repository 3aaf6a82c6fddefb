/*
 * Resolves the component and method names of a persistent call to functions through one
 * process-wide table keyed by "Type.Method". Registration fills the table, Validate checks a call
 * against it and throws, and Invoke looks the call up again and silently skips what no longer
 * resolves. GameObject.SetActive is built in: both test for it before the table, so an entry
 * registered under the type name GameObject would not be reached.
 */
#include "engine/events/SceneEvent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char* kGameObject = "GameObject";
constexpr const char* kSetActive = "SetActive";

struct Method {
    bool takesBool;
    std::function<Component*(const GameObject&)> find;
    std::function<void(Component&, bool)> call;
};

// Function-local, so the table exists when the first registration needs it: registrations run
// during static initialization, whose order across source files is not fixed.
std::unordered_map<std::string, Method>& Methods() {
    static std::unordered_map<std::string, Method> methods;
    return methods;
}

std::string Key(const std::string& type, const std::string& method) { return type + "." + method; }

}  // namespace

void PersistentCall::VisitFields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("component", component);
    v.Field("method", method);
    v.Field("argument", argument);
}

void SceneMethods::Add(const std::string& type, const std::string& method, bool takesBool, Finder find, Caller call) {
    // emplace keeps an existing entry and reports false, so a second registration of the same pair
    // throws instead of replacing the first.
    if (!Methods().emplace(Key(type, method), Method{takesBool, std::move(find), std::move(call)}).second)
        throw std::logic_error("Scene method registered twice: " + Key(type, method));
}

void SceneMethods::Validate(const PersistentCall& call) {
    const GameObject* target = call.target.Get();
    if (!target) throw std::invalid_argument("a persistent call needs a target");
    bool takesBool;
    if (call.component == kGameObject) {
        if (call.method != kSetActive)
            throw std::invalid_argument("no method '" + Key(call.component, call.method) + "' is registered");
        takesBool = true;
    } else {
        auto it = Methods().find(Key(call.component, call.method));
        if (it == Methods().end())
            throw std::invalid_argument("no method '" + Key(call.component, call.method) + "' is registered");
        if (!it->second.find(*target))
            throw std::invalid_argument("object '" + target->Name() + "' has no component '" + call.component + "'");
        takesBool = it->second.takesBool;
    }
    if (takesBool && !call.argument)
        throw std::invalid_argument("method '" + Key(call.component, call.method) + "' takes a bool argument");
    if (!takesBool && call.argument)
        throw std::invalid_argument("method '" + Key(call.component, call.method) + "' takes no argument");
}

void SceneMethods::Invoke(const PersistentCall& call) {
    GameObject* target = call.target.Get();
    if (!target) return;
    if (call.component == kGameObject) {
        if (call.method == kSetActive && call.argument) target->SetActive(*call.argument);
        return;
    }
    auto it = Methods().find(Key(call.component, call.method));
    if (it == Methods().end()) return;
    // Found anew on each call, so no component pointer is kept that could dangle. A missing
    // argument becomes false, which methods without a parameter ignore.
    if (Component* c = it->second.find(*target)) it->second.call(*c, call.argument.value_or(false));
}

}  // namespace engine
