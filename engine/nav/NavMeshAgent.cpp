/*
 * Hands an agent's calls to the NavMeshSystem, which keeps the walking state in the agent's
 * private fields. _system is set while the agent is enabled and cleared when it leaves or the
 * system is destroyed, so the calls that need the system test it first.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/nav/NavMeshSystem.h"

#include "DetourCrowd.h"

#include <limits>

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent);

void NavMeshAgent::VisitFields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("acceleration", acceleration);
    v.Field("radius", radius);
    v.Field("stoppingDistance", stoppingDistance);
}

bool NavMeshAgent::SetDestination(Vector3 destination) {
    if (!_system) {
        Log::Error(this, "{0} - SetDestination needs an enabled agent on an active object", Name());
        return false;
    }
    return _system->SetDestination(*this, destination);
}

float NavMeshAgent::RemainingDistance() const {
    // _remaining still holds the last path's value here, so a caller waiting for a small distance
    // would take a new request for an arrival.
    if (_status == Status::Pending) return std::numeric_limits<float>::infinity();
    return _remaining;
}

Vector3 NavMeshAgent::Velocity() const {
    if (!_system || _crowdIndex < 0) return {};
    const float* v = _system->_crowd->getAgent(_crowdIndex)->vel;
    return {v[0], v[2], 0.0f};
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!_system) {
        transform()->SetPosition(position);
        return false;
    }
    return _system->Warp(*this, position);
}

void NavMeshAgent::OnEnable() { Engine::Current().System<NavMeshSystem>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (_system) _system->RemoveAgent(*this);
}

}  // namespace engine
