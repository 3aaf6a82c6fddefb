#pragma once
// Callbacks that a platform service answers with on a later frame of the main loop. Services post here instead of
// calling back inside the request, so a caller never sees its listener run before the request returns.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// How long an answer takes. At least one frame always passes, whatever is asked; seconds are unscaled time.
struct CallbackDelay {
    int32_t frames = 1;
    float seconds = 0.0f;

    static CallbackDelay Frames(int32_t count) { return {count, 0.0f}; }
    static CallbackDelay Seconds(float duration) { return {1, duration}; }
};

class MainThreadQueue {
public:
    // Runs the callback once the delay has passed, never inside this call.
    void Post(std::function<void()> callback, CallbackDelay delay = {});
    // Runs every callback that is due, in the order they were posted; a callback that throws is logged.
    // Callbacks posted meanwhile wait for a later frame.
    void RunDue();
    size_t PendingCount() const { return _pending.size(); }

private:
    struct Pending {
        std::function<void()> callback;
        int64_t dueFrame;
        double dueTime;
    };
    std::vector<Pending> _pending;
};

}  // namespace engine
