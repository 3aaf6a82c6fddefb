#pragma once
// The app's authored data under one root folder (assets/ by default). Typed assets are JSON files in a folder
// per type, named after the asset; a type says where and how through AssetTraits<T>:
//   template <> struct engine::AssetTraits<ProductData> {
//       static constexpr const char* folder = "products";
//       static std::shared_ptr<ProductData> Parse(const Json& json, const std::string& name);
//   };
// Loaded assets are cached by name; asset fields of scene components name them ("icon": "apple").
#include "engine/core/FieldVisitor.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

template <class T>
struct AssetTraits;

// Base of every named asset.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& AssetName() const { return _assetName; }
    void SetAssetName(std::string name) { _assetName = std::move(name); }

private:
    std::string _assetName;
};

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    static void ClearCache();

    // A JSON file under the root ("scenes/Launch.json"); a missing or malformed file names itself.
    static Json LoadJson(const std::string& relativePath);
    static bool Exists(const std::string& relativePath);
    // Asset names (file stems) in a folder, sorted.
    static std::vector<std::string> Names(const std::string& folder, const std::string& extension = ".json");

    template <class T>
    static std::shared_ptr<const T> Load(const std::string& name) {
        auto key = std::make_pair(std::type_index(typeid(T)), name);
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<const T>(it->second);
        std::string path = std::string(AssetTraits<T>::folder) + "/" + name + ".json";
        if (!Exists(path)) return nullptr;
        std::shared_ptr<T> asset;
        try {
            asset = AssetTraits<T>::Parse(LoadJson(path), name);
        } catch (const SceneDataError&) {
            throw;
        } catch (const std::exception& e) {
            throw SceneDataError(path + ": " + e.what());
        }
        asset->SetAssetName(name);
        cache[key] = asset;
        return asset;
    }

    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll() {
        std::vector<std::shared_ptr<const T>> out;
        for (const auto& name : Names(AssetTraits<T>::folder)) out.push_back(Load<T>(name));
        return out;
    }

private:
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>& Cache();
};

// Asset fields in scene data are the asset's name.
template <class T>
struct FieldCodec<std::shared_ptr<const T>, std::void_t<decltype(AssetTraits<T>::folder)>> {
    static void Read(const Json& j, std::shared_ptr<const T>& v, FieldVisitor&) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        detail::ExpectType(j, j.is_string(), "an asset name");
        auto name = j.get<std::string>();
        v = Resources::Load<T>(name);
        if (!v) throw std::invalid_argument(std::string("no ") + AssetTraits<T>::folder + " asset '" + name + "'");
    }
    static Json Write(const std::shared_ptr<const T>& v, FieldVisitor&) {
        return v ? Json(v->AssetName()) : Json(nullptr);
    }
};

}  // namespace engine
