/*
 * Keeps two maps filled together by Add: name to factory for Create and Has, C++ type to name for
 * NameOf.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {
struct Registry {
    std::unordered_map<std::string, ComponentRegistry::Factory> factories;
    std::unordered_map<std::type_index, std::string> names;
};
Registry& Get() {
    // Built on first use, because registrations run during static initialisation, when a plain
    // global might not exist yet.
    static Registry registry;
    return registry;
}
}  // namespace

void ComponentRegistry::Add(const std::string& name, std::type_index type, Factory factory) {
    auto& r = Get();
    if (r.factories.count(name)) throw std::logic_error("Component type registered twice: " + name);
    r.factories.emplace(name, std::move(factory));
    r.names.emplace(type, name);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto& r = Get();
    auto it = r.factories.find(name);
    return it == r.factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Get().factories.count(name) != 0; }

const std::string& ComponentRegistry::NameOf(const Component& component) {
    static const std::string none;
    auto& r = Get();
    // typeid looks at the object's dynamic type, so a subclass that is not itself registered gets
    // the empty name, not its base's.
    auto it = r.names.find(std::type_index(typeid(component)));
    return it == r.names.end() ? none : it->second;
}

}  // namespace engine
