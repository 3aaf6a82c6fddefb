/*
 * Holds callbacks until both their frame and their time have come, then runs them from RunDue.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <iterator>

namespace engine {

void MainThreadQueue::Post(std::function<void()> callback, CallbackDelay delay) {
    // Posted on frame 100 at 2.0 s with a delay of 0.5 s, it waits for both frame 101 and 2.5 s.
    Pending pending{std::move(callback), Time::FrameCount() + std::max<int32_t>(delay.frames, 1),
                    Time::UnscaledTimeSinceStart() + std::max(0.0, static_cast<double>(delay.seconds))};
    _pending.push_back(std::move(pending));
}

void MainThreadQueue::RunDue() {
    const int64_t frame = Time::FrameCount();
    // Frame times are float sums: allow a little slack so "0.5 s" is due after 30 frames of 1/60 s.
    const double now = Time::UnscaledTimeSinceStart() + 1e-6;
    auto isWaiting = [&](const Pending& p) { return p.dueFrame > frame || p.dueTime > now; };
    auto firstDue = std::stable_partition(_pending.begin(), _pending.end(), isWaiting);
    // Moved out of _pending before the first one runs, since a callback may Post and make that
    // vector reallocate.
    std::vector<Pending> due(std::make_move_iterator(firstDue), std::make_move_iterator(_pending.end()));
    _pending.erase(firstDue, _pending.end());
    for (auto& p : due) Engine::Guard(nullptr, p.callback);
}

}  // namespace engine
