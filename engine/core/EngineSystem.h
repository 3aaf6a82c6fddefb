#pragma once
// A module that runs at fixed points of the frame (physics, tasks, tweens, render, input).
#include <cstdint>

namespace engine {

enum class FramePhase : uint32_t {
    Input = 1u << 0,
    PhysicsStep = 1u << 1,  // inside each fixed step, after FixedUpdate: step, then buffered callbacks
    Tasks = 1u << 2,        // routines, tasks and delayed calls that are due
    Tweens = 1u << 3,
    LateUpdate = 1u << 4,   // after the components' LateUpdate
    Render = 1u << 5,
};

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual uint32_t Phases() const = 0;
    virtual void Run(FramePhase phase) = 0;
    // Called after every object of an unloaded scene got its destroy steps.
    virtual void OnSceneUnloaded() {}
    // Called when objects marked destroyed have had their destroy steps and are about to be freed (end of frame,
    // scene unload, shutdown): the last moment to drop what refers to them while their memory is still there.
    virtual void OnDestroyingObjects() {}
    // Called at shutdown right after the last OnDestroyingObjects, while the objects' memory and every system
    // are still there: the moment to let go of the game's code a system holds (coroutine frames, callbacks),
    // whose destructors may still call on other systems.
    virtual void OnShutdown() {}
};

}  // namespace engine
