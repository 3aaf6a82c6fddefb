#pragma once
// A scene object that stands for one object of the current market: its identity is the key of its view model,
// save record and configuration there.
#include "game/Configuration/MarketIdentity.h"

#include "engine/core/Component.h"

namespace game {

class MarketIdentityObject : public engine::Component {
public:
    MarketIdentity Identity = MarketIdentity::CASHREGISTER;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
