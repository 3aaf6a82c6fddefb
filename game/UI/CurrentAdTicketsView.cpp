/*
 * Connects the ticket balance to the shared text view. Awake subscribes and Start draws the
 * current value, so a change between the two is also covered by Start's own read.
 */
#include "game/UI/CurrentAdTicketsView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CurrentAdTicketsView);

void CurrentAdTicketsView::Awake() {
    Follow(CurrencyType::Ticket, GameStateViewModel::GameStatePlayerViewModel().CurrentAdTickets(),
           [this](const int32_t& oldValue, const int32_t& newValue) { OnCurrentAdTicketsChanged(oldValue, newValue); });
}

void CurrentAdTicketsView::Start() { Show(GameStateViewModel::GameStatePlayerViewModel().CurrentAdTickets().Value()); }

void CurrentAdTicketsView::OnCurrentAdTicketsChanged(const int32_t&, const int32_t& newValue) { Show(newValue); }

}  // namespace game
