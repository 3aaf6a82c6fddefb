#pragma once
// A hat or a skin as authored. Its id is the asset's name: the key of the save's item records, of the item view
// models and of the catalogue maps, and the value stored as the worn hat or skin.
#include "game/Configuration/Cost.h"
#include "game/Configuration/CustomizationItemStat.h"
#include "game/Configuration/Rarity.h"

#include "engine/assets/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class CustomizationItem : public engine::Asset {
public:
    const std::string& Id() const { return AssetName(); }

    // Owned from the start, without buying it.
    bool IsOwnedByDefault = false;
    game::Rarity Rarity = game::Rarity::Common;
    // Sprite name: the item's picture in the shop (for a hat also what the character wears).
    std::string Icon;
    // None for an item owned by default.
    std::shared_ptr<const game::Cost> Cost;
    std::vector<CustomizationItemStat> Stats;

protected:
    CustomizationItem() = default;
    void VisitFields(engine::FieldVisitor& v);
    // Reads the item's fields from its asset document; every member must be known.
    void Read(const engine::Json& json, const std::string& where);
    virtual void VisitOwnFields(engine::FieldVisitor&) {}
};

}  // namespace game
