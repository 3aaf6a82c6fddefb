#pragma once
// The seam between the frame loop and what paces it: the headless runner, or a window loop that pumps its
// events and presents its picture. Application::Run asks the driver for the length of each frame, runs it,
// then tells the driver the frame is done.
#include <optional>

namespace engine {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // The next frame's unscaled length in seconds, or none to end the run.
    virtual std::optional<float> NextFrame() = 0;
    virtual void FrameDone() {}
};

}  // namespace engine
