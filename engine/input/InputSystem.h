#pragma once
// The Input frame phase: applies the input replay's due events (when a run has one) and then latches the frame's
// input edges. Every engine that reads input runs it: engine.System<InputSystem>().
#include "engine/core/EngineSystem.h"
#include "engine/input/InputReplay.h"

#include <optional>

namespace engine {

class InputSystem final : public EngineSystem {
public:
    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
    void Run(FramePhase phase) override;

    void SetReplay(InputReplay replay) { _replay = std::move(replay); }
    const InputReplay* Replay() const { return _replay ? &*_replay : nullptr; }

private:
    std::optional<InputReplay> _replay;
};

}  // namespace engine
