#pragma once
// The UI's per-frame work. In the input phase it lays out every canvas and routes the pointer (press, release,
// click, drag) to the topmost raycast target under it; Draw paints every canvas through a renderer (the render
// system's overlay calls it). Canvases register themselves while enabled.
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/PointerRouter.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;

class UiSystem final : public EngineSystem {
public:
    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
    void Run(FramePhase phase) override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled canvases, bottom first: by sort order, then in the order they were enabled.
    std::vector<Canvas*> SortedCanvases() const;

    // Applies layout groups and fitted sizes on every canvas.
    void RefreshLayout();
    // The topmost graphic's object that the pointer can hit at this canvas point, or null. Lays out first.
    GameObject* Raycast(Vector2 canvasPoint);
    // Something above the UI took the pointer: a press the UI holds ends without a click.
    void CancelPointer() { _router.Cancel(*this); }
    void Draw(Renderer2D& renderer);

private:
    std::vector<Handle<Canvas>> _canvases;
    PointerRouter _router;
};

}  // namespace engine
