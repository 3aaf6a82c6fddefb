/*
 * Looks the object up, checks that it can be placed, then lays out the canvases and converts the
 * centre from canvas to window coordinates. Any failed check gives nullopt, before the layout work
 * is spent.
 */
#include "engine/ui/UiTargetResolver.h"

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<Vector2> UiTargetResolver::WindowCenter(const std::string& nameOrPath) {
    Engine& engine = Engine::Current();
    GameObject* go = engine.Find(nameOrPath);
    if (!go) return std::nullopt;
    auto* rect = go->GetComponent<RectTransform>();
    auto* canvas = go->GetComponentInParent<Canvas>();
    if (!rect || !canvas || !canvas->IsActiveAndEnabled()) return std::nullopt;
    // Layout groups place their children when the canvas is laid out.
    engine.System<UiSystem>().RefreshLayout();
    return Screen::CanvasToWindow(rect->CanvasRect().Center());
}

}  // namespace engine
