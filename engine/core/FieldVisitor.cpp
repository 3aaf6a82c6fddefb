/*
 * Holds the non-template half of scene-field reading: error reporting, reference helpers and the
 * vector and colour codecs. The codecs and helpers throw plain std::invalid_argument, which
 * FieldVisitor::Field catches and passes to Fail to add the location and field name. The reference
 * helpers sit here because they need the full GameObject and Component types, which the header
 * only forward-declares.
 */
#include "engine/core/FieldVisitor.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

// Call this after VisitFields: Field records each name it looks up, present or not, and only in
// read mode, so an earlier call would reject valid keys.
void FieldVisitor::CheckNoUnknownFields(std::initializer_list<std::string_view> reserved) const {
    if (_mode != Mode::Read || !_node.is_object()) return;
    for (const auto& [key, value] : _node.items()) {
        bool known = std::find(_visited.begin(), _visited.end(), key) != _visited.end() ||
                     std::find(reserved.begin(), reserved.end(), key) != reserved.end();
        if (!known) Fail(key, "unknown field");
    }
}

// Field rethrows SceneDataError unchanged, so a failure inside a nested record keeps the inner
// field's name.
void FieldVisitor::Fail(std::string_view field, std::string_view problem) const {
    throw SceneDataError(_where + ": field '" + std::string(field) + "': " + std::string(problem));
}

namespace detail {

void ExpectType(const Json& j, bool ok, const char* expected) {
    if (!ok) throw std::invalid_argument(std::string("expected ") + expected + ", found " + j.type_name());
}

GameObject* ResolveReference(const Json& j, FieldVisitor& visitor) {
    if (j.is_null()) return nullptr;
    if (!visitor.References()) throw std::invalid_argument("references cannot be read here");
    return visitor.References()->ResolveObject(j);
}

// Component indices count live components only: a copy leaves out the ones destroyed this frame.
Component* ComponentAt(GameObject* go, int index) {
    for (const auto& c : go->Components()) {
        if (c->IsDestroyed()) continue;
        if (index-- == 0) return c.get();
    }
    // An index past the last live component gives null, which the Handle codec reports as a
    // missing component.
    return nullptr;
}

Json DescribeReference(const GameObject* go, int componentIndex, FieldVisitor& visitor) {
    if (!visitor.References()) throw std::invalid_argument("references cannot be written here");
    Json ref = visitor.References()->DescribeObject(go);
    // Object and Transform references pass -1 and so carry no "c".
    if (componentIndex >= 0 && ref.is_object()) ref["c"] = componentIndex;
    return ref;
}

// Inverse of ComponentAt: with live A, destroyed B and live C, C gets 1, and ComponentAt(1) skips
// B to return C.
int IndexOfComponent(const Component* c) {
    int index = 0;
    for (const auto& other : c->gameObject()->Components()) {
        if (other.get() == c) return index;
        if (!other->IsDestroyed()) ++index;
    }
    return -1;
}

GameObject* OwnerOf(const Component* c) { return c->gameObject(); }

}  // namespace detail

void FieldCodec<Vector2>::Read(const Json& j, Vector2& v, FieldVisitor&) {
    detail::ExpectType(j, j.is_array() && j.size() == 2, "[x, y]");
    v = {j[0].get<float>(), j[1].get<float>()};
}

void FieldCodec<Vector3>::Read(const Json& j, Vector3& v, FieldVisitor&) {
    detail::ExpectType(j, j.is_array() && (j.size() == 2 || j.size() == 3), "[x, y] or [x, y, z]");
    v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

void FieldCodec<Color>::Read(const Json& j, Color& v, FieldVisitor&) {
    if (j.is_string()) {
        auto text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            throw std::invalid_argument("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Two hex digits become 0..1: in "#ff8000", channel(3) reads "80", so 128 / 255 gives
        // about 0.502.
        auto channel = [&](size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
        v = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    detail::ExpectType(j, j.is_array() && (j.size() == 3 || j.size() == 4), "a colour");
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

}  // namespace engine
