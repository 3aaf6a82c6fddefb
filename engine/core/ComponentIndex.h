#pragma once
// Every component of one type attached to the engine's objects, in the order FindObjectsOfType walks them
// (object creation order, then the object's component order). The engine offers it each component attached and
// takes back each one forgotten, so a look-up made every frame walks only these instead of the whole scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine {

class ComponentIndexBase {
public:
    virtual ~ComponentIndexBase() = default;
    virtual void Offer(Component* component) = 0;
    virtual void Forget(Component* component) = 0;
};

template <class T>
class ComponentIndex final : public ComponentIndexBase {
public:
    struct Entry {
        Component* component;
        T* typed;
    };

    void Offer(Component* component) override {
        T* typed = dynamic_cast<T*>(component);
        if (!typed) return;
        // A component is attached after those its object already has: it goes after every entry of an object
        // created before or with its own.
        const uint64_t object = component->gameObject()->InstanceId();
        auto at = std::upper_bound(_entries.begin(), _entries.end(), object, [](uint64_t id, const Entry& e) {
            return id < e.component->gameObject()->InstanceId();
        });
        _entries.insert(at, Entry{component, typed});
    }

    void Forget(Component* component) override {
        auto it = std::find_if(_entries.rbegin(), _entries.rend(),
                               [component](const Entry& e) { return e.component == component; });
        if (it != _entries.rend()) _entries.erase(std::next(it).base());
    }

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
