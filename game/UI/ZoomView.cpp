#include "game/UI/ZoomView.h"

#include "game/Cameras/CameraManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/events/SceneEvent.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ZoomView);
ENGINE_REGISTER_METHOD(ZoomView, ZoomIn);
ENGINE_REGISTER_METHOD(ZoomView, ZoomOut);

// A scene without a camera manager has nothing to zoom.
void ZoomView::ZoomIn() {
    if (CameraManager* camera = CameraManager::Instance()) camera->ZoomIn();
}

void ZoomView::ZoomOut() {
    if (CameraManager* camera = CameraManager::Instance()) camera->ZoomOut();
}

}  // namespace game
