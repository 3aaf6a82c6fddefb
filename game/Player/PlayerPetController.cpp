/*
 * Follows the object tagged as the mascot. Each frame the pet resolves that object, hands its
 * position to the mover cached on waking, then faces the skin by the mover's direction. Without a
 * mover or an active mascot the frame is skipped.
 */
#include "game/Player/PlayerPetController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerPetController);

void PlayerPetController::VisitFields(engine::FieldVisitor& v) { v.Field("skin", skin); }

void PlayerPetController::Awake() { aiMovement = GetComponent<AIMovement>(); }

engine::Transform* PlayerPetController::Mascot() {
    if (!_mascot.Get())
        for (engine::GameObject* go : engine::Engine::Current().AllObjects(false))
            if (go->CompareTag(MascotTag)) {
                _mascot = go;
                break;
            }
    // An inactive mascot counts as none, but its handle is kept, so following resumes without a
    // new search.
    engine::GameObject* mascot = _mascot.Get();
    return mascot && mascot->ActiveInHierarchy() ? mascot->transform() : nullptr;
}

void PlayerPetController::Update() {
    AIMovement* movement = aiMovement.Get();
    engine::Transform* mascot = Mascot();
    if (!movement || !mascot) return;
    movement->SetDestination(mascot->Position());
    engine::Transform* turned = skin.Get();
    if (!turned) return;
    // Only the turn about y is replaced; x and z come from the pet's own transform, not the
    // skin's.
    const engine::Vector3 own = transform()->EulerAngles();
    turned->SetEulerAngles({own.x, movement->IsMovingRight() ? 180.0f : 0.0f, own.z});
}

}  // namespace game
