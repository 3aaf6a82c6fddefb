/*
 * Owns the scene's mesh and the Detour crowd that walks on it. In a frame, Run first cuts changed
 * obstacles into the mesh, then lets agents join or brings their parameters up to date, steps the
 * crowd, and last copies positions back and judges arrival. A crowd exists only together with a
 * mesh, and an agent's _crowdIndex is valid just for the crowd it joined, so a change of the mesh
 * goes through RebuildCrowd, which takes the agents out and joins them again. A request survives
 * such a rebuild because its destination stays in the agent.
 */
#include "engine/nav/NavMeshSystem.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DebugDraw.h"
#include "engine/physics/PolygonPartition.h"
#include "engine/time/Time.h"

#include "DetourCrowd.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kInitialCrowdCapacity = 64;
constexpr float kAgentHeight = 2.0f;
constexpr float kArrivalTolerance = 0.05f;
// Near the end of its path an agent that gets no closer than this in kStuckSeconds has arrived.
constexpr float kProgressStep = 0.02f;
constexpr float kStuckSeconds = 0.5f;
// A carving obstacle that moved less than this keeps its cut (a wobble rebuilds no tiles).
constexpr float kCarveMoveThreshold = 0.1f;
// A braking agent slower than this stands.
constexpr float kStandingSpeed = 0.05f;
// How far, in its radii, an agent's avoidance looks for others.
constexpr float kCollisionQueryRadii = 12.0f;
// Away from the end, an agent whose path gets no shorter in kBlockedSeconds asks the standing agents its
// avoidance sees ahead of it to step aside: the avoidance finds no way past a row of them along a wall.
constexpr float kBlockedSeconds = 1.0f;
constexpr float kMakeWayMargin = 0.1f;

Vector2 FromDetour(const float* p) { return {p[0], p[2]}; }

}  // namespace

NavMeshSystem::NavMeshSystem() = default;

NavMeshSystem::~NavMeshSystem() {
    // Agents and obstacles may outlive the system: with _system null their OnDisable makes no call
    // into it.
    for (NavMeshAgent* agent : _agents) {
        agent->_system = nullptr;
        agent->_crowdIndex = -1;
    }
    for (NavMeshObstacle* obstacle : _obstacles) obstacle->_system = nullptr;
    dtFreeCrowd(_crowd);
}

uint32_t NavMeshSystem::Phases() const {
    return static_cast<uint32_t>(FramePhase::LateUpdate) | static_cast<uint32_t>(FramePhase::Render);
}

std::optional<Vector2> NavMeshSystem::NearestPoint(Vector2 point) const {
    if (!_mesh) return std::nullopt;
    auto nearest = _mesh->Nearest(point);
    if (!nearest) return std::nullopt;
    return nearest->Position;
}

// ---- the mesh ------------------------------------------------------------------------------------------------

void NavMeshSystem::Bake(NavMeshSurface& surface) {
    if (_surface && _surface != &surface) {
        Log::Error(&surface, "{0} - The scene's navigation mesh comes from {1}; this surface is ignored",
                   surface.Name(), _surface->Name());
        return;
    }
    std::vector<NavPolygon> floor;
    std::vector<Vector2> outline = surface.WorldOutline();
    for (const ConvexShape2D& piece : PolygonPartition::ConvexPieces(outline))
        floor.push_back(NavPolygon::FromShape(piece));

    std::vector<NavPolygon> blocked;
    for (const NavigationStatic* marker : Engine::Current().FindObjectsOfType<NavigationStatic>())
        for (const Collider2D* collider : marker->GetComponentsInChildren<Collider2D>())
            if (collider->Enabled() && !collider->isTrigger)
                for (const ConvexShape2D& shape : collider->WorldShapes())
                    blocked.push_back(NavPolygon::FromShape(shape));
    // Every obstacle is taken afresh: the shape of a carving one is kept apart in _carved, so that
    // its cut can be moved later, and the others join the blocked areas for the mesh's life.
    for (NavMeshObstacle* obstacle : _obstacles) {
        obstacle->_carved.reset();
        if (obstacle->carve) {
            obstacle->_carved = NavPolygon::FromShape(obstacle->WorldShape());
        } else {
            blocked.push_back(NavPolygon::FromShape(obstacle->WorldShape()));
        }
    }
    // Cuts waiting to be refilled belonged to the old mesh; the new one never had them.
    _uncarved.clear();
    _surface = &surface;
    _mesh = std::make_unique<NavMesh>(surface.cellSize, surface.agentRadius, std::move(floor), std::move(blocked),
                                      Carved());
    // Also takes in agents enabled before the mesh existed and starts their waiting requests; a
    // capacity that has grown is kept.
    RebuildCrowd(std::max(_crowdCapacity, kInitialCrowdCapacity));
}

void NavMeshSystem::Drop(NavMeshSurface& surface) {
    if (_surface != &surface) return;
    // Agents leave before the crowd is freed, since an index into it would have no meaning in the
    // next one.
    for (NavMeshAgent* agent : _agents) {
        LeaveCrowd(*agent);
        // The request waits for the next mesh.
        if (agent->_status == NavMeshAgent::Status::Walking) agent->_status = NavMeshAgent::Status::Pending;
    }
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _mesh.reset();
    _surface = nullptr;
}

std::vector<const NavPolygon*> NavMeshSystem::Carved() const {
    std::vector<const NavPolygon*> carved;
    for (const NavMeshObstacle* obstacle : _obstacles)
        if (obstacle->_carved) carved.push_back(&*obstacle->_carved);
    return carved;
}

void NavMeshSystem::AddObstacle(NavMeshObstacle& obstacle) {
    obstacle._system = this;
    _obstacles.push_back(&obstacle);
}

void NavMeshSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
    // Only the bounds are kept: the obstacle may be gone by the time UpdateCarving fills the hole.
    if (obstacle._carved) _uncarved.emplace_back(obstacle._carved->Min, obstacle._carved->Max);
    obstacle._carved.reset();
    obstacle._system = nullptr;
    std::erase(_obstacles, &obstacle);
}

void NavMeshSystem::UpdateCarving() {
    std::vector<std::pair<Vector2, Vector2>> changed = std::move(_uncarved);
    _uncarved.clear();
    for (NavMeshObstacle* obstacle : _obstacles) {
        std::optional<NavPolygon> wanted;
        if (obstacle->carve) wanted = NavPolygon::FromShape(obstacle->WorldShape());
        const std::optional<NavPolygon>& carved = obstacle->_carved;
        // Compared with the cut in the mesh, not with the last frame, so a slow drift adds up: at
        // 0.03 a frame the cut stays for three frames and is renewed on the fourth, at 0.12.
        const bool unchanged =
            wanted == carved || (wanted && carved && wanted->NearlyEquals(*carved, kCarveMoveThreshold));
        if (unchanged) continue;
        // Both places count: the tiles under the old cut must be filled and those under the new
        // one cut.
        if (obstacle->_carved) changed.emplace_back(obstacle->_carved->Min, obstacle->_carved->Max);
        if (wanted) changed.emplace_back(wanted->Min, wanted->Max);
        obstacle->_carved = std::move(wanted);
    }
    // Without a mesh the list may be dropped, because Bake reads all obstacles anew.
    if (changed.empty() || !_mesh) return;
    _mesh->RebuildTiles(changed, Carved());
    // Paths and positions may name polygons that are gone: every agent joins the crowd afresh.
    RebuildCrowd(_crowdCapacity);
}

// ---- the crowd -----------------------------------------------------------------------------------------------

void NavMeshSystem::ParamsOf(const NavMeshAgent& agent, dtCrowdAgentParams& params) const {
    params = dtCrowdAgentParams{};
    params.radius = agent.radius;
    params.height = kAgentHeight;
    params.maxAcceleration = agent.acceleration;
    // A stopped agent keeps its path and brakes to a stand.
    params.maxSpeed = agent._isStopped ? 0.0f : agent.speed;
    params.collisionQueryRange = agent.radius * kCollisionQueryRadii;
    params.pathOptimizationRange = agent.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Left out for a stopped agent so that its neighbours do not steer it.
    if (!agent._isStopped) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
}

void NavMeshSystem::RebuildCrowd(int capacity) {
    struct Kept {
        NavMeshAgent* agent;
        float velocity[3];
    };
    std::vector<Kept> kept;
    float largestRadius = 0.5f;
    for (NavMeshAgent* agent : _agents) {
        Kept entry{agent, {0, 0, 0}};
        // Read before LeaveCrowd clears the index; put back after joining, so that agents in
        // motion do not start again from a stand.
        if (agent->_crowdIndex >= 0) {
            const float* v = _crowd->getAgent(agent->_crowdIndex)->vel;
            std::copy(v, v + 3, entry.velocity);
        }
        LeaveCrowd(*agent);
        kept.push_back(entry);
        largestRadius = std::max(largestRadius, agent->radius);
    }
    dtFreeCrowd(_crowd);
    _crowd = dtAllocCrowd();
    _crowd->init(capacity, largestRadius, _mesh->Detour());
    _crowdCapacity = capacity;
    _crowdCount = 0;
    for (const Kept& entry : kept) {
        // May itself double the crowd when agents without a place before now find one; that inner
        // rebuild joins the rest too, and the calls for them here return at once.
        JoinCrowd(*entry.agent);
        if (entry.agent->_crowdIndex >= 0)
            std::copy(entry.velocity, entry.velocity + 3, _crowd->getEditableAgent(entry.agent->_crowdIndex)->vel);
    }
}

void NavMeshSystem::JoinCrowd(NavMeshAgent& agent) {
    if (!_crowd || agent._crowdIndex >= 0) return;
    Transform* transform = agent.transform();
    auto nearest = _mesh->Nearest(transform->Position().XY());
    if (!nearest) {
        // Nothing to stand on: a request would wait for ever.
        if (agent._status == NavMeshAgent::Status::Pending || agent._status == NavMeshAgent::Status::Walking) {
            Log::Warning(&agent, "{0} - The navigation mesh has no walkable area", agent.Name());
            Arrive(agent);
        }
        return;
    }
    if (_crowdCount >= _crowdCapacity) {
        RebuildCrowd(_crowdCapacity * 2);  // joins this agent too
        return;
    }
    dtCrowdAgentParams params;
    ParamsOf(agent, params);
    const float at[3] = {nearest->Position.x, 0.0f, nearest->Position.y};
    int index = _crowd->addAgent(at, &params);
    if (index < 0) {
        Log::Error(&agent, "{0} - Could not join the navigation crowd", agent.Name());
        return;
    }
    agent._crowdIndex = index;
    ++_crowdCount;
    transform->SetPosition({nearest->Position.x, nearest->Position.y, transform->Position().z});
    // Read back from the transform, since SyncAgent compares exactly and setting a position may
    // round it.
    agent._placedAt = transform->Position().XY();
    if (agent._status == NavMeshAgent::Status::Pending || agent._status == NavMeshAgent::Status::Walking)
        RequestPath(agent);
}

void NavMeshSystem::LeaveCrowd(NavMeshAgent& agent) {
    if (agent._crowdIndex < 0) return;
    _crowd->removeAgent(agent._crowdIndex);
    agent._crowdIndex = -1;
    --_crowdCount;
}

void NavMeshSystem::AddAgent(NavMeshAgent& agent) {
    agent._system = this;
    // Listed before joining: JoinCrowd may have to grow the crowd, and the rebuild joins only the
    // agents in this list.
    _agents.push_back(&agent);
    JoinCrowd(agent);
}

void NavMeshSystem::RemoveAgent(NavMeshAgent& agent) {
    LeaveCrowd(agent);
    agent._status = NavMeshAgent::Status::Idle;
    agent._remaining = 0.0f;
    agent._system = nullptr;
    std::erase(_agents, &agent);
}

// ---- requests ------------------------------------------------------------------------------------------------

bool NavMeshSystem::SetDestination(NavMeshAgent& agent, Vector3 destination) {
    // Asked again for where it is going (the pet asks every frame): it keeps its path and its braking.
    const bool underWay =
        agent._status == NavMeshAgent::Status::Pending || agent._status == NavMeshAgent::Status::Walking;
    if (underWay && destination == agent._destination) return true;
    agent._destination = destination;
    // Set before JoinCrowd, which requests a path only for a pending or walking agent. Without a
    // mesh nothing more happens here, and the next Bake picks the request up.
    agent._status = NavMeshAgent::Status::Pending;
    if (agent._crowdIndex >= 0) {
        RequestPath(agent);
    } else if (_mesh) {
        JoinCrowd(agent);  // it could not be placed before; it arrives at once if it still cannot
    }
    return true;
}

void NavMeshSystem::RequestPath(NavMeshAgent& agent) {
    auto nearest = _mesh->Nearest(agent._destination.XY());
    agent._status = NavMeshAgent::Status::Pending;
    agent._braking = false;
    // Infinity makes the first distance measured count as progress, so the timers start from
    // there.
    agent._closest = std::numeric_limits<float>::infinity();
    agent._stuckSeconds = 0.0f;
    agent._progress = std::numeric_limits<float>::infinity();
    agent._blockedSeconds = 0.0f;
    if (!nearest) {
        Arrive(agent);
        return;
    }
    const float at[3] = {nearest->Position.x, 0.0f, nearest->Position.y};
    // The path itself is found during later crowd updates; until FollowCrowd sees the outcome
    // there, the agent stays Pending.
    if (!_crowd->requestMoveTarget(agent._crowdIndex, nearest->Poly, at)) Arrive(agent);
}

bool NavMeshSystem::Warp(NavMeshAgent& agent, Vector3 position) {
    LeaveCrowd(agent);
    // Idle before joining, so that JoinCrowd places the agent without asking for the old path
    // again.
    agent._status = NavMeshAgent::Status::Idle;
    agent._remaining = 0.0f;
    agent.transform()->SetPosition(position);
    agent._placedAt = agent.transform()->Position().XY();
    JoinCrowd(agent);
    return agent._crowdIndex >= 0;
}

void NavMeshSystem::Arrive(NavMeshAgent& agent) {
    // JoinCrowd also ends requests of agents that have no place in the crowd.
    if (agent._crowdIndex >= 0) _crowd->resetMoveTarget(agent._crowdIndex);
    agent._status = NavMeshAgent::Status::Arrived;
    agent._braking = false;
    // An agent that gave up farther out still reports at most its stoppingDistance: 0.9 left with
    // a stoppingDistance of 0.5 becomes 0.5.
    agent._remaining = std::min(agent._remaining, agent.stoppingDistance);
}

// ---- the frame -----------------------------------------------------------------------------------------------

void NavMeshSystem::Run(FramePhase phase) {
    if (phase == FramePhase::Render) {
        if (DebugDrawSink* sink = DebugDraw::ActiveSink()) Draw(*sink);
        return;
    }
    // Carving comes first, so that the agents step on the mesh as it is in this frame.
    UpdateCarving();
    if (!_crowd) return;
    for (NavMeshAgent* agent : _agents) {
        if (agent->_crowdIndex < 0) {
            JoinCrowd(*agent);
        } else {
            SyncAgent(*agent);
        }
    }
    const float deltaTime = Time::DeltaTime();
    // A paused frame still carves, joins and syncs, but the crowd takes no step.
    if (deltaTime <= 0.0f) return;
    _crowd->update(deltaTime, nullptr);
    for (NavMeshAgent* agent : _agents)
        if (agent->_crowdIndex >= 0) FollowCrowd(*agent, deltaTime);
}

void NavMeshSystem::SyncAgent(NavMeshAgent& agent) {
    if (agent.transform()->Position().XY() != agent._placedAt) {
        // Moved by code: it goes on from where it was put.
        LeaveCrowd(agent);
        JoinCrowd(agent);
        return;
    }
    dtCrowdAgentParams wanted;
    ParamsOf(agent, wanted);
    const dtCrowdAgentParams& now = _crowd->getAgent(agent._crowdIndex)->params;
    // The query ranges follow from the radius, so these four cover each value that can change.
    if (wanted.radius != now.radius || wanted.maxSpeed != now.maxSpeed ||
        wanted.maxAcceleration != now.maxAcceleration || wanted.updateFlags != now.updateFlags)
        _crowd->updateAgentParameters(agent._crowdIndex, &wanted);
}

void NavMeshSystem::FollowCrowd(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    if (crowdAgent->state == DT_CROWDAGENT_STATE_INVALID) {
        // Off the mesh (a carve took its ground): back onto its nearest point.
        LeaveCrowd(agent);
        JoinCrowd(agent);
        return;
    }
    Vector2 position = FromDetour(crowdAgent->npos);
    Transform* transform = agent.transform();
    transform->SetPosition({position.x, position.y, transform->Position().z});
    agent._placedAt = transform->Position().XY();

    using Status = NavMeshAgent::Status;
    const unsigned char target = crowdAgent->targetState;
    if (agent._status == Status::Pending) {
        if (target == DT_CROWDAGENT_TARGET_REQUESTING || target == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            target == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
            return;
        // A failed or missing target also ends the waiting: it falls through to the check for a
        // missing path below.
        agent._status = Status::Walking;
    }
    if (agent._status != Status::Walking) return;
    const float* v = crowdAgent->vel;
    const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    const float within = std::max(agent.stoppingDistance, kArrivalTolerance);
    // Must come before the test for a lost target: braking has let the target go, so the crowd
    // reports DT_CROWDAGENT_TARGET_NONE, which would be taken for a missing path.
    if (agent._braking) {
        agent._remaining = Vector2::Distance(position, agent._pathEnd);
        agent._stuckSeconds += deltaTime;
        if (agent._remaining <= within || speed <= kStandingSpeed || agent._stuckSeconds >= agent._brakingSeconds)
            Arrive(agent);
        return;
    }
    if (target == DT_CROWDAGENT_TARGET_FAILED || target == DT_CROWDAGENT_TARGET_NONE) {
        Log::Warning(&agent, "{0} - No path to {1}: it stops here", agent.Name(), agent._destination);
        Arrive(agent);
        return;
    }

    // Along the corners the crowd steers by, then straight on to the path's end.
    float remaining = 0.0f;
    Vector2 from = position;
    for (int i = 0; i < crowdAgent->ncorners; ++i) {
        Vector2 corner = FromDetour(&crowdAgent->cornerVerts[i * 3]);
        remaining += Vector2::Distance(from, corner);
        from = corner;
    }
    const bool endInCorners =
        crowdAgent->ncorners > 0 && (crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END);
    // The corners are only the next few of the path; from the last one the rest is measured
    // straight, so it may come out short. From (0, 0) over (3, 0) and (3, 4) to an end at (3, 10):
    // 3 + 4 + 6 = 13.
    if (!endInCorners) remaining += Vector2::Distance(from, FromDetour(crowdAgent->corridor.getTarget()));
    agent._remaining = remaining;

    if (remaining <= within) {
        Arrive(agent);
        return;
    }
    if (agent._isStopped) return;
    // With the end straight ahead it starts braking where it will come to a stand at the stopping distance.
    if (endInCorners && crowdAgent->ncorners == 1 && agent.acceleration > 0.0f &&
        remaining <= within + speed * speed / (2.0f * agent.acceleration)) {
        // At speed 3.5 and acceleration 8 a stop takes 12.25 / 16 = 0.77 units, so braking begins
        // about 0.82 before the end when stoppingDistance is 0. The formula holds for a straight
        // run only, hence the single corner.
        _crowd->resetMoveTarget(agent._crowdIndex);
        agent._braking = true;
        // Kept in the agent, because a crowd agent without a target no longer holds on to the
        // corridor that leads there.
        agent._pathEnd = FromDetour(crowdAgent->corridor.getTarget());
        agent._stuckSeconds = 0.0f;
        // The time a full stop needs plus a margin: 3.5 / 8 + 0.5 = 0.94 seconds, after which it
        // counts as arrived even if others still push it about.
        agent._brakingSeconds = speed / agent.acceleration + kStuckSeconds;
        return;
    }
    // The border between on the way and near the end: 1.05 units for radius 0.5 and
    // stoppingDistance 0, about the distance between two touching agents' centres. Beyond it a
    // halt asks others to make way, within it a halt means arrival.
    if (remaining > agent.stoppingDistance + 2.0f * agent.radius + kArrivalTolerance) {
        agent._closest = remaining;
        agent._stuckSeconds = 0.0f;
        // Measured from the best mark, not from the last frame, so slow gains add up: 0.005 a
        // frame passes the step on the fifth.
        if (remaining < agent._progress - kProgressStep) {
            agent._progress = remaining;
            agent._blockedSeconds = 0.0f;
        } else if ((agent._blockedSeconds += deltaTime) >= kBlockedSeconds) {
            MakeWay(agent, *crowdAgent);
            // A new mark gives those asked another second to move before they are asked again.
            agent._progress = remaining;
            agent._blockedSeconds = 0.0f;
        }
    } else if (remaining < agent._closest - kProgressStep) {
        agent._closest = remaining;
        agent._stuckSeconds = 0.0f;
    } else if ((agent._stuckSeconds += deltaTime) >= kStuckSeconds) {
        Arrive(agent);  // someone stands on the spot: this is as close as it gets
    }
}

void NavMeshSystem::MakeWay(const NavMeshAgent& walker, const dtCrowdAgent& crowdWalker) {
    if (crowdWalker.ncorners == 0) return;
    const Vector2 at = FromDetour(crowdWalker.npos);
    const Vector2 toCorner = FromDetour(crowdWalker.cornerVerts) - at;
    if (toCorner.SqrMagnitude() < kArrivalTolerance * kArrivalTolerance) return;
    const Vector2 ahead = toCorner.Normalized();
    const Vector2 side{-ahead.y, ahead.x};
    const float reach = walker.radius * kCollisionQueryRadii;
    for (const NavMeshAgent* other : _agents) {
        // Only those that stand with nowhere to go: a walker or a stopped agent keeps its own business.
        if (other == &walker || other->_crowdIndex < 0 || other->_isStopped || other->HasPath() ||
            other->PathPending())
            continue;
        const Vector2 offset = FromDetour(_crowd->getAgent(other->_crowdIndex)->npos) - at;
        const float along = Vector2::Dot(offset, ahead);
        const float across = Vector2::Dot(offset, side);
        // Two agents of radius 0.5 need 1.1 between their centres; one that stands at least that
        // far off the line, behind the walker, or beyond reach (6 for that radius) is left alone.
        const float clearance = walker.radius + other->radius + kMakeWayMargin;
        if (along <= 0.0f || along > reach || std::fabs(across) >= clearance) continue;
        // Off the walker's line on its own side; across it when a wall leaves no room there.
        std::optional<NavPoint> aside;
        for (const float direction : {across >= 0.0f ? 1.0f : -1.0f, across >= 0.0f ? -1.0f : 1.0f}) {
            // For one standing 2 ahead and 0.3 to the left the first try is 1.1 to the left. If a
            // wall pulls the nearest point back to 0.7, short of the 1.05 asked for, the right
            // side is tried, and its point is used even if it falls short too.
            aside = _mesh->Nearest(at + ahead * along + side * (direction * clearance));
            if (aside && direction * Vector2::Dot(aside->Position - at, side) >= clearance - kArrivalTolerance) break;
        }
        if (!aside) continue;
        const float to[3] = {aside->Position.x, 0.0f, aside->Position.y};
        // The status is left alone, so FollowCrowd moves the transform along but reports neither a
        // path nor an arrival for this step.
        _crowd->requestMoveTarget(other->_crowdIndex, aside->Poly, to);
    }
}

// ---- debug drawing -------------------------------------------------------------------------------------------

void NavMeshSystem::Draw(DebugDrawSink& sink) const {
    if (!_mesh) return;
    _mesh->Draw(sink);
    for (const NavPolygon* area : Carved()) sink.Polygon(area->Points, DebugDraw::kCarved);
    for (const NavMeshAgent* agent : _agents) {
        if (agent->_crowdIndex < 0 || agent->_status != NavMeshAgent::Status::Walking) continue;
        const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent->_crowdIndex);
        Vector2 from = FromDetour(crowdAgent->npos);
        // Only the corners the crowd steers by next are drawn, not the whole path.
        for (int i = 0; i < crowdAgent->ncorners; ++i) {
            Vector2 corner = FromDetour(&crowdAgent->cornerVerts[i * 3]);
            sink.Line(from, corner, DebugDraw::kPath);
            from = corner;
        }
    }
}

}  // namespace engine
