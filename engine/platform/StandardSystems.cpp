#include "engine/platform/StandardSystems.h"

#include "engine/base/RunOptions.h"
#include "engine/base/UrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ads/AdService.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTargetResolver.h"

namespace engine {

namespace {

// Runs after the input latch and before the UI routes the pointer: an open ad covers the whole screen.
class AdPointerGate final : public EngineSystem {
public:
    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
    void Run(FramePhase) override {
        if (Engine::Current().System<AdService>().HandlePointer()) Input::ConsumePointerEdges();
    }
};

// The browser openers the game started, reaped as they end.
class OpenerReaper final : public EngineSystem {
public:
    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::LateUpdate); }
    void Run(FramePhase) override { UrlOpener::ReapFinished(); }
};

}  // namespace

void StandardSystems::Install(Engine& engine, const RunOptions& options) {
    auto& input = engine.System<InputSystem>();
    if (options.InputFile) input.SetReplay(InputReplay::Load(*options.InputFile));
    InputReplay::SetObjectResolver(UiTargetResolver::WindowCenter);
    engine.System<AdPointerGate>();
    engine.System<UiSystem>();
    engine.System<OpenerReaper>();

    auto& render = engine.System<RenderSystem>();
    render.AddOverlay(kUiOverlayOrder, [](Renderer2D& r) { Engine::Current().System<UiSystem>().Draw(r); });
    render.AddOverlay(kAdOverlayOrder, [](Renderer2D& r) { Engine::Current().System<AdService>().DrawOverlay(r); });
}

}  // namespace engine
