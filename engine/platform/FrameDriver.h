#pragma once
// The seam between the frame loop and what paces it: the headless runner, or a window loop that pumps its
// events and presents its picture. Application::Run asks the driver for the length of each frame, runs it,
// then tells the driver the frame is done.
#include <optional>

namespace engine {

class Engine;

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Around the run: after the engine and its standard systems exist, before the launch scene loads; and
    // before the engine goes.
    virtual void Attach(Engine&) {}
    virtual void Detach(Engine&) {}
    // The next frame's unscaled length in seconds, or none to end the run.
    virtual std::optional<float> NextFrame() = 0;
    virtual void FrameDone() {}
};

}  // namespace engine
