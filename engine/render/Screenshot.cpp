/*
 * Renders one frame into a temporary off-screen target and saves it, without replacing the target
 * the render system is set to.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

void WriteScreenshot(Engine& engine, const std::filesystem::path& file) {
    OffscreenTarget target(Screen::Width(), Screen::Height());
    engine.System<RenderSystem>().RenderFrame(target);
    target.SavePng(file);
}

}  // namespace engine
