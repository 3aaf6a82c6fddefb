#pragma once
// Marks what an ad ticket can pay for: hasTicketsObject is shown exactly while the player holds a ticket.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"

#include <cstdint>

namespace game {

class AdTicketVisualsSwitcher final : public engine::Component {
public:
    engine::Handle<engine::GameObject> hasTicketsObject;

    void OnTicketsValueChanged(const int32_t& oldValue, const int32_t& newValue);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowFor(int32_t tickets);

    engine::Subscription _ticketsChanged;
};

}  // namespace game
