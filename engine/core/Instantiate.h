#pragma once
// Copies of templates: a prefab asset or a live object, with its children and components. References inside the
// copied tree point into the copy; references outside keep pointing where they did. The copy's name gets
// "(Clone)", and its creation and enable steps run inside the call when it is active.
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Under parent the copy keeps the template's local placement; without one, its world placement.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

namespace detail {
Component* CounterpartIn(GameObject* copy, const Component* original);
}

// The copy's component that corresponds to the template's component.
template <class T>
T* Instantiate(T* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return static_cast<T*>(detail::CounterpartIn(copy, original));
}
template <class T>
T* Instantiate(T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return static_cast<T*>(detail::CounterpartIn(copy, original));
}

}  // namespace engine
