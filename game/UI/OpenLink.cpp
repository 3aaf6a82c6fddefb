/*
 * Registers the link component and its Open method, which passes the stored address to the
 * engine's opener.
 */
#include "game/UI/OpenLink.h"

#include "engine/base/UrlOpener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/events/SceneEvent.h"

namespace game {

ENGINE_REGISTER_COMPONENT(OpenLink);
ENGINE_REGISTER_METHOD(OpenLink, Open);

void OpenLink::Open() { engine::UrlOpener::Open(url); }

}  // namespace game
