#pragma once
// The frame of a shop tile, one sprite per rarity.
#include "game/Configuration/Rarity.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

namespace game {

class RarityFrameView final : public engine::Component {
public:
    engine::Handle<engine::Image> frame;
    std::shared_ptr<const engine::Sprite> common;
    std::shared_ptr<const engine::Sprite> rare;
    std::shared_ptr<const engine::Sprite> epic;
    std::shared_ptr<const engine::Sprite> legendary;

    void VisitFields(engine::FieldVisitor& v) override;

    void Initialize(game::Rarity rarity);
    // Throws NotImplementedError "Rarity not implemented, {0}" for a value without a frame.
    void RefreshFrame();

protected:
    void Start() override;

private:
    game::Rarity _rarity = game::Rarity::Common;
};

}  // namespace game
