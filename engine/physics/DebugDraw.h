#pragma once
// The switch of the simulation's debug overlay (colliders, the navigation mesh, agents' paths). Physics and
// navigation draw into the sink in the render phase while the overlay is on; it is off by default and only
// debug builds ever draw.
#include "engine/physics/DebugDrawSink.h"

namespace engine {

class DebugDraw {
public:
    static constexpr bool Available() {
#ifdef NIBBOLT_DEBUG_BUILD
        return true;
#else
        return false;
#endif
    }
    // The sink is not owned; pass null before it goes away.
    static void SetSink(DebugDrawSink* sink) { _sink = sink; }
    static void SetEnabled(bool enabled) { _enabled = enabled; }
    static bool Enabled() { return _enabled; }
    // The sink to draw into this frame, or null when the overlay is off.
    static DebugDrawSink* ActiveSink() { return Available() && _enabled ? _sink : nullptr; }

    static constexpr Color kSolid{0.2f, 0.9f, 0.3f, 1.0f};
    static constexpr Color kTrigger{1.0f, 0.85f, 0.1f, 1.0f};
    static constexpr Color kNavMesh{0.2f, 0.5f, 1.0f, 0.6f};
    static constexpr Color kCarved{1.0f, 0.3f, 0.2f, 1.0f};
    static constexpr Color kPath{1.0f, 1.0f, 1.0f, 1.0f};

private:
    static inline DebugDrawSink* _sink = nullptr;
    static inline bool _enabled = false;
};

}  // namespace engine
