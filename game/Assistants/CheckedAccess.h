#pragma once
// Conditions and entry steps of the assistants' states reach scene objects through these: a missing object is a
// game error that the state machine logs against the transition being tested, never a null dereference.
#include "game/Utils/Exceptions.h"

#include "engine/core/Handle.h"

#include <string>

namespace game {

template <class T>
T& Checked(T* object, const std::string& what) {
    if (!object) throw NullReferenceError(what);
    return *object;
}

template <class T>
T& Checked(const engine::Handle<T>& handle, const std::string& what) {
    return Checked(handle.Get(), what);
}

}  // namespace game
