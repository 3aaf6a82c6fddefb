// A market-sized floor (30 x 50) with shelves, 60 agents walking to random destinations and 200 trigger colliders
// (the agents' own, 20 moving zones and 120 fixed ones): the cost of a frame's physics step and crowd update.
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace engine;

constexpr float kWidth = 30.0f;
constexpr float kHeight = 50.0f;

// One generator for the whole benchmark process, with a fixed seed. The sequence repeats from run
// to run but continues from one Market to the next, so a layout depends on which benchmarks ran
// before and how many points they drew.
std::mt19937& Random() {
    static std::mt19937 random(1234);
    return random;
}

Vector2 RandomPoint() {
    std::uniform_real_distribution<float> x(-kWidth * 0.5f, kWidth * 0.5f), y(-kHeight * 0.5f, kHeight * 0.5f);
    // Braces evaluate from left to right, so x is drawn before y and the sequence gives the same
    // points everywhere the distribution is the same. The floor is centred on the origin: x runs
    // from -15 to 15, y from -25 to 25.
    return {x(Random()), y(Random())};
}

// Walks to a new random point whenever it has arrived, and counts the zones it passes.
class Wanderer final : public Component, public ITriggerListener {
public:
    int zones = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++zones; }

protected:
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        // While a path is still pending the remaining distance says nothing about the new
        // destination, so that is ruled out first. Being near enough is not sufficient either: the
        // agent must also have no path left or stand still.
        bool arrived = !agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance &&
                       (!agent->HasPath() || agent->Velocity().SqrMagnitude() == 0.0f);
        if (arrived) agent->SetDestination(RandomPoint());
    }
};

// A trigger zone sliding back and forth.
class Slider final : public Component {
protected:
    void FixedUpdate() override {
        _seconds += Time::DeltaTime();
        // Two seconds at 1.5 to the right and two to the left: the zone travels about 3 units and
        // returns, then the timer starts over.
        GetComponent<Rigidbody2D>()->SetVelocity({_seconds < 2.0f ? 1.5f : -1.5f, 0.0f});
        if (_seconds >= 4.0f) _seconds = 0.0f;
    }

private:
    float _seconds = 0.0f;
};

// The floor shared by the benchmarks below; each of them builds its own, outside the measured
// loop. The constructor fills the scene and runs it until the agents are walking.
class Market {
public:
    Market() {
        Log::SetStderrEnabled(false);
        Log::SetEnabled(false);
        auto* surface = GameObject::Create("Floor")->AddComponent<NavMeshSurface>();
        surface->size = {kWidth, kHeight};
        surface->agentRadius = 0.3f;
        // Five rows of four shelves, with aisles between them.
        for (int row = 0; row < 5; ++row) {
            // Columns stand at x -10.5, -3.5, 3.5 and 10.5, rows at y -18 to 18 in steps of 9.
            // With shelves 4 wide and 1 high, that leaves gaps of 3 between neighbours and aisles
            // of 8 between rows.
            for (int column = 0; column < 4; ++column) {
                GameObject* shelf = GameObject::Create("Shelf");
                shelf->transform()->SetPosition(
                    Vector2{-10.5f + 7.0f * static_cast<float>(column), -18.0f + 9.0f * static_cast<float>(row)});
                shelf->AddComponent<NavigationStatic>();
                shelf->AddComponent<BoxCollider2D>()->size = {4.0f, 1.0f};
                auto* zone = GameObject::Create("ShelfZone", shelf->transform())->AddComponent<BoxCollider2D>();
                // Higher than the shelf's own box, so that an agent passing along the aisle can
                // enter the trigger without touching the shelf.
                zone->size = {4.0f, 2.5f};
                zone->isTrigger = true;
            }
        }
        for (int i = 0; i < 4; ++i) {
            GameObject* generator = GameObject::Create("Generator");
            // Four obstacles at x -12, -4, 4 and 12 near the upper edge, clear of the top shelf
            // row at y 18. BM_CarveAnObstacle switches one of them.
            generator->transform()->SetPosition(Vector2{-12.0f + 8.0f * static_cast<float>(i), 22.0f});
            auto* obstacle = generator->AddComponent<NavMeshObstacle>();
            obstacle->size = {2.0f, 2.0f};
            obstacle->carve = true;
        }
        for (int i = 0; i < 100; ++i) {  // with the 20 shelf zones: 120 fixed triggers
            GameObject* marker = GameObject::Create("PriceMarker");
            marker->transform()->SetPosition(RandomPoint());
            auto* zone = marker->AddComponent<BoxCollider2D>();
            zone->size = {1.0f, 1.0f};
            zone->isTrigger = true;
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* mover = GameObject::Create("MovingZone");
            mover->transform()->SetPosition(RandomPoint());
            mover->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            auto* zone = mover->AddComponent<CircleCollider2D>();
            zone->radius = 0.75f;
            zone->isTrigger = true;
            mover->AddComponent<Slider>();
        }
        for (int i = 0; i < 60; ++i) {
            GameObject* customer = GameObject::Create("Customer");
            customer->transform()->SetPosition(RandomPoint());
            customer->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            auto* trigger = customer->AddComponent<CircleCollider2D>();
            // The same 0.3 as the agent's radius and the surface's agentRadius; change the three
            // together, or the mesh, the crowd and the triggers will assume bodies of different
            // sizes.
            trigger->radius = 0.3f;
            trigger->isTrigger = true;
            auto* agent = customer->AddComponent<NavMeshAgent>();
            agent->radius = 0.3f;
            customer->AddComponent<Wanderer>();
        }
        for (int i = 0; i < 100; ++i) engine.Frame(Time::FixedDeltaTime());  // everyone under way
    }

    // A member, so it is constructed before the constructor's body creates objects in it.
    Engine engine;
};

// One frame holding exactly one fixed step: FixedUpdate, the physics step with its trigger calls, Update, the
// crowd update.
void BM_MarketFrame(benchmark::State& state) {
    Market market;
    for (auto _ : state) market.engine.Frame(Time::FixedDeltaTime());
    int zones = 0;
    // The sum includes the zones entered in the 100 warm-up frames and grows with the number of
    // iterations, so compare it only between runs of equal length.
    for (auto* wanderer : market.engine.FindObjectsOfType<Wanderer>()) zones += wanderer->zones;
    state.counters["zonesEntered"] = zones;
}
BENCHMARK(BM_MarketFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    Market market;
    auto& physics = market.engine.System<PhysicsWorld2D>();
    // Runs the physics phase alone. The sliders' FixedUpdate isn't called, so their zones keep the
    // velocity that the last warm-up frame gave them.
    for (auto _ : state) physics.Run(FramePhase::PhysicsStep);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_CrowdUpdate(benchmark::State& state) {
    Market market;
    auto& nav = market.engine.System<NavMeshSystem>();
    // Wanderer::Update doesn't run here, so agents that arrive get no new destination during the
    // loop.
    for (auto _ : state) nav.Run(FramePhase::LateUpdate);
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);

// An unlocked generator's obstacle appearing: its tiles rebuilt and the crowd planning again.
void BM_CarveAnObstacle(benchmark::State& state) {
    Market market;
    auto& nav = market.engine.System<NavMeshSystem>();
    auto* obstacle = market.engine.FindObjectOfType<NavMeshObstacle>();
    for (auto _ : state) {
        obstacle->SetEnabled(false);
        // The update after each switch makes the removal and the carving two separate pieces of
        // work; with a single update at the end, the two switches could cancel out.
        nav.Run(FramePhase::LateUpdate);
        obstacle->SetEnabled(true);
        nav.Run(FramePhase::LateUpdate);
    }
    // Each iteration makes two changes, one removal and one carving, so the item rate counts
    // changes rather than pairs.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CarveAnObstacle)->Unit(benchmark::kMillisecond);

void BM_BakeMarketMesh(benchmark::State& state) {
    Market market;
    auto* surface = market.engine.FindObjectOfType<NavMeshSurface>();
    for (auto _ : state) {
        // Switching the surface off and on is what triggers the bake; the navigation system isn't
        // run in between, so the crowd's reaction isn't part of the loop.
        surface->SetEnabled(false);
        surface->SetEnabled(true);  // baked again
    }
}
BENCHMARK(BM_BakeMarketMesh)->Unit(benchmark::kMillisecond);

}  // namespace
