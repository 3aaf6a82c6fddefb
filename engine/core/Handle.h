#pragma once
// Weak handle to an engine object (or to an interface a component implements). It compares as none once the
// object is destroyed, so no pointer to an engine object dangles across frames.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: implicit like a null pointer
    Handle(T* object) : _object(object) {  // NOLINT: implicit like a pointer
        if (object) {
            const Object* base;
            if constexpr (std::is_same_v<std::remove_const_t<T>, Transform>) {
                base = object->gameObject();  // a transform lives and dies with its object
            } else if constexpr (std::is_base_of_v<Object, T>) {
                base = object;
            } else {
                base = dynamic_cast<const Object*>(object);
            }
            if (base) _anchor = base->Anchor();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

    T* Get() const { return (_anchor && _anchor->alive) ? _object : nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("The object of type '" + std::string(typeid(T).name()) +
                                            "' has been destroyed or was never assigned");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Handle<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        _anchor.reset();
        _object = nullptr;
    }

private:
    std::shared_ptr<ObjectAnchor> _anchor;
    T* _object = nullptr;
};

}  // namespace engine
