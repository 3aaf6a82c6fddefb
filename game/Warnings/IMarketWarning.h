#pragma once
// Something on the market floor that needs the player (a broken generator, a sleeping assistant). It shows a
// warning icon while it is in that state; pressing the icon sends the camera to it.
//
// A component that implements it answers transform() with its own:
//     engine::Transform* transform() const override { return Component::transform(); }
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {
class Transform;
}

namespace game {

class IMarketWarning {
public:
    // Where the camera goes when the icon is pressed.
    virtual engine::Transform* transform() const = 0;
    // The picture the icon shows.
    virtual std::shared_ptr<const engine::Sprite> Icon() const = 0;

protected:
    ~IMarketWarning() = default;
};

}  // namespace game
