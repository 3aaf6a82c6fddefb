/*
 * Ties the buying node in the scene to the view model of the following market. BuildVisuals looks
 * that market up and keeps its view model; OnUnlocked relies on it to unlock the market, hide the
 * node and pass the market's configuration to the tutorial.
 */
#include "game/Shared/NextMarketUnlock.h"

#include "game/Configuration/MarketConfigurationData.h"
#include "game/FTUE/FTUEManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateViewModel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NextMarketUnlock);

void NextMarketUnlock::VisitFields(engine::FieldVisitor& v) {
    UnlockableObject::VisitFields(v);
    v.Field("icon", icon);
}

void NextMarketUnlock::BuildVisuals() {
    // The next market is known before the base's step, which unlocks at once a node that owes nothing.
    const bool shown = FindNextMarket();
    UnlockableObject::BuildVisuals();
    if (!shown) gameObject()->SetActive(false);
}

// At rank 2 or above, or without a next market or its view model, it returns before anything is
// stored. _nextMarketViewModel is then not set, which is what OnUnlocked tests.
bool NextMarketUnlock::FindNextMarket() {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    const auto& next = market->Configuration().NextMarket;
    if (!next || market->CurrentRank()->Value() >= 2) return false;
    const auto* found = GameStateViewModel::MarketsViewModels().Find(next->MarketType);
    if (!found) return false;
    _nextMarketViewModel = *found;
    if (engine::SpriteRenderer* shown = icon.Get()) shown->sprite = engine::Sprite::Load(next->MarketIcon);
    return true;
}

void NextMarketUnlock::OnUnlocked() {
    if (!_nextMarketViewModel) {
        // Inactive node (promoted market, or none to buy): there is no market to unlock.
        engine::Log::Error(this, "No next market to unlock from {0}", Name());
        return;
    }
    _nextMarketViewModel->Unlock();
    // Hidden before the tutorial is looked up, so the node disappears even when the scene has no
    // FTUEManager.
    gameObject()->SetActive(false);
    if (FTUEManager* tutorial = FTUEManager::Instance()) {
        tutorial->StartMarketsFTUE(&_nextMarketViewModel->Configuration());
    } else {
        engine::Log::Error(this, "There is no FTUEManager in the scene to start the markets tutorial");
    }
}

}  // namespace game
