#pragma once
// The node that buys the next market. It shows only in a market of rank 1 that has a next market; paying it
// off unlocks that market and starts the markets tutorial step.
#include "game/Shared/UnlockableObject.h"

#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class SpriteRenderer;
}

namespace game {

class MarketStateViewModel;

class NextMarketUnlock final : public UnlockableObject {
public:
    engine::Handle<engine::SpriteRenderer> icon;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void BuildVisuals() override;
    void OnUnlocked() override;

private:
    // Keeps the next market's view model and shows its icon; false where the node does not show.
    bool FindNextMarket();

    std::shared_ptr<MarketStateViewModel> _nextMarketViewModel;
};

}  // namespace game
