#pragma once
// A character that walks the navigation mesh with the scene's crowd (Detour): it follows paths, keeps clear of
// other agents and moves its own transform every frame (after the components' LateUpdate). It never turns
// the transform. It joins the crowd when enabled (placed at the mesh's nearest point) and leaves it when
// disabled or destroyed, forgetting its path. Fields may change during play and apply the next frame.
// A transform moved by anything else (code, a dynamic body) is a jump: the agent goes on from where it was put.
// Give an agent that has a Rigidbody2D a kinematic one.
//
// Arriving: a destination is first moved to the nearest point of the mesh (a point inside an obstacle or off
// the mesh becomes the closest walkable one), and when the mesh does not connect it, the path ends at the
// reachable point nearest to it. With that end straight ahead the agent brakes where it will come to a stand at
// stoppingDistance (at least 0.05 units) from it. It has arrived once it is that close or has come to a stand;
// or when, within its own diameter beyond stoppingDistance, it has got no closer for half a second (another agent
// stands on the spot). Then HasPath() is false and RemainingDistance() is at most stoppingDistance, so a caller
// that waits for arrival never waits for ever.
//
// Making way: an agent whose path has got no shorter for a second, away from its end, has the agents that stand
// just ahead of it (no path, not stopped) step aside off its line; they stay where they stepped, with their
// state (HasPath, RemainingDistance) unchanged.
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class NavMeshSystem;

class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;         // world units per second
    float acceleration = 8.0f;  // world units per second squared
    float radius = 0.5f;
    float stoppingDistance = 0.0f;

    // Starts walking there; false (with an error line) when the agent is not enabled and active. Before the
    // scene's mesh exists the request waits for it, with PathPending() true. Asking again for the destination it
    // is walking to changes nothing.
    bool SetDestination(Vector3 destination);
    // Along the path to its end; infinity while the path is pending, 0 without a destination.
    float RemainingDistance() const;
    bool PathPending() const { return _status == Status::Pending; }
    bool HasPath() const { return _status == Status::Walking; }
    // A stopped agent keeps its path but stands; it walks on when started again.
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped) { _isStopped = stopped; }
    Vector3 Velocity() const;
    // Places the agent at the mesh's nearest point to position and drops its path (a pooled character taken out
    // again). False when there is no mesh to place it on (the transform still moves).
    bool Warp(Vector3 position);
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    enum class Status { Idle, Pending, Walking, Arrived };

    NavMeshSystem* _system = nullptr;
    int _crowdIndex = -1;
    Status _status = Status::Idle;
    bool _isStopped = false;
    Vector3 _destination{};
    float _remaining = 0.0f;
    float _closest = 0.0f;       // the least remaining distance seen near the end
    float _stuckSeconds = 0.0f;  // time near the end without getting closer, or spent braking
    float _progress = 0.0f;        // the least remaining distance seen on the way
    float _blockedSeconds = 0.0f;  // time on the way without getting closer
    bool _braking = false;       // its target is let go; it arrives when it stands
    Vector2 _pathEnd{};
    float _brakingSeconds = 0.0f;  // the longest a stop may take
    Vector2 _placedAt{};         // where the crowd last put the transform, to notice moves by code
};

}  // namespace engine
