#include "engine/platform/StandardSystems.h"

#include "engine/base/RunOptions.h"
#include "engine/base/UrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ads/AdService.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTargetResolver.h"

namespace engine {

namespace {

// Runs after the input latch and before the UI routes the pointer. An open ad covers the whole screen: the press
// the UI held when it opened ends there (a joystick let go under the ad must not steer on after it), and the ad
// takes every edge until it closes. The banner takes only the presses that go down on it.
class AdPointerGate final : public EngineSystem {
public:
    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
    void Run(FramePhase) override {
        AdService& ads = Engine::Current().System<AdService>();
        if (ads.Overlay().AdOpen()) Engine::Current().System<UiSystem>().CancelPointer();
        ads.HandlePointer();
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
