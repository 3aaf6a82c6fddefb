#pragma once
// Base of every scene component. The engine calls the lifecycle steps in the order engine/README.md gives:
// Awake and OnEnable when the object is (first) active, Start before the first Update, OnDisable before
// OnDestroy. The per-frame steps are virtual; a component that does not define one is dropped from that pass.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {

class FieldVisitor;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const { return _gameObject->transform(); }
    const std::string& Name() const override { return _gameObject->Name(); }
    // The registered type name ("" for unregistered types).
    const std::string& TypeName() const;

    // Behaviour.enabled.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabledCalled; }
    bool Awoken() const { return _awoken; }
    bool Started() const { return _started; }

    template <class T>
    T* GetComponent() const { return _gameObject->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentsInChildren<T>(includeInactive);
    }
    bool CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }

    // Scene fields: one visitor serves loading, copying and inspecting.
    virtual void VisitFields(FieldVisitor&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _skipUpdate = true; }
    virtual void FixedUpdate() { _skipFixedUpdate = true; }
    virtual void LateUpdate() { _skipLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and no OnDisable since
    bool _startQueued = false;
    bool _skipUpdate = false;
    bool _skipFixedUpdate = false;
    bool _skipLateUpdate = false;
    int32_t _behaviourIndex = -1;
};

}  // namespace engine
