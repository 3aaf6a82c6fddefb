#pragma once
// Paces the game in a window: events first, then a frame of the measured time, then the picture shown (held to
// the target frame rate without vertical sync). Ads wait for the player's Skip or Close on their overlay; the
// window's focus reaches the game through Application::FocusChanged; debug builds add the debug panel (F1).
#include "engine/platform/FrameDriver.h"
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <memory>

namespace engine {

class DebugPanel;

class WindowDriver final : public FrameDriver {
public:
    // The window must outlive the driver.
    explicit WindowDriver(Window& window);
    ~WindowDriver() override;

    void Attach(Engine& engine) override;
    void Detach(Engine& engine) override;
    std::optional<float> NextFrame() override;
    void FrameDone() override;

private:
    Window& _window;
#if defined(NIBBOLT_DEBUG_BUILD)
    std::unique_ptr<DebugPanel> _debugPanel;
#endif
    Uint64 _frameStart = 0;
    Uint64 _lastFrame = 0;
};

}  // namespace engine
