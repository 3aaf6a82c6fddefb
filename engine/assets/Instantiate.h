#pragma once
// Copies of templates: a prefab asset or a live object, with its children and components. References inside the
// copied tree point into the copy; references outside keep pointing where they did. The copy's name gets
// "(Clone)", and its creation and enable steps run inside the call when it is active.
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <optional>
#include <utility>

namespace engine {

// Under parent the copy keeps the template's local placement; without one, its world placement.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

namespace detail {
// Copies the component's object and returns the copy's counterpart of the component, found before any step of
// the copy runs; null when the copy's creation steps destroyed it (a duplicate singleton removing itself).
Component* InstantiateComponent(const Component* original, Transform* parent,
                                const std::optional<std::pair<Vector3, Quaternion>>& pose);
}  // namespace detail

// The copy's component that corresponds to the template's component, or null when the copy's own creation
// steps destroyed it or its object.
template <class T>
T* Instantiate(T* original, Transform* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(original, parent, std::nullopt));
}
template <class T>
T* Instantiate(T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(original, parent, std::pair{position, rotation}));
}

}  // namespace engine
