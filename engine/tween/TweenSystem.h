#pragma once
// Advances every tween once per frame in the tween phase, then resumes the tasks that awaited the tweens that
// ended. A tween made during a frame gets its first update in the next frame, so nothing it does happens
// inside the call that made it. One per engine; game code uses Tweens and Tween.
#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenState.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    // Ends every tween without callbacks.
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem& Current();

    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Tweens); }
    void Run(FramePhase phase) override;
    // Tweens bound to destroyed objects end silently before the objects' memory goes.
    void OnDestroyingObjects() override;

    void Add(std::shared_ptr<detail::TweenState> tween);
    void KillTweensOf(const void* target, bool complete);
    size_t ActiveCount() const;

    // The shakes' random directions; seeded differently each run unless a test seeds it.
    std::mt19937& Random() { return _random; }
    void Seed(uint32_t seed) { _random.seed(seed); }

private:
    void DropEnded();

    std::vector<std::shared_ptr<detail::TweenState>> _tweens;
    std::mt19937 _random;
    bool _running = false;
};

}  // namespace engine
