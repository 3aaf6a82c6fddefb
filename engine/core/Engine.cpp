#include "engine/core/Engine.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
Engine* g_current = nullptr;
// Longest stretch of scaled time one frame turns into fixed steps, so a stall does not spiral.
constexpr double kMaxFixedTimePerFrame = 1.0 / 3.0;
}  // namespace

Engine::Engine() : _previous(g_current) {
    g_current = this;
    Time::Reset();
}

Engine::~Engine() {
    _tearingDown = true;
    for (auto& go : _objects)
        if (!go->IsDestroyed() && !go->Parent()) Destroy(go.get());
    ProcessDestroys();
    for (auto& s : _systems) s.system->OnSceneUnloaded();
    // Systems may hold handles and callbacks into objects: drop them before the objects' memory goes.
    _systems.clear();
    _objects.clear();
    g_current = _previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- objects -------------------------------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    GameObject* go = CreateUnbuiltGameObject(std::move(name), parent);
    go->_live = true;
    return go;
}

GameObject* Engine::CreateUnbuiltGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), parent));
    GameObject* raw = owned.get();
    _objects.push_back(std::move(owned));
    return raw;
}

void Engine::EndBuild(const std::vector<GameObject*>& roots) {
    struct Mark {
        static void Live(GameObject* go) {
            go->_live = true;
            for (auto* child : go->transform()->Children()) Live(child->gameObject());
        }
    };
    for (GameObject* root : roots) {
        Mark::Live(root);
        root->RefreshActiveInHierarchy();
    }
    // ActivateTree skips a tree that an earlier creation step destroyed or switched off.
    for (GameObject* root : roots) ActivateTree(root);
}

void Engine::DiscardUnbuilt(const std::vector<GameObject*>& objects) {
    // Detach everything before freeing anything: a parent may be outside the batch (a copy under a live
    // object) or inside it.
    for (GameObject* go : objects) {
        if (go->_live) throw std::logic_error("DiscardUnbuilt on a built object");
        go->MarkDestroyed();
        for (auto& c : go->_components) c->MarkDestroyed();
        go->transform()->DetachFromParent();
    }
    std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& go) {
        return std::find(objects.begin(), objects.end(), go.get()) != objects.end();
    });
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    while (object->Parent()) object = object->Parent();
    object->_keep = true;
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    for (const auto& go : _objects) {
        if (go->IsDestroyed() || !go->_live || !go->ActiveInHierarchy() || go->Name() != first) continue;
        if (slash == std::string::npos) return go.get();
        Transform* t = go->transform();
        size_t start = slash + 1;
        while (t && start <= nameOrPath.size()) {
            auto next = nameOrPath.find('/', start);
            t = t->Find(nameOrPath.substr(start, next - start));
            if (next == std::string::npos) break;
            start = next + 1;
        }
        if (t && t->gameObject()->ActiveInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    for (const auto& go : _objects)
        if (!go->IsDestroyed() && go->_live && (includeInactive || go->ActiveInHierarchy())) out.push_back(go.get());
    return out;
}

// ---- lifecycle -----------------------------------------------------------------------------------------------

void Engine::OnComponentAttached(Component* c) {
    // A component added to a destroyed object goes with it and is never created.
    if (c->_gameObject->IsDestroyed()) {
        c->MarkDestroyed();
        return;
    }
    if (c->_gameObject->ActiveInHierarchy()) Activate(c);
}

void Engine::SetComponentEnabled(Component* c, bool enabled) {
    if (!c->_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        Activate(c);
    } else {
        Deactivate(c);
    }
}

void Engine::Activate(Component* c) {
    if (c->IsDestroyed()) return;
    if (!c->_awoken) {
        c->_awoken = true;
        Guard(c, [&] { c->Awake(); });
    }
    // Awake may have switched the object or the component off.
    if (c->IsDestroyed() || !c->_enabled || c->_enabledCalled || !c->_gameObject->ActiveInHierarchy()) return;
    c->_enabledCalled = true;
    c->_behaviourIndex = static_cast<int32_t>(_behaviours.size());
    _behaviours.push_back(c);
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _pendingStart.push_back(c);
    }
    Guard(c, [&] { c->OnEnable(); });
}

void Engine::Deactivate(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    if (c->_behaviourIndex >= 0) {
        _behaviours[static_cast<size_t>(c->_behaviourIndex)] = nullptr;
        c->_behaviourIndex = -1;
        _behavioursDirty = true;
    }
    Guard(c, [&] { c->OnDisable(); });
}

void Engine::ActivateTree(GameObject* go) {
    if (!go->ActiveInHierarchy() || go->IsDestroyed() || !go->_live) return;
    // Index loops: a step may add components or children.
    for (size_t i = 0; i < go->_components.size(); ++i) {
        if (!go->ActiveInHierarchy()) return;
        Activate(go->_components[i].get());
    }
    const auto& children = go->transform()->Children();
    for (size_t i = 0; i < children.size(); ++i) ActivateTree(children[i]->gameObject());
}

void Engine::DeactivateTree(GameObject* go) {
    ++go->_deactivations;
    for (size_t i = 0; i < go->_components.size(); ++i) Deactivate(go->_components[i].get());
    const auto& children = go->transform()->Children();
    for (size_t i = 0; i < children.size(); ++i) DeactivateTree(children[i]->gameObject());
}

// ---- destroy -------------------------------------------------------------------------------------------------

void Engine::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        struct Mark {
            static void Dead(GameObject* g) {
                g->MarkDestroyed();
                for (auto& c : g->_components) c->MarkDestroyed();
                for (auto* child : g->transform()->Children()) Dead(child->gameObject());
            }
        };
        Mark::Dead(go);
    } else {
        object->MarkDestroyed();
    }
    _pendingDestroy.push_back(object);
}

void Engine::DestroyTree(GameObject* go) {
    // OnDisable of everything enabled below, then OnDestroy of every component that was created.
    DeactivateTree(go);
    struct Steps {
        static void Destroy(GameObject* g) {
            for (size_t i = 0; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                if (c->_awoken) Guard(c, [&] { c->OnDestroy(); });
            }
            const auto& children = g->transform()->Children();
            for (size_t i = 0; i < children.size(); ++i) Destroy(children[i]->gameObject());
        }
        static void Remove(Engine& e, GameObject* g) {
            g->_removed = true;
            for (auto& c : g->_components) e.ForgetComponent(c.get());
            for (auto* child : g->transform()->Children()) Remove(e, child->gameObject());
        }
    };
    Steps::Destroy(go);
    Steps::Remove(*this, go);
    go->transform()->DetachFromParent();
    _anyRemoved = true;
}

void Engine::ForgetComponent(Component* c) {
    if (c->_behaviourIndex >= 0) {
        _behaviours[static_cast<size_t>(c->_behaviourIndex)] = nullptr;
        c->_behaviourIndex = -1;
        _behavioursDirty = true;
    }
    if (c->_startQueued) {
        std::replace(_pendingStart.begin(), _pendingStart.end(), c, static_cast<Component*>(nullptr));
        c->_startQueued = false;
    }
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->_gameObject;
    if (go->_removed) return;
    Deactivate(c);
    if (c->_awoken) Guard(c, [&] { c->OnDestroy(); });
    ForgetComponent(c);
    auto& list = go->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            list.erase(it);
            break;
        }
    }
}

void Engine::ProcessDestroys() {
    // Destroy steps may destroy more objects; keep going until none are pending.
    while (!_pendingDestroy.empty()) {
        for (size_t i = 0; i < _systems.size(); ++i) {
            EngineSystem* s = _systems[i].system.get();
            Guard(nullptr, [&] { s->OnDestroyingObjects(); });
        }
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        // Components first: a component whose object goes too is handled with the object.
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (!go->_removed) DestroyTree(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
    }
    if (_anyRemoved) {
        _anyRemoved = false;
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& go) { return go->_removed; });
    }
    CompactBehaviours();
}

void Engine::CompactBehaviours() {
    if (!_behavioursDirty) return;
    _behavioursDirty = false;
    size_t out = 0;
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        if (Component* c = _behaviours[i]) {
            c->_behaviourIndex = static_cast<int32_t>(out);
            _behaviours[out++] = c;
        }
    }
    _behaviours.resize(out);
    std::erase(_pendingStart, nullptr);
}

// ---- scenes --------------------------------------------------------------------------------------------------

void Engine::UnloadScene() {
    _tearingDown = true;
    for (auto& go : _objects)
        if (!go->IsDestroyed() && !go->Parent() && !go->_keep) Destroy(go.get());
    ProcessDestroys();
    for (auto& s : _systems) s.system->OnSceneUnloaded();
    _tearingDown = false;
}

void Engine::LoadSceneNow(std::string name) {
    _pendingScene.reset();
    if (!_sceneLoader) throw std::logic_error("No scene loader is set");
    UnloadScene();
    _sceneName = std::move(name);
    _sceneLoader(*this, _sceneName);
    ThrowFailure();
}

void Engine::ThrowFailure() {
    if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
}

// ---- frame ---------------------------------------------------------------------------------------------------

void Engine::RunSystems(FramePhase phase) {
    auto bit = static_cast<uint32_t>(phase);
    for (size_t i = 0; i < _systems.size(); ++i) {
        EngineSystem* s = _systems[i].system.get();
        if (s->Phases() & bit) Guard(nullptr, [&] { s->Run(phase); });
    }
}

void Engine::RunPendingStarts() {
    while (!_pendingStart.empty()) {
        auto batch = std::move(_pendingStart);
        _pendingStart.clear();
        for (Component* c : batch) {
            if (!c) continue;
            c->_startQueued = false;
            if (c->IsDestroyed() || c->_started) continue;
            // Disabled before its first frame: Start waits for the next enable.
            if (!c->_enabledCalled) continue;
            c->_started = true;
            Guard(c, [&] { c->Start(); });
        }
    }
}

template <class Step>
void Engine::RunBehaviours(Step step) {
    // Components enabled during the pass are appended and wait for the next frame: a new one has not started,
    // and one switched off and on again must not run twice.
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count && i < _behaviours.size(); ++i) {
        Component* c = _behaviours[i];
        if (c && c->_started && !c->IsDestroyed()) step(c);
    }
}

void Engine::Frame(float unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);
    RunSystems(FramePhase::Input);
    RunPendingStarts();

    _fixedAccumulator += std::min(static_cast<double>(Time::DeltaTime()), kMaxFixedTimePerFrame);
    const double fixedStep = static_cast<double>(Time::FixedDeltaTime());  // in scaled time
    while (_fixedAccumulator + 1e-9 >= fixedStep) {
        _fixedAccumulator -= fixedStep;
        Time::SetFixedStep(true);
        RunBehaviours([](Component* c) {
            if (!c->_skipFixedUpdate) Guard(c, [&] { c->FixedUpdate(); });
        });
        RunSystems(FramePhase::PhysicsStep);
        Time::SetFixedStep(false);
    }

    RunBehaviours([](Component* c) {
        if (!c->_skipUpdate) Guard(c, [&] { c->Update(); });
    });
    RunSystems(FramePhase::Tasks);
    RunSystems(FramePhase::Tweens);
    RunBehaviours([](Component* c) {
        if (!c->_skipLateUpdate) Guard(c, [&] { c->LateUpdate(); });
    });
    RunSystems(FramePhase::LateUpdate);
    RunSystems(FramePhase::Render);

    ProcessDestroys();
    if (_failure) {
        _pendingScene.reset();
        ThrowFailure();
    }
    if (_pendingScene) LoadSceneNow(*_pendingScene);
}

}  // namespace engine
