#pragma once
// A pool of scene components of one type. GetResource hands out the object stored last (switched on again),
// or a copy of a random template when none is free; Store switches an object off and keeps it. The pool does
// not track the objects it handed out and never destroys anything: they live and die with their scene.
#include "game/Utils/Exceptions.h"
#include "game/Utils/Extensions.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace game {

template <class T>
class ComponentPool {
public:
    using TemplateList = std::vector<engine::Handle<T>>;

    explicit ComponentPool(engine::Handle<T> templateObject) : _templates(&_ownTemplates) {
        if (!templateObject) throw NullReferenceError("ComponentPool received no template");
        _ownTemplates.push_back(templateObject);
    }
    // The list is shared with the caller, not copied, and must outlive the pool (the owner's scene field).
    explicit ComponentPool(const TemplateList* templates) : _templates(templates) {
        if (!templates || templates->empty())
            throw NullReferenceError("ComponentPool received a missing or empty list of templates");
    }
    // The pool may point at its own template list.
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    T* GetResource() {
        if (!_freeObjects.empty()) {
            engine::Handle<T> stored = _freeObjects.back();
            _freeObjects.pop_back();
            stored->gameObject()->SetActive(true);
            return stored.Get();
        }
        return InstantiateNew();
    }

    void Store(T* object) {
        object->gameObject()->SetActive(false);
        _freeObjects.emplace_back(object);
    }
    // In list order, so the list's last element is handed out first.
    void Store(const std::vector<T*>& objects) {
        for (T* object : objects) Store(object);
    }

    // Forgets the free objects; they stay in the scene, switched off.
    void Cleanup() { _freeObjects.clear(); }

private:
    // Without a parent, at the template's own position and rotation; active when the template is.
    T* InstantiateNew() {
        engine::Handle<T> chosen = Extensions::GetRandomElement(*_templates);
        return engine::Instantiate(&*chosen);  // a destroyed template throws
    }

    std::vector<engine::Handle<T>> _freeObjects;
    TemplateList _ownTemplates;
    const TemplateList* _templates;
};

}  // namespace game
