#pragma once
// The runtime: owns every game object, runs the lifecycle and the frame loop in the order engine/README.md gives:
// (1) input, (2) pending Start steps, (3) fixed steps (FixedUpdate, physics), (4) Update, (5) tasks,
// (6) tweens, (7) LateUpdate, (8) render, (9) deferred destroys and scene loads.
// One engine is current at a time; the game's static calls (Destroy, Find..., Time) go to it.
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of the given unscaled length.
    void Frame(float unscaledDeltaSeconds);

    // Scenes. The loader builds the named scene's objects (CreateUnbuiltGameObject, then EndBuild).
    using SceneLoader = std::function<void(Engine&, const std::string& sceneName)>;
    void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
    // Takes effect at the end of the current frame.
    void LoadScene(const std::string& name) { _pendingScene = name; }
    // Unloads the running scene and builds the named one at once (used at boot and by tests).
    // Takes the name by value: the pending request it may come from is cleared first.
    void LoadSceneNow(std::string name);
    const std::string& ActiveSceneName() const { return _sceneName; }
    bool TearingDown() const { return _tearingDown; }
    bool SceneLoadPending() const { return _pendingScene.has_value(); }

    // Objects.
    // An object created under a destroyed parent is destroyed at once and never gets a step.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame: the object reads as destroyed at once, and takes with it the subtree it
    // holds then. A child moved out before lives on; one moved in is destroyed with it.
    void Destroy(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // Objects built between these calls get no lifecycle steps until EndBuild activates their trees: it makes
    // every tree live first, so each creation step sees all objects of the batch, then activates them in order.
    GameObject* CreateUnbuiltGameObject(std::string name, Transform* parent);
    void EndBuild(const std::vector<GameObject*>& roots);
    // Removes the objects of a failed build at once; they never got a lifecycle step.
    void DiscardUnbuilt(const std::vector<GameObject*>& objects);

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : _objects) {
            if (go->IsDestroyed() || !go->_live || (!includeInactive && !go->ActiveInHierarchy())) continue;
            for (const auto& c : go->Components())
                if (!c->IsDestroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // What FindObjectsOfType<T>() gives, in its order, walked from an index the engine keeps (built at the first
    // call): for look-ups made every frame. visit(T*) returns false to stop.
    template <class T, class F>
    void ForEachObjectOfType(F&& visit) {
        for (const auto& entry : Index<T>().Entries()) {
            const GameObject& go = *entry.component->gameObject();
            if (go.IsDestroyed() || !go._live || !go.ActiveInHierarchy() || entry.component->IsDestroyed()) continue;
            if (!visit(entry.typed)) return;
        }
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : _objects) {
            if (go->IsDestroyed() || !go->_live || (!includeInactive && !go->ActiveInHierarchy())) continue;
            for (const auto& c : go->Components())
                if (!c->IsDestroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // The first active object with this name (a path "A/B" walks children).
    GameObject* Find(const std::string& nameOrPath) const;
    // Every live object, in creation order (roots and children alike).
    std::vector<GameObject*> AllObjects(bool includeInactive = true) const;
    size_t ObjectCount() const { return _objects.size(); }

    // Systems, created on first use and kept for the engine's life.
    template <class T>
    T& System() {
        for (auto& s : _systems)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        _systems.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : _systems)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Ends the run with an error the game cannot go on from (the first one given counts). The scene load or
    // frame in progress finishes its steps, then throws it, so it escapes to the run (Application::Run makes it
    // the exit status) past the catch every engine callback runs in; a scene load the frame requested is dropped.
    void FailRun(std::exception_ptr error) {
        if (!_failure) _failure = std::move(error);
    }

    // Runs an engine callback: an exception is written to the log at error level and the frame goes on.
    template <class F>
    static void Guard(const Object* context, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::Error(context, "{0}", e.what());
        } catch (...) {
            Log::Error(context, "{0}", "unknown exception");
        }
    }

    // Lifecycle, for the object model.
    // Every component added to an object, built or not, for the indexes.
    void IndexComponent(Component* c);
    void OnComponentAttached(Component* c);
    void SetComponentEnabled(Component* c, bool enabled);
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    // After a move: an object moved under a destroyed parent is destroyed with it; one that read as destroyed
    // only through its old parent lives again (true: its skipped steps are due).
    bool FollowParent(GameObject* go);

private:
    template <class T>
    ComponentIndex<T>& Index() {
        for (auto& i : _indexes)
            if (i.type == std::type_index(typeid(T))) return static_cast<ComponentIndex<T>&>(*i.index);
        auto owned = std::make_unique<ComponentIndex<T>>();
        for (const auto& go : _objects)
            for (const auto& c : go->Components()) owned->Offer(c.get());
        ComponentIndex<T>& ref = *owned;
        _indexes.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    void RunSystems(FramePhase phase);
    void NotifySystems(void (EngineSystem::*step)());
    void RunPendingStarts();
    template <class Step>
    void RunBehaviours(Step step);
    void ProcessDestroys();
    static void Doom(GameObject* go);
    static void Revive(GameObject* go);
    void DestroyTree(GameObject* root);
    void DestroyComponentNow(Component* c);
    void ForgetComponent(Component* c);
    void UnloadScene();
    void Activate(Component* c);
    void Deactivate(Component* c);
    void CompactBehaviours();
    void ThrowFailure();

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };

    struct IndexEntry {
        std::type_index type;
        std::unique_ptr<ComponentIndexBase> index;
    };

    // Before the objects: the indexes outlive them at teardown.
    std::vector<IndexEntry> _indexes;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _behaviours;
    bool _behavioursDirty = false;
    std::vector<Component*> _pendingStart;
    std::vector<Object*> _pendingDestroy;
    std::vector<std::unique_ptr<Component>> _removedComponents;  // destroyed alone, freed with the objects
    std::vector<SystemEntry> _systems;
    SceneLoader _sceneLoader;
    std::optional<std::string> _pendingScene;
    std::string _sceneName;
    double _fixedAccumulator = 0.0;
    bool _tearingDown = false;
    bool _shuttingDown = false;
    bool _quitRequested = false;
    std::exception_ptr _failure;
    bool _anyRemoved = false;
    Engine* _previous = nullptr;
};

}  // namespace engine
