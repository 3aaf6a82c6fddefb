/*
 * Adds the body part sprites to the common cosmetic fields and tells the resources how to make a
 * skin from its JSON.
 */
#pragma once
#include "game/Configuration/CustomizationItem.h"

#include <string>

namespace game {

// A skin: one sprite name per body part of the character. assets/cosmetics/skins/<id>.json.
class NibboltSkin final : public CustomizationItem {
public:
    // A part is read only if VisitOwnFields names it; one left out there would stay empty and its
    // key in the asset would count as unknown.
    std::string HEAD;
    std::string BODY;
    std::string ARM_L;
    std::string ARM_R;
    std::string LEG_L;
    std::string LEG_R;
    std::string EAR_L;
    std::string EAR_R;

private:
    friend struct engine::AssetTraits<NibboltSkin>;
    void VisitOwnFields(engine::FieldVisitor& v) override;
};

}  // namespace game

template <>
struct engine::AssetTraits<game::NibboltSkin> {
    static constexpr const char* folder = "cosmetics/skins";
    static std::shared_ptr<game::NibboltSkin> Parse(const Json& json, const std::string& name) {
        auto skin = std::make_shared<game::NibboltSkin>();
        skin->Read(json, std::string(folder) + "/" + name + ".json");
        return skin;
    }
};
