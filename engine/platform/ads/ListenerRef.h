#pragma once
// A listener kept by a service until it answers. When the listener is an engine object (a manager component),
// it reads as none once that object is destroyed, so an answer never reaches freed memory.
#include "engine/core/Object.h"

#include <memory>

namespace engine {

template <class T>
class ListenerRef {
public:
    ListenerRef() = default;
    explicit ListenerRef(T* listener) : _listener(listener) {
        if (auto* object = dynamic_cast<const Object*>(listener)) _anchor = object->Anchor();
    }
    T* Get() const { return (_anchor && !_anchor->alive) ? nullptr : _listener; }

private:
    T* _listener = nullptr;
    std::shared_ptr<ObjectAnchor> _anchor;
};

}  // namespace engine
