/*
 * Copies live objects and prefabs by way of JSON: a live tree is described as a document, a prefab
 * supplies its own, and SceneBuilder::Build turns either into new objects. In between, just the
 * root entry is edited, for the name and the placement. References that leave a live tree are kept
 * in an OutsideRefs, which has to last until Build has read the fields. Copying a component copies
 * its whole object and then picks the component at the same index.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/Engine.h"

#include <stdexcept>

namespace engine {

namespace {

// Objects outside the copied tree, referred to by index.
class OutsideRefs final : public ReferenceMap {
public:
    // The handle reads as null once its object is destroyed, so a stale reference throws instead
    // of reaching the copy.
    GameObject* ResolveObject(const Json& ref) override {
        auto index = ref["ext"].get<size_t>();
        GameObject* go = _objects.at(index).Get();
        if (!go) throw std::invalid_argument("reference to a destroyed object");
        return go;
    }
    // The first object described becomes {"ext": 0}, the next {"ext": 1}. An object referred to
    // twice simply gets two slots.
    Json DescribeObject(const GameObject* go) override {
        _objects.emplace_back(const_cast<GameObject*>(go));
        return Json{{"ext", _objects.size() - 1}};
    }

private:
    std::vector<Handle<GameObject>> _objects;
};

Json Placement(Vector3 p, Vector3 r, Vector3 s) {
    return Json{{"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z}}, {"scale", {s.x, s.y, s.z}}};
}

// Build attaches the root with its local values unchanged, so a world pose must be made local to
// the parent here. Under an unrotated, unscaled parent at x 10, a position of x 12 is stored as 2.
// The scale is written as given, not divided by the parent's.
void Place(Json& root, Vector3 position, Quaternion rotation, Vector3 scale, Transform* parent) {
    if (parent) {
        position = parent->InverseTransformPoint(position);
        rotation = parent->Rotation().Inverse() * rotation;
    }
    root.update(Placement(position, rotation.EulerAngles(), scale));
}

// A prefab is one tree. Anything else is refused before building, so nothing is left behind.
Json& PrefabRoot(Json& document, const std::string& source) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        throw SceneDataError(source + ": expected an object with an \"objects\" array");
    Json* root = nullptr;
    for (auto& entry : document["objects"]) {
        // A missing parent and a null parent both mark a root.
        if (entry.is_object() && entry.contains("parent") && !entry["parent"].is_null()) continue;
        if (root) throw SceneDataError(source + ": a prefab needs exactly one root object");
        root = &entry;
    }
    if (!root) throw SceneDataError(source + ": a prefab needs exactly one root object");
    return *root;
}

std::string PrefabSource(const Prefab& prefab) { return "prefabs/" + prefab.AssetName() + ".json"; }

using Pose = std::pair<Vector3, Quaternion>;

// A copy of a live tree: at the given pose, else where the template is (under parent: at its local placement).
GameObject* CopyLive(GameObject* original, Transform* parent, const std::optional<Pose>& pose,
                     const SceneBuilder::BuiltHook& beforeSteps = {}) {
    // A destroyed object that still has memory behind it is refused just like null.
    if (!original || original->IsDestroyed()) throw std::invalid_argument("The Object you want to instantiate is null.");
    OutsideRefs outside;
    Json document = SceneBuilder::Describe(original, outside);
    // Describe numbers the tree from its root, so the first entry is the root.
    Json& root = document["objects"][0];
    root["name"] = original->Name() + "(Clone)";
    Transform* t = original->transform();
    if (pose) {
        Place(root, pose->first, pose->second, t->LocalScale(), parent);
    } else if (!parent) {
        // The description holds local placement, which would move the copy of a nested object once
        // it has no parent; world values replace it. With a parent and no pose the local values
        // stay.
        root.update(Placement(t->Position(), t->EulerAngles(), t->LossyScale()));
    }
    return SceneBuilder::Build(document, "copy of '" + original->Name() + "'", parent, &outside, beforeSteps).front();
}

}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent) { return CopyLive(original, parent, std::nullopt); }

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return CopyLive(original, parent, Pose{position, rotation});
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // A copy, because the name and placement are edited below and the prefab's own document is
    // shared through the asset cache.
    Json document = prefab.Document();
    Json& root = PrefabRoot(document, PrefabSource(prefab));
    root["name"] = root.value("name", prefab.AssetName()) + "(Clone)";
    return SceneBuilder::Build(document, PrefabSource(prefab), parent).front();
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    Json document = prefab.Document();
    Json& root = PrefabRoot(document, PrefabSource(prefab));
    root["name"] = root.value("name", prefab.AssetName()) + "(Clone)";
    Vector3 scale{1, 1, 1};
    // The scale may be given with two numbers; z is then 1.
    if (root.contains("scale")) scale = {root["scale"][0].get<float>(), root["scale"][1].get<float>(),
                                         root["scale"].size() > 2 ? root["scale"][2].get<float>() : 1.0f};
    Place(root, position, rotation, scale, parent);
    return SceneBuilder::Build(document, PrefabSource(prefab), parent).front();
}

namespace detail {
Component* InstantiateComponent(const Component* original, Transform* parent, const std::optional<Pose>& pose) {
    if (!original || original->IsDestroyed()) throw std::invalid_argument("The Object you want to instantiate is null.");
    // Mapped before the copy's steps run: a creation step may destroy a sibling, or the whole copy.
    const int index = IndexOfComponent(original);
    Handle<Component> counterpart;
    // Build calls this hook once the fields are read and before any step runs. The handle then
    // turns null if a step destroys the component.
    CopyLive(original->gameObject(), parent, pose, [&](const std::vector<GameObject*>& roots) {
        counterpart = ComponentAt(roots.front(), index);
    });
    return counterpart.Get();
}
}  // namespace detail

}  // namespace engine
