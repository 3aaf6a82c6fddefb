#pragma once
// A scene component that owns one ComponentPool built from its template and is reached through a static
// instance per pooled type: the first live one of the scene. A later one logs an error and keeps a working
// pool of its own, reachable only through a direct reference.
#include "game/Utils/ComponentPool.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

#include <optional>

namespace game {

template <class T>
class SingletonComponentPool : public engine::Component {
public:
    // The scene's first live pool of this type, or null.
    static SingletonComponentPool* Instance() { return _instance.Get(); }

    T* GetResource() { return Pool().GetResource(); }
    void Store(T* object) { Pool().Store(object); }

    void VisitFields(engine::FieldVisitor& v) override { v.Field("template", poolTemplate); }

    engine::Handle<T> poolTemplate;

protected:
    void Awake() override {
        if (!_instance) {
            _instance = this;
        } else {
            engine::Log::Error(this, "{0} - There is more than one instance of the singleton pool {1}", Name(),
                               TypeName());
        }
        _pool.emplace(poolTemplate);
    }

private:
    ComponentPool<T>& Pool() {
        if (!_pool) throw NullReferenceError(Name() + " - the pool has not been created");
        return *_pool;
    }

    static inline engine::Handle<SingletonComponentPool> _instance;
    std::optional<ComponentPool<T>> _pool;
};

}  // namespace game
