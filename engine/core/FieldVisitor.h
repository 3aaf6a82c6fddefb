#pragma once
// Scene-field reflection. A component lists its scene fields once:
//   void VisitFields(FieldVisitor& v) override { v.Field("speed", speed); v.Field("target", target); }
// and the same visitor reads them from scene JSON, writes them out (copies, inspector) and copies templates.
// Field types are handled by FieldCodec<T>; modules add codecs for their asset types.
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

class Component;
class GameObject;

// A bad scene, prefab or asset file; the message names the file, the object and the field.
class SceneDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Maps references to and from their JSON form while a tree is read or written.
class ReferenceMap {
public:
    virtual ~ReferenceMap() = default;
    // The object a reference names, or null for a JSON null. Throws SceneDataError text on a dangling one.
    virtual GameObject* ResolveObject(const Json& ref) = 0;
    // Index of the component a reference names among its object's components, or -1 for "first of the type".
    virtual int ComponentIndex(const Json& ref) { return ref.is_object() && ref.contains("c") ? ref["c"].get<int>() : -1; }
    virtual Json DescribeObject(const GameObject* object) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // static void Read(const Json&, T&, FieldVisitor&); static Json Write(const T&, FieldVisitor&)

// Enumerations read and write their names; specialise EnumNames<E> with a table.
template <class E>
struct EnumNames;  // static constexpr std::pair<E, const char*> table[] = {...};

class FieldVisitor {
public:
    enum class Mode { Read, Write };

    FieldVisitor(Mode mode, Json& node, ReferenceMap* refs, std::string where)
        : _mode(mode), _node(node), _refs(refs), _where(std::move(where)) {}

    Mode GetMode() const { return _mode; }
    bool Reading() const { return _mode == Mode::Read; }
    ReferenceMap* References() const { return _refs; }
    const std::string& Where() const { return _where; }

    template <class T>
    void Field(const char* name, T& value) {
        if (_mode == Mode::Write) {
            _node[name] = FieldCodec<T>::Write(value, *this);
            return;
        }
        _visited.emplace_back(name);
        auto it = _node.find(name);
        if (it == _node.end()) return;  // missing: keeps the default
        try {
            FieldCodec<T>::Read(*it, value, *this);
        } catch (const SceneDataError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(name, e.what());
        }
    }

    // Every member of the node that no Field named is an unknown field.
    void CheckNoUnknownFields(std::initializer_list<std::string_view> reserved = {}) const;
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

private:
    Mode _mode;
    Json& _node;
    ReferenceMap* _refs;
    std::string _where;
    std::vector<std::string> _visited;
};

// ---- codecs --------------------------------------------------------------------------------------------------

namespace detail {
void ExpectType(const Json& j, bool ok, const char* expected);
}

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, FieldVisitor&) {
        detail::ExpectType(j, j.is_boolean(), "a boolean");
        v = j.get<bool>();
    }
    static Json Write(const bool& v, FieldVisitor&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, FieldVisitor&) {
        detail::ExpectType(j, j.is_number_integer(), "an integer");
        // A value the field cannot hold is an error, not a silent wrap-around.
        bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
        if (!fits) throw std::out_of_range(j.dump() + " is out of range");
        v = j.get<T>();
    }
    static Json Write(const T& v, FieldVisitor&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& v, FieldVisitor&) {
        detail::ExpectType(j, j.is_number(), "a number");
        v = j.get<T>();
    }
    static Json Write(const T& v, FieldVisitor&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, FieldVisitor&) {
        detail::ExpectType(j, j.is_string(), "a string");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, FieldVisitor&) { return v; }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& v, FieldVisitor&);
    static Json Write(const Vector2& v, FieldVisitor&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& v, FieldVisitor&);
    static Json Write(const Vector3& v, FieldVisitor&) { return Json::array({v.x, v.y, v.z}); }
};
// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, FieldVisitor&);
    static Json Write(const Color& v, FieldVisitor&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, FieldVisitor&) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<std::underlying_type_t<E>>());
            return;
        }
        detail::ExpectType(j, j.is_string(), "an enumeration name or number");
        auto name = j.get<std::string>();
        for (const auto& [value, text] : EnumNames<E>::table) {
            if (name == text) {
                v = value;
                return;
            }
        }
        throw std::invalid_argument("unknown value '" + name + "'");
    }
    static Json Write(const E& v, FieldVisitor&) {
        for (const auto& [value, text] : EnumNames<E>::table)
            if (value == v) return text;
        return static_cast<std::underlying_type_t<E>>(v);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, FieldVisitor& visitor) {
        detail::ExpectType(j, j.is_array(), "an array");
        v.clear();
        v.reserve(j.size());
        for (const auto& item : j) {
            T element{};
            FieldCodec<T>::Read(item, element, visitor);
            v.push_back(std::move(element));
        }
    }
    static Json Write(const std::vector<T>& v, FieldVisitor& visitor) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::Write(item, visitor));
        return out;
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& v, FieldVisitor& visitor) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T inner{};
        FieldCodec<T>::Read(j, inner, visitor);
        v = std::move(inner);
    }
    static Json Write(const std::optional<T>& v, FieldVisitor& visitor) {
        return v ? FieldCodec<T>::Write(*v, visitor) : Json(nullptr);
    }
};

// Plain records with their own VisitFields (the [Serializable] structs of the game) nest as JSON objects.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && requires(T& t, FieldVisitor& v) { t.VisitFields(v); }>> {
    static void Read(const Json& j, T& v, FieldVisitor& outer) {
        detail::ExpectType(j, j.is_object(), "an object");
        Json copy = j;
        FieldVisitor inner(FieldVisitor::Mode::Read, copy, outer.References(), outer.Where());
        v.VisitFields(inner);
        inner.CheckNoUnknownFields();
    }
    static Json Write(const T& v, FieldVisitor& outer) {
        Json out = Json::object();
        FieldVisitor inner(FieldVisitor::Mode::Write, out, outer.References(), outer.Where());
        const_cast<T&>(v).VisitFields(inner);
        return out;
    }
};

namespace detail {
GameObject* ResolveReference(const Json& j, FieldVisitor& visitor);
Component* ComponentAt(GameObject* go, int index);
Json DescribeReference(const GameObject* go, int componentIndex, FieldVisitor& visitor);
int IndexOfComponent(const Component* c);
GameObject* OwnerOf(const Component* c);
}  // namespace detail

// References: an object id in the file; {"id": 3, "c": 1} picks the object's second component counting every
// component of the object, whatever its type (copies count the live ones).
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(const Json& j, Handle<T>& v, FieldVisitor& visitor) {
        GameObject* go = detail::ResolveReference(j, visitor);
        if (!go) {
            v.Reset();
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            v = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            v = go->transform();
        } else {
            int index = visitor.References()->ComponentIndex(j);
            T* found = index >= 0 ? dynamic_cast<T*>(detail::ComponentAt(go, index)) : go->GetComponent<T>();
            if (!found)
                throw std::invalid_argument("object '" + go->Name() + "' has no component of the referenced type");
            v = found;
        }
    }
    static Json Write(const Handle<T>& v, FieldVisitor& visitor) {
        T* p = v.Get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::DescribeReference(p, -1, visitor);
        } else if constexpr (std::is_same_v<T, Transform>) {
            return detail::DescribeReference(p->gameObject(), -1, visitor);
        } else {
            const auto* c = dynamic_cast<const Component*>(p);
            return detail::DescribeReference(detail::OwnerOf(c), detail::IndexOfComponent(c), visitor);
        }
    }
};

}  // namespace engine
