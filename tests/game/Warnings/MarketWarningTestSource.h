#pragma once
// A stand-in for a generator or an assistant that needs the player: a scene object with a picture.
#include "game/Warnings/IMarketWarning.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace game {

class MarketWarningTestSource final : public engine::Component, public IMarketWarning {
public:
    engine::Transform* transform() const override { return Component::transform(); }
    std::shared_ptr<const engine::Sprite> Icon() const override { return icon; }

    static MarketWarningTestSource* Create(const std::string& name, const std::string& sprite,
                                           engine::Vector3 position = {}) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* source = go->AddComponent<MarketWarningTestSource>();
        source->icon = engine::Sprite::Load(sprite);
        return source;
    }

    std::shared_ptr<const engine::Sprite> icon;
};

}  // namespace game
