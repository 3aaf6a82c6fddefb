/*
 * Builds small 2D navigation scenes in code and steps an engine through them until agents reach
 * their goals. The helper functions create the game objects and hand back what a test goes on to
 * adjust, while the fixture owns the engine and advances it in equal slices. A test places its
 * floor and walls, runs a frame so that the mesh exists, then sets destinations and waits in the
 * arrival loop.
 */
#pragma once
// A floor, walls, obstacles and agents for navigation tests; time runs through Engine::Frame at 60 frames a second.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nav_test {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kAgentRadius = 0.3f;

// A walkable rectangle centred on the origin; its mesh is baked at the next frame (the scene's start).
inline NavMeshSurface* MakeFloor(Vector2 size) {
    auto* surface = GameObject::Create("Floor")->AddComponent<NavMeshSurface>();
    surface->size = size;
    // MakeAgent uses the same radius, so the mesh is baked for the agents that walk on it.
    surface->agentRadius = kAgentRadius;
    return surface;
}
inline GameObject* MakeWall(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* wall = GameObject::Create(name);
    wall->transform()->SetPosition(at);
    wall->AddComponent<NavigationStatic>();
    wall->AddComponent<BoxCollider2D>()->size = size;
    return wall;
}
inline NavMeshObstacle* MakeObstacle(const std::string& name, Vector2 at, Vector2 size, bool carve) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* obstacle = go->AddComponent<NavMeshObstacle>();
    obstacle->size = size;
    obstacle->carve = carve;
    return obstacle;
}
inline NavMeshAgent* MakeAgent(const std::string& name, Vector2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->radius = kAgentRadius;
    return agent;
}

class NavTest : public ::testing::Test {
protected:
    Engine engine;

    NavMeshSystem& Nav() { return engine.System<NavMeshSystem>(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // The game's arrival test, run every frame; gives the seconds it took, none within the limit.
    static bool Arrived(const NavMeshAgent& agent) {
        // While a path is still held, being near is not enough: the velocity must be exactly zero,
        // so an agent braking inside its stopping distance has not arrived yet.
        return !agent.PathPending() && agent.RemainingDistance() <= agent.stoppingDistance &&
               (!agent.HasPath() || agent.Velocity().SqrMagnitude() == 0.0f);
    }
    std::optional<float> RunUntilArrived(const std::vector<NavMeshAgent*>& agents, float maxSeconds,
                                         const std::function<void()>& eachFrame = {}) {
        for (float t = 0.0f; t < maxSeconds; t += kFrame) {
            engine.Frame(kFrame);
            // Runs after the frame but before the arrival check, so the callback also sees the
            // frame in which the agents arrive.
            if (eachFrame) eachFrame();
            bool all = true;
            for (const NavMeshAgent* agent : agents) all = all && Arrived(*agent);
            // t is the time before this frame, so the frame is added: arrival in the first one
            // gives 1/60 s, not 0.
            if (all) return t + kFrame;
        }
        return std::nullopt;
    }
    static Vector2 At(const NavMeshAgent* agent) { return agent->transform()->Position().XY(); }
};

}  // namespace nav_test
