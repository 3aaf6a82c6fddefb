#pragma once
// The mascot's pet: every frame it walks after the mascot through the path-finding mover and turns its sprite to
// face the way it goes. Its art faces left, so it turns the opposite way of the other characters: 180 degrees
// while moving right (or standing), 0 while moving left.
#include "game/Shared/AIMovement.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class PlayerPetController final : public engine::Component {
public:
    // The part that turns to face.
    engine::Handle<engine::Transform> skin;

    void VisitFields(engine::FieldVisitor& v) override;

    // The tag the mascot carries, by which the pet finds whom to follow.
    static constexpr const char* MascotTag = "Player";

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Transform* Mascot();

    engine::Handle<AIMovement> aiMovement;
    engine::Handle<engine::GameObject> _mascot;
};

}  // namespace game
