#pragma once
// Component types by name, so scenes and prefabs can name them. Each type registers once, in its source file:
//   ENGINE_REGISTER_COMPONENT(Shelf)
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static bool Register(const std::string& name) {
        Add(name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
        return true;
    }
    static std::unique_ptr<Component> Create(const std::string& name);  // null when unknown
    static bool Has(const std::string& name);
    static const std::string& NameOf(const Component& component);

private:
    static void Add(const std::string& name, std::type_index type, Factory factory);
};

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool kRegistered_##Type = ::engine::ComponentRegistry::Register<Type>(#Type)
