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
    _shuttingDown = true;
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
    // Under a destroyed parent it is destroyed at once: it never gets a step.
    if (parent && parent->gameObject()->IsDestroyed()) raw->MarkDestroyed();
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
        go->_destroyRequested = true;
        go->MarkDestroyed();
        for (auto& c : go->_components) {
            c->_destroyRequested = true;
            c->MarkDestroyed();
            for (auto& i : _indexes) i.index->Forget(c.get());
        }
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

void Engine::IndexComponent(Component* c) {
    for (auto& i : _indexes) i.index->Offer(c);
}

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
    if (!object || object->_destroyRequested) return;
    object->_destroyRequested = true;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        Doom(go);
    } else {
        object->MarkDestroyed();
    }
    _pendingDestroy.push_back(object);
}

// The subtree reads as destroyed; what it holds at the teardown goes with it.
void Engine::Doom(GameObject* go) {
    go->MarkDestroyed();
    for (auto& c : go->_components) c->MarkDestroyed();
    for (auto* child : go->transform()->Children()) Doom(child->gameObject());
}

void Engine::Revive(GameObject* go) {
    if (go->_destroyRequested) return;
    go->_anchor->alive = true;
    for (auto& c : go->_components)
        if (!c->_destroyRequested) c->_anchor->alive = true;
    for (auto* child : go->transform()->Children()) Revive(child->gameObject());
}

bool Engine::FollowParent(GameObject* go) {
    GameObject* parent = go->Parent();
    if (parent && parent->IsDestroyed()) {
        if (!go->IsDestroyed()) Doom(go);
        return false;
    }
    if (!go->IsDestroyed() || go->_destroyRequested) return false;
    Revive(go);
    return true;
}

void Engine::DestroyTree(GameObject* root) {
    // The subtree as it stands now, and whatever joins it during its own steps. Each member gets OnDisable of
    // what is enabled, then OnDestroy of every component that was created; a member moved out of the tree
    // meanwhile has had its steps and goes all the same.
    std::vector<GameObject*> tree;
    struct Take {
        static void Tree(GameObject* g, std::vector<GameObject*>& into) {
            g->_dying = true;
            g->_destroyRequested = true;
            g->MarkDestroyed();
            for (auto& c : g->_components) {
                c->_destroyRequested = true;
                c->MarkDestroyed();
            }
            into.push_back(g);
            for (auto* child : g->transform()->Children()) Tree(child->gameObject(), into);
        }
    };
    Take::Tree(root, tree);
    for (size_t stepped = 0; stepped < tree.size();) {
        const size_t from = stepped;
        stepped = tree.size();
        // Index loops: a step may add components, children or members.
        for (size_t i = from; i < stepped; ++i) {
            GameObject* g = tree[i];
            ++g->_deactivations;
            for (size_t k = 0; k < g->_components.size(); ++k) Deactivate(g->_components[k].get());
        }
        for (size_t i = from; i < stepped; ++i) {
            GameObject* g = tree[i];
            for (size_t k = 0; k < g->_components.size(); ++k) {
                Component* c = g->_components[k].get();
                if (c->_awoken) Guard(c, [&] { c->OnDestroy(); });
            }
        }
        for (size_t i = 0; i < stepped; ++i) {
            const auto& children = tree[i]->transform()->Children();
            for (size_t k = 0; k < children.size(); ++k)
                if (!children[k]->gameObject()->_dying) Take::Tree(children[k]->gameObject(), tree);
        }
    }
    for (GameObject* g : tree) {
        g->_removed = true;
        for (auto& c : g->_components) ForgetComponent(c.get());
    }
    for (GameObject* g : tree)
        if (g->Parent() && !g->Parent()->_removed) g->transform()->DetachFromParent();
    _anyRemoved = true;
}

void Engine::ForgetComponent(Component* c) {
    for (auto& i : _indexes) i.index->Forget(c);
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
    // Off its object at once; its memory goes with the objects', once nothing refers to it any more.
    auto& list = go->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            _removedComponents.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Engine::ProcessDestroys() {
    // Destroy steps may destroy more objects; keep going until none are pending.
    while (!_pendingDestroy.empty()) {
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (!go->_removed) DestroyTree(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
        // Their last steps have run and their memory is still there: what refers to them goes now (the
        // coroutine frames bound to them among it, whose locals may still read them).
        NotifySystems(&EngineSystem::OnDestroyingObjects);
    }
    // At shutdown the rest of the game's code the systems hold goes too (plain coroutine frames), before the
    // objects' memory and before any system: what it frees may still call on either.
    if (_shuttingDown) NotifySystems(&EngineSystem::OnShutdown);
    _removedComponents.clear();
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

void Engine::NotifySystems(void (EngineSystem::*step)()) {
    for (size_t i = 0; i < _systems.size(); ++i) {
        EngineSystem* s = _systems[i].system.get();
        Guard(nullptr, [&] { (s->*step)(); });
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
