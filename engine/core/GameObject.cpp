/*
 * Keeps each scene object's effective active state in step with its own flag and its ancestors',
 * and tells the engine when a live subtree enters or leaves the active hierarchy. The effective
 * state is cached per object, so a change has to be pushed down to the children. SetActive and
 * OnReparented hand the earlier effective state to OnHierarchyChanged, which compares it with the
 * new one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name, Transform* parent) : _name(std::move(name)) {
    if (parent) {
        _transform._parent = parent;
        parent->_children.push_back(&_transform);
    }
    // Runs after the parent link is set, because it reads the parent's cached flag.
    RefreshActiveInHierarchy();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Parent() const {
    return _transform._parent ? _transform._parent->_owner : nullptr;
}

bool GameObject::KeptAcrossLoads() const {
    const GameObject* root = this;
    while (root->Parent()) root = root->Parent();
    // Only the root's flag counts; one set on a child has no effect here.
    return root->_keep;
}

// A component destroyed on its own is gone from lookups at once; while a whole object is being destroyed, its
// components still find each other (their OnDisable and OnDestroy steps unsubscribe through them).
bool GameObject::IsDead(const Component* c) { return c->IsDestroyed() && !c->gameObject()->IsDestroyed(); }

void GameObject::RefreshActiveInHierarchy() {
    GameObject* parent = Parent();
    // Parents are settled before children, since each child reads its parent's cached value. Under
    // a parent that is switched off, a child with _activeSelf true gets true && false = false, and
    // returns when the parent does.
    _activeInHierarchy = _activeSelf && (!parent || parent->_activeInHierarchy);
    for (auto* child : _transform._children) child->_owner->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = _activeInHierarchy;
    _activeSelf = active;
    OnHierarchyChanged(was);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    if (!_live) {
        RefreshActiveInHierarchy();
        return;
    }
    bool now;
    {
        GameObject* parent = Parent();
        now = _activeSelf && (!parent || parent->_activeInHierarchy);
    }
    // Switching off an object whose parent is already inactive gives false before and after, so
    // the engine is not called.
    if (now == wasActiveInHierarchy) {
        RefreshActiveInHierarchy();
        return;
    }
    auto& engine = Engine::Current();
    if (now) {
        RefreshActiveInHierarchy();
        engine.ActivateTree(this);
    } else {
        RefreshActiveInHierarchy();
        engine.DeactivateTree(this);
    }
}

void GameObject::OnReparented(bool wasActiveInHierarchy) {
    Engine& engine = Engine::Current();
    const bool revived = engine.FollowParent(this);
    OnHierarchyChanged(wasActiveInHierarchy);
    // Its components never got the steps it missed while it read as destroyed.
    if (revived) engine.ActivateTree(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    Engine& engine = Engine::Current();
    engine.IndexComponent(raw);
    // The component is already owned and indexed here. An object still being built skips this call
    // unless it reads as destroyed.
    if (_live || IsDestroyed()) engine.OnComponentAttached(raw);
    return raw;
}

}  // namespace engine
