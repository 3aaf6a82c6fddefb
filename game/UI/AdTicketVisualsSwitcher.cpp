/*
 * Switches one object on or off by whether the player's ad ticket balance is above 0. The
 * subscription from Awake carries later changes, while OnEnable and Start read the current balance
 * themselves. These paths all end in ShowFor, which depends only on the count it is given.
 */
#include "game/UI/AdTicketVisualsSwitcher.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AdTicketVisualsSwitcher);

namespace {

int32_t Tickets() { return GameStateViewModel::GameStatePlayerViewModel().CurrentAdTickets().Value(); }

}  // namespace

void AdTicketVisualsSwitcher::VisitFields(engine::FieldVisitor& v) { v.Field("hasTicketsObject", hasTicketsObject); }

void AdTicketVisualsSwitcher::Awake() {
    // The callback captures this, so the subscription is kept in a field and reset in OnDestroy.
    _ticketsChanged = GameStateViewModel::GameStatePlayerViewModel().CurrentAdTickets().ValueChanged.Subscribe(
        [this](const int32_t& oldValue, const int32_t& newValue) { OnTicketsValueChanged(oldValue, newValue); });
}

void AdTicketVisualsSwitcher::OnEnable() { ShowFor(Tickets()); }

void AdTicketVisualsSwitcher::Start() { ShowFor(Tickets()); }

void AdTicketVisualsSwitcher::OnDestroy() { _ticketsChanged.Reset(); }

void AdTicketVisualsSwitcher::OnTicketsValueChanged(const int32_t&, const int32_t& newValue) { ShowFor(newValue); }

void AdTicketVisualsSwitcher::ShowFor(int32_t tickets) { hasTicketsObject->SetActive(tickets > 0); }

}  // namespace game
