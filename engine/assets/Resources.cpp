/*
 * Finds and reads files under one root folder that can be switched, and owns the cache which the
 * typed Load in the header fills. The root and the cache are function-local statics, created on
 * first use, so they are ready even for a call made during static initialisation.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = NIBBOLT_ASSETS_DIR;
    return root;
}
}  // namespace

// Keyed by type as well as name, so assets of two types may share a name.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>& Resources::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    return cache;
}

void Resources::SetRoot(std::filesystem::path root) {
    RootSlot() = std::move(root);
    // Cache keys don't include the root, so entries from the old folder would otherwise answer for
    // the new one.
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootSlot(); }

void Resources::ClearCache() { Cache().clear(); }

bool Resources::Exists(const std::string& relativePath) {
    return std::filesystem::is_regular_file(Root() / relativePath);
}

Json Resources::LoadJson(const std::string& relativePath) {
    std::ifstream in(Root() / relativePath);
    if (!in) throw SceneDataError(relativePath + ": file not found under " + Root().string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        throw SceneDataError(relativePath + ": " + e.what());
    }
}

std::vector<std::string> Resources::Names(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Root() / folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
