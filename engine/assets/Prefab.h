#pragma once
// A template of objects in assets/prefabs/<name>.json, in the scene file format.
#include "engine/assets/Resources.h"

namespace engine {

class Prefab : public Asset {
public:
    explicit Prefab(Json document) : _document(std::move(document)) {}
    const Json& Document() const { return _document; }

private:
    Json _document;
};

template <>
struct AssetTraits<Prefab> {
    static constexpr const char* folder = "prefabs";
    static std::shared_ptr<Prefab> Parse(const Json& json, const std::string&) { return std::make_shared<Prefab>(json); }
};

}  // namespace engine
