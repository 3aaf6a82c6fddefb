#pragma once
// A scene object: name, tag, active flag, transform and components. The engine owns it; hold Handle<GameObject>
// across frames, never a raw pointer.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

class GameObject final : public Object {
public:
    // Creates an active object in the running scene, under parent when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Bumped every time the object leaves the active hierarchy; timed routines stop on it.
    uint32_t DeactivationCount() const { return _deactivations; }
    bool KeptAcrossLoads() const;

    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }
    GameObject* Parent() const;

    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = Cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = Cast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : _transform.Children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->Parent())
            if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, Transform* parent);

    template <class T>
    static T* Cast(Component* c) {
        if (IsDead(c)) return nullptr;
        return dynamic_cast<T*>(c);
    }
    static bool IsDead(const Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = Cast<T>(c.get())) out.push_back(t);
        for (auto* child : _transform.Children()) child->gameObject()->CollectInChildren(out, includeInactive);
    }
    Component* Attach(std::unique_ptr<Component> component);
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    void OnReparented(bool wasActiveInHierarchy);
    void RefreshActiveInHierarchy();

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _keep = false;        // kept across scene loads (set on roots)
    bool _dying = false;       // part of a teardown under way
    bool _removed = false;     // its destroy steps ran; the engine frees it at the end of the frame
    bool _live = false;        // false while a builder is still filling it in
    uint32_t _deactivations = 0;
    Transform _transform{this};
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/core/Component.h"  // the templates above need the complete type
