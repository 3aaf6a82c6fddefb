/*
 * Turns the isFirst answer into the fate of the manager's whole object: destroyed, or detached
 * from its parent and then kept.
 */
#include "game/Monetization/KeepForTheRun.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

bool KeepForTheRun(engine::Component& manager, bool isFirst) {
    engine::GameObject* object = manager.gameObject();
    if (!isFirst) {
        engine::Object::Destroy(object);
        return false;
    }
    object->transform()->SetParent(nullptr);
    engine::Engine::Current().DontDestroyOnLoad(object);
    return true;
}

}  // namespace game
