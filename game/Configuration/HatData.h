/*
 * Adds a drawing order to the common cosmetic fields and tells the resources how to make a hat
 * from its JSON.
 */
#pragma once
#include "game/Configuration/CustomizationItem.h"
#include "game/Configuration/HatSortingOrder.h"

namespace game {

// A hat: assets/cosmetics/hats/<id>.json.
class HatData final : public CustomizationItem {
public:
    HatSortingOrder SortingOrder = HatSortingOrder::Behind;

private:
    // Parse calls Read, which is protected in the base class, and gets access to it through this
    // friendship.
    friend struct engine::AssetTraits<HatData>;
    void VisitOwnFields(engine::FieldVisitor& v) override { v.Field("SortingOrder", SortingOrder); }
};

}  // namespace game

template <>
struct engine::AssetTraits<game::HatData> {
    static constexpr const char* folder = "cosmetics/hats";
    static std::shared_ptr<game::HatData> Parse(const Json& json, const std::string& name) {
        auto hat = std::make_shared<game::HatData>();
        // The path is not opened here; it tells the visitor which document it is reading.
        hat->Read(json, std::string(folder) + "/" + name + ".json");
        return hat;
    }
};
