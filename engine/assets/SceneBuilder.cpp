/*
 * Builds object trees from JSON documents and writes live trees back in the same format. Build
 * works in phases: Builder::Create makes every object, nests prefabs, links parents and queues
 * component fields; ResolveFields then reads the queue, when each object a reference may name
 * exists; EndBuild comes last. A failure before EndBuild discards all created objects. Describe is
 * the reverse path, used for copies, and gives objects in the tree new ids while an external map
 * describes the rest.
 */
#include "engine/assets/SceneBuilder.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <deque>
#include <map>
#include <memory>

namespace engine {

namespace {

// Gives the place that error messages start with, such as: scenes/Launch.json: object 'Shelf' (id
// 4).
std::string Describe(const std::string& source, const GameObject* go, int64_t id) {
    return source + ": object '" + go->Name() + "' (id " + std::to_string(id) + ")";
}

// Ids of one document (a scene, a prefab, a copy).
class DocumentRefs final : public ReferenceMap {
public:
    // The external map answers {"ext": n} references. It may be null, and such a reference is then
    // an error.
    DocumentRefs(std::string source, ReferenceMap* external) : _source(std::move(source)), _external(external) {}

    void Add(int64_t id, GameObject* go, const std::string& where) {
        if (!_byId.emplace(id, go).second) throw SceneDataError(where + ": duplicate id");
    }
    GameObject* Find(int64_t id) const {
        auto it = _byId.find(id);
        return it == _byId.end() ? nullptr : it->second;
    }

    // Accepts 7, "7/Body/Icon", {"id": 7} and {"ext": 0}. The path form reaches objects without an
    // id in this document, such as the children of a placed prefab. Failures are thrown without a
    // location, which this class doesn't know.
    GameObject* ResolveObject(const Json& ref) override {
        if (ref.is_number_integer()) return Require(ref.get<int64_t>(), "");
        if (ref.is_string()) {
            auto text = ref.get<std::string>();
            auto slash = text.find('/');
            int64_t id;
            try {
                id = std::stoll(text.substr(0, slash));
            } catch (const std::exception&) {
                throw std::invalid_argument("reference '" + text + "' is not an id or id/path");
            }
            return Require(id, slash == std::string::npos ? "" : text.substr(slash + 1));
        }
        if (ref.is_object()) {
            if (ref.contains("ext")) {
                if (!_external) throw std::invalid_argument("external reference outside a copy");
                return _external->ResolveObject(ref);
            }
            if (ref.contains("id")) return ResolveObject(ref["id"]);
        }
        throw std::invalid_argument(std::string("expected a reference, found ") + ref.type_name());
    }
    Json DescribeObject(const GameObject*) override { throw std::logic_error("document references are read only"); }

private:
    GameObject* Require(int64_t id, const std::string& path) {
        GameObject* go = Find(id);
        if (!go) throw std::invalid_argument("dangling reference to id " + std::to_string(id));
        Transform* t = go->transform();
        size_t start = 0;
        // Goes down one child name per round. For "Body/Icon" the first round takes "Body" and
        // moves start to 5; the second finds no slash, takes the rest and stops. An empty path
        // skips the loop and gives the object itself.
        while (!path.empty() && start <= path.size()) {
            auto next = path.find('/', start);
            std::string part = path.substr(start, next - start);
            t = t->Find(part);
            if (!t) throw std::invalid_argument("dangling reference to '" + std::to_string(id) + "/" + path + "'");
            if (next == std::string::npos) break;
            start = next + 1;
        }
        return t->gameObject();
    }

    std::string _source;
    ReferenceMap* _external;
    std::map<int64_t, GameObject*> _byId;
};

class Builder {
public:
    explicit Builder(Engine& engine) : _engine(engine) {}

    // Creates the document's objects unbuilt and queues their fields. Returns the roots.
    std::vector<GameObject*> Create(const Json& document, const std::string& source, ReferenceMap* external,
                                    int depth) {
        // Stops a prefab that places itself, directly or through others, from recursing forever.
        // The outer document has depth 0, so sixteen levels of nesting are allowed.
        if (depth > 16) throw SceneDataError(source + ": prefabs nest too deeply");
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
            throw SceneDataError(source + ": expected an object with an \"objects\" array");
        // Kept by the builder because queued fields point to this table until ResolveFields, long
        // after this call has returned. Holding it by unique_ptr keeps its address fixed while
        // nested prefabs add tables of their own.
        _refs.push_back(std::make_unique<DocumentRefs>(source, external));
        DocumentRefs& refs = *_refs.back();

        struct Placed {
            // Points into the document, so the document must stay alive until Create returns.
            const Json* json;
            GameObject* go;
            int64_t id;
            std::string where;
        };
        std::vector<Placed> placed;
        // The first pass only creates objects and registers ids, so that an entry may name a
        // parent listed after it.
        for (const auto& entry : document["objects"]) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer()) {
                std::string name = entry.is_object() && entry.contains("name") ? " " + entry["name"].dump() : "";
                // The dumped name brings JSON double quotes, which are turned into single ones to
                // match the other messages.
                std::replace(name.begin(), name.end(), '"', '\'');
                throw SceneDataError(source + ": object #" + std::to_string(placed.size() + 1) + name +
                                     ": field 'id': expected an integer");
            }
            int64_t id = entry["id"].get<int64_t>();
            GameObject* go;
            if (entry.contains("prefab")) {
                // Errors inside the prefab name the placing file and object too.
                const std::string placing = source + ": object id " + std::to_string(id);
                auto name = Text(entry, "prefab", placing);
                std::shared_ptr<const Prefab> prefab;
                try {
                    prefab = Resources::Load<Prefab>(name);
                } catch (const SceneDataError& e) {
                    throw SceneDataError(placing + ": " + e.what());
                }
                if (!prefab) throw SceneDataError(placing + ": field 'prefab': no prefab '" + name + "'");
                const std::string prefabSource = placing + ": prefabs/" + name + ".json";
                // The prefab's ids go into a table of its own, so they can't clash with this
                // document's. It gets no external map, since "ext" references belong to copies of
                // live trees.
                auto roots = Create(prefab->Document(), prefabSource, nullptr, depth + 1);
                if (roots.size() != 1) throw SceneDataError(prefabSource + ": a prefab needs exactly one root object");
                // This entry's id now stands for the prefab's root, and the name, placement and
                // components in the entry apply to that root.
                go = roots[0];
            } else {
                go = _engine.CreateUnbuiltGameObject("GameObject", nullptr);
                // Objects of nested prefabs are added by the nested call, so the list covers
                // everything to discard on failure.
                _created.push_back(go);
            }
            if (entry.contains("name")) go->SetName(Text(entry, "name", source + ": object id " + std::to_string(id)));
            // Taken after the name is set, so messages show the placed name and not the prefab's.
            std::string where = Describe(source, go, id);
            refs.Add(id, go, where);
            placed.push_back({&entry, go, id, where});
        }

        std::vector<GameObject*> roots;
        // The second pass links parents and fills objects; by now each id in the document can be
        // found.
        for (auto& p : placed) {
            const Json& e = *p.json;
            static const char* const kKeys[] = {"id",    "name",     "tag",        "active",   "parent", "position",
                                                "rotation", "scale", "components", "prefab", "overrides"};
            for (const auto& [key, value] : e.items()) {
                // Unknown keys are refused so that a misspelt one is reported instead of being
                // ignored.
                if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) ==
                    std::end(kKeys))
                    throw SceneDataError(p.where + ": field '" + key + "': unknown field");
            }
            if (e.contains("parent") && !e["parent"].is_null()) {
                if (!e["parent"].is_number_integer()) throw SceneDataError(p.where + ": field 'parent': expected an id");
                GameObject* parent = refs.Find(e["parent"].get<int64_t>());
                if (!parent) throw SceneDataError(p.where + ": field 'parent': dangling reference");
                // Links are made one at a time, so a loop shows up at the link that would close
                // it. If 1 names 2 as parent and 2 names 1, object 1 is hung under 2 first, and
                // entry 2 then finds its parent already below itself.
                if (parent->transform()->IsChildOf(p.go->transform()))
                    throw SceneDataError(p.where + ": field 'parent': the parents form a cycle");
                // The false argument keeps local values, since positions in the document are
                // relative to the parent.
                p.go->transform()->SetParent(parent->transform(), false);
            } else {
                roots.push_back(p.go);
            }
            ReadObjectFields(e, p.go, p.where);
            if (e.contains("components")) {
                if (!e["components"].is_array()) throw SceneDataError(p.where + ": field 'components': expected an array");
                // On a placed prefab these come in addition to the components the prefab already
                // has.
                for (const auto& c : e["components"]) AddComponent(c, p.go, p.where, refs);
            }
        }
        // Overrides of placed prefabs apply after the prefab's own fields, with this document's references.
        for (auto& p : placed) {
            if (!p.json->contains("overrides")) continue;
            const Json& overrides = (*p.json)["overrides"];
            if (!overrides.is_array()) throw SceneDataError(p.where + ": field 'overrides': expected an array");
            for (const auto& o : overrides) Override(o, p.go, p.where, refs);
        }
        return roots;
    }

    // Runs once for the whole build, nested prefabs included. "type" and "enabled" were handled
    // when the component was created, so they are exempt from the check; any other key the
    // component didn't visit is an error.
    void ResolveFields() {
        for (auto& f : _fields) {
            FieldVisitor visitor(FieldVisitor::Mode::Read, f.fields, f.refs, f.where);
            f.component->VisitFields(visitor);
            visitor.CheckNoUnknownFields({"type", "enabled"});
        }
    }

private:
    static std::string Text(const Json& e, const char* key, const std::string& where) {
        if (!e[key].is_string()) throw SceneDataError(where + ": field '" + key + "': expected a string");
        return e[key].get<std::string>();
    }

    static void ReadObjectFields(const Json& e, GameObject* go, const std::string& where) {
        auto vec = [&](const char* key) {
            Vector3 v;
            try {
                // The codec's signature asks for a visitor, but a vector holds no references, so a
                // null reference map is enough.
                FieldVisitor dummy(FieldVisitor::Mode::Read, const_cast<Json&>(e), nullptr, where);
                FieldCodec<Vector3>::Read(e[key], v, dummy);
            } catch (const std::exception& ex) {
                throw SceneDataError(where + ": field '" + key + "': " + ex.what());
            }
            return v;
        };
        // Each key is optional and a missing one leaves the object as it is. That is how a placed
        // prefab keeps its own tag, rotation or scale when the entry gives just a position.
        if (e.contains("tag")) go->SetTag(Text(e, "tag", where));
        if (e.contains("active")) {
            if (!e["active"].is_boolean()) throw SceneDataError(where + ": field 'active': expected a boolean");
            go->SetActive(e["active"].get<bool>());
        }
        if (e.contains("position")) go->transform()->SetLocalPosition(vec("position"));
        if (e.contains("rotation")) go->transform()->SetLocalEulerAngles(vec("rotation"));
        if (e.contains("scale")) go->transform()->SetLocalScale(vec("scale"));
    }

    // Creates the component at once but only queues its fields, because they may refer to objects
    // whose turn hasn't come yet.
    void AddComponent(const Json& c, GameObject* go, const std::string& where, ReferenceMap& refs) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            throw SceneDataError(where + ": every component needs a \"type\"");
        auto type = c["type"].get<std::string>();
        auto component = ComponentRegistry::Create(type);
        if (!component) throw SceneDataError(where + ": field 'type': unknown component type '" + type + "'");
        Component* raw = go->AddComponent(std::move(component));
        std::string cwhere = where + ": component '" + type + "'";
        ApplyEnabled(c, raw, cwhere);
        _fields.push_back({raw, c, &refs, cwhere});
    }

    // Changes a component that already exists on the placed object or on a descendant named by
    // "path". Without a path, or with an empty one, the target is the root itself.
    void Override(const Json& o, GameObject* root, const std::string& where, ReferenceMap& refs) {
        if (!o.is_object() || !o.contains("type") || !o["type"].is_string())
            throw SceneDataError(where + ": every override needs a \"type\"");
        GameObject* target = root;
        if (o.contains("path")) {
            auto path = Text(o, "path", where);
            // A throwaway table gives the root id 0, so that "Body/Icon" becomes "0/Body/Icon" and
            // takes the same path walk as ordinary references.
            Json ref = "0/" + path;
            DocumentRefs local(where, nullptr);
            local.Add(0, root, where);
            try {
                target = path.empty() ? root : local.ResolveObject(ref);
            } catch (const std::exception& e) {
                throw SceneDataError(where + ": field 'overrides': " + e.what());
            }
        }
        auto type = o["type"].get<std::string>();
        Component* component = nullptr;
        // Takes the first component of the type; further ones of the same type on that object
        // can't be reached by an override.
        for (const auto& c : target->Components()) {
            if (c->TypeName() == type) {
                component = c.get();
                break;
            }
        }
        std::string cwhere = where + ": override of '" + target->Name() + "' component '" + type + "'";
        if (!component) throw SceneDataError(cwhere + ": no such component");
        // A misspelt key would drop the override silently.
        for (const auto& [key, value] : o.items())
            if (key != "path" && key != "type" && key != "fields")
                throw SceneDataError(cwhere + ": field '" + key + "': unknown field");
        if (o.contains("fields") && !o["fields"].is_object())
            throw SceneDataError(cwhere + ": field 'fields': expected an object");
        // An override without fields is allowed and queues an empty object.
        Json fields = o.contains("fields") ? o["fields"] : Json::object();
        ApplyEnabled(fields, component, cwhere);
        // Uses the placing document's table, so an id in an override means an object of that
        // document and not one inside the prefab.
        _fields.push_back({component, std::move(fields), &refs, cwhere});
    }

    static void ApplyEnabled(const Json& c, Component* component, const std::string& where) {
        // Without the key the current state stays, so an override of other fields doesn't switch a
        // component back on.
        if (!c.contains("enabled")) return;
        if (!c["enabled"].is_boolean()) throw SceneDataError(where + ": field 'enabled': expected a boolean");
        component->SetEnabled(c["enabled"].get<bool>());
    }

    // Holds its own copy of the JSON, so it doesn't depend on the source document. The component
    // and the reference table are borrowed and must outlive ResolveFields.
    struct PendingFields {
        Component* component;
        Json fields;
        ReferenceMap* refs;
        std::string where;
    };
public:
    // Public because Build hands it to DiscardUnbuilt when a phase fails.
    std::vector<GameObject*> _created;

private:
    Engine& _engine;
    std::deque<std::unique_ptr<DocumentRefs>> _refs;
    std::vector<PendingFields> _fields;
};

// Describes objects inside the written subtree by their new ids.
class SubtreeRefs final : public ReferenceMap {
public:
    // Keeps a reference to the id map, which must be complete before the first field is written;
    // an object missing from it would be taken for an outside one.
    SubtreeRefs(std::map<const GameObject*, int64_t>& ids, ReferenceMap& external) : _ids(ids), _external(external) {}
    GameObject* ResolveObject(const Json&) override { throw std::logic_error("subtree references are write only"); }
    Json DescribeObject(const GameObject* go) override {
        auto it = _ids.find(go);
        if (it != _ids.end()) return Json{{"id", it->second}};
        return _external.DescribeObject(go);
    }

private:
    std::map<const GameObject*, int64_t>& _ids;
    ReferenceMap& _external;
};

// Children destroyed this frame are left out: they read as gone already.
void Number(GameObject* go, std::map<const GameObject*, int64_t>& ids, std::vector<GameObject*>& order) {
    // Ids are places in the order, counted from 1, with a parent before its children. A root with
    // children A and B, where A has a child C, gives root 1, A 2, C 3 and B 4.
    ids[go] = static_cast<int64_t>(order.size()) + 1;
    order.push_back(go);
    for (auto* child : go->transform()->Children())
        if (!child->gameObject()->IsDestroyed()) Number(child->gameObject(), ids, order);
}

}  // namespace

std::vector<GameObject*> SceneBuilder::Build(const Json& document, const std::string& source, Transform* parent,
                                             ReferenceMap* external, const BuiltHook& beforeSteps) {
    Engine& engine = Engine::Current();
    Builder builder(engine);
    std::vector<GameObject*> roots;
    try {
        roots = builder.Create(document, source, external, 0);
        for (auto* root : roots)
            if (parent) root->transform()->SetParent(parent, false);
        builder.ResolveFields();
        // The roots are linked and their fields read, but no step has run yet; this is the last
        // moment when the copy is sure to be whole.
        if (beforeSteps) beforeSteps(roots);
    } catch (...) {
        // Nothing half-built stays behind, not even until the end of the frame.
        engine.DiscardUnbuilt(builder._created);
        throw;
    }
    // Stands outside the try block, so the discard above covers failures in the earlier phases and
    // not those from the steps.
    engine.EndBuild(roots);
    return roots;
}

// Has the shape of the engine's scene loader. The engine argument goes unused because Build takes
// the current engine itself.
void SceneBuilder::LoadSceneFromAssets(Engine&, const std::string& name) {
    std::string path = "scenes/" + name + ".json";
    Build(Resources::LoadJson(path), path);
}

Json SceneBuilder::Describe(GameObject* root, ReferenceMap& external) {
    std::map<const GameObject*, int64_t> ids;
    std::vector<GameObject*> order;
    // All ids are given out before any field is written, so a field may refer to an object that
    // comes later in the tree.
    Number(root, ids, order);
    SubtreeRefs refs(ids, external);
    Json objects = Json::array();
    for (GameObject* go : order) {
        Transform* t = go->transform();
        Json e = Json::object();
        e["id"] = ids[go];
        e["name"] = go->Name();
        e["tag"] = go->Tag();
        e["active"] = go->ActiveSelf();
        // The root gets no parent entry even if it has one in the scene; its parent isn't in the
        // document, and whoever builds the copy decides where it hangs.
        if (go != root) e["parent"] = ids[go->Parent()];
        Vector3 p = t->LocalPosition();
        Vector3 r = t->LocalEulerAngles();
        Vector3 s = t->LocalScale();
        e["position"] = Json::array({p.x, p.y, p.z});
        e["rotation"] = Json::array({r.x, r.y, r.z});
        e["scale"] = Json::array({s.x, s.y, s.z});
        Json components = Json::array();
        for (const auto& c : go->Components()) {
            if (c->IsDestroyed()) continue;
            const std::string& type = c->TypeName();
            // Build creates components by type name, so one without a name couldn't be recreated.
            // The copy is refused here, before any object of it is made.
            if (type.empty())
                throw SceneDataError("copy of '" + root->Name() + "': object '" + go->Name() +
                                     "' has a component type that is not registered");
            Json fields = Json::object();
            fields["type"] = type;
            fields["enabled"] = c->Enabled();
            // Write mode fills the JSON object through the same VisitFields that reads it on
            // building, so a copy carries just the state a component visits there.
            FieldVisitor visitor(FieldVisitor::Mode::Write, fields, &refs, "copy of '" + root->Name() + "'");
            c->VisitFields(visitor);
            components.push_back(std::move(fields));
        }
        e["components"] = std::move(components);
        objects.push_back(std::move(e));
    }
    return Json{{"objects", std::move(objects)}};
}

}  // namespace engine
