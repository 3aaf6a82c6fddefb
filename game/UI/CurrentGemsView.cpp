/*
 * Connects the gems balance to the shared text view, all in Start: it subscribes first, then draws
 * the current value, and the callback draws each later one.
 */
#include "game/UI/CurrentGemsView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CurrentGemsView);

void CurrentGemsView::Start() {
    auto& gems = GameStateViewModel::GameStatePlayerViewModel().CurrentGems();
    Follow(CurrencyType::Gem, gems, [this](const int32_t& oldValue, const int32_t& newValue) { OnCurrentGemsChanged(oldValue, newValue); });
    Show(gems.Value());
}

void CurrentGemsView::OnCurrentGemsChanged(const int32_t&, const int32_t& newValue) { Show(newValue); }

}  // namespace game
