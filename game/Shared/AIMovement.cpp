#include "game/Shared/AIMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/base/Log.h"

#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(AIMovement);

void AIMovement::Awake() {
    // Our agents never turn their transform, so there are no rotation updates to switch off.
    _agent = GetComponent<engine::NavMeshAgent>();
    _agent->SetEnabled(false);
}

void AIMovement::SetDestination(engine::Vector3 destination, std::function<void()> onReachedDestinationCallback) {
    _reachedDestination = false;
    _agent->SetEnabled(true);
    _agent->SetDestination(destination);
    engine::Log::Info("{0} - Setting destination to ({1:.2f}, {2:.2f}, {3:.2f})", Name(), destination.x,
                      destination.y, destination.z);
    _onDestinationReached = std::move(onReachedDestinationCallback);
}

void AIMovement::SetSpeed(float speed) { _agent->speed = speed; }

bool AIMovement::IsMovingRight() const { return _agent->Velocity().x >= 0.0f; }

void AIMovement::Update() {
    if (!_agent || !_agent->Enabled()) return;
    if (_agent->PathPending()) return;
    if (_agent->RemainingDistance() > _agent->stoppingDistance) return;
    if (_agent->HasPath() && _agent->Velocity().SqrMagnitude() != 0.0f) return;
    if (_reachedDestination) return;
    _reachedDestination = true;
    // A copy: the callback may send the character on, which replaces the stored one while it runs.
    if (auto callback = _onDestinationReached) callback();
}

}  // namespace game
