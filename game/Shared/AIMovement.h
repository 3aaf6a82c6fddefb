#pragma once
// Walks a character of the market floor over the navigation mesh through the agent on its object, and calls a
// callback once when the agent has arrived at the destination it was sent to. The agent stays off until the
// first destination.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/nav/NavMeshAgent.h"

#include <functional>

namespace game {

class AIMovement final : public engine::Component {
public:
    // Replaces the destination and the callback: a callback that has not run yet never runs.
    void SetDestination(engine::Vector3 destination, std::function<void()> onReachedDestinationCallback = nullptr);
    // World units per second.
    void SetSpeed(float speed);
    // A standing agent counts as moving right.
    bool IsMovingRight() const;
    bool ReachedDestination() const { return _reachedDestination; }
    void SetReachedDestination(bool reached) { _reachedDestination = reached; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::NavMeshAgent> _agent;
    bool _reachedDestination = false;
    std::function<void()> _onDestinationReached;
};

}  // namespace game
