#pragma once
// Builds objects from the scene file format, shared by scenes, prefabs and copies of live objects:
// {
//   "objects": [
//     {"id": 1, "name": "Register", "tag": "Untagged", "active": true, "parent": 0,
//      "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//      "components": [{"type": "CashRegister", "enabled": true, "queueSpacing": 0.5, "exit": 7}]},
//     {"id": 2, "prefab": "Shelf", "name": "Shelf 1", "parent": 1, "position": [3, 2],
//      "overrides": [{"path": "Marker", "type": "PriceMarker", "fields": {"label": 4}}]}
//   ]
// }
// References are object ids of the same file, or "id/Child/Path" for an object inside a placed prefab.
// A reference to a component is its object's reference, or {"id": 3, "c": 1} to pick one: "c" is the index
// among every component of the object in file order, whatever their types ("c": 1 is the object's second
// component, not the second of the field's type). Without "c" it is the object's first component of the type.
// Every error names the file, the object and the field. The whole format: engine/README.md.
#include "engine/core/FieldVisitor.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Transform;

class SceneBuilder {
public:
    // Called once the objects are built and wired, before any of their lifecycle steps.
    using BuiltHook = std::function<void(const std::vector<GameObject*>& roots)>;

    // Builds the document's objects (their roots under parent when given) and then runs the creation and enable
    // steps of every active one. Returns the roots in file order.
    static std::vector<GameObject*> Build(const Json& document, const std::string& source, Transform* parent = nullptr,
                                          ReferenceMap* external = nullptr, const BuiltHook& beforeSteps = {});

    // The scene loader the engine uses: assets/scenes/<name>.json.
    static void LoadSceneFromAssets(Engine& engine, const std::string& name);

    // Writes a live subtree in the same format; references to objects outside it go through external.
    static Json Describe(GameObject* root, ReferenceMap& external);
};

}  // namespace engine
