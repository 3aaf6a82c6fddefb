// The engine's own cost per frame: 2,000 active objects with a trivial Update, 200 routines waiting a short
// scaled delay in a loop and 200 tweens restarted as they end. The other rows split the cost by kind.
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public Component {
public:
    int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Patroller : public Component {
public:
    float pause = 0.05f;
    int64_t laps = 0;

protected:
    void Start() override { _patrol = StartRoutine(this, Patrol()); }

private:
    // Loops without end: each lap suspends for the pause and resumes in a later frame, so one
    // routine start covers the whole benchmark.
    Task<void> Patrol() {
        for (;;) {
            co_await Delay(pause);
            ++laps;
        }
    }
    Routine _patrol;
};

class Bobber : public Component {
protected:
    void Start() override { Bob(); }

private:
    // Each finished tween starts the next from its completion callback, so an object keeps one
    // tween going. The flag flips first: the first call moves up to 0.5, the second back to 0.
    void Bob() {
        _up = !_up;
        Tweens::LocalMove(transform(), {0.0f, _up ? 0.5f : 0.0f, 0.0f}, 0.5f)
            .SetEase(Ease::InOutCubic)
            .OnComplete([this] { Bob(); });
    }
    bool _up = false;
};

void EngineFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const auto objects = static_cast<int>(state.range(0));
    const auto routines = static_cast<int>(state.range(1));
    const auto tweens = static_cast<int>(state.range(2));
    Engine engine;
    // The counts overlap on the same objects instead of adding up: 2000, 200, 200 creates 2,000
    // objects of which the first 200 carry all three components, while 0, 200, 0 creates 200 with
    // a Patroller alone.
    for (int i = 0; i < std::max({objects, routines, tweens}); ++i) {
        auto* go = GameObject::Create("Shopper " + std::to_string(i));
        if (i < objects) go->AddComponent<Ticker>();
        // Five pauses from 0.03 to 0.07 s spread the wake-ups over different frames. The value is
        // set before the first frame, whose start step launches the patrol that reads it.
        if (i < routines) go->AddComponent<Patroller>()->pause = 0.03f + 0.01f * static_cast<float>(i % 5);
        if (i < tweens) go->AddComponent<Bobber>();
    }
    engine.Frame(kFrame);  // the start steps
    for (auto _ : state) engine.Frame(kFrame);
    Log::SetStderrEnabled(true);
}

BENCHMARK(EngineFrame)
    ->ArgNames({"objects", "routines", "tweens"})
    ->Args({2000, 200, 200})
    ->Args({2000, 0, 0})
    ->Args({0, 200, 0})
    ->Args({0, 0, 200})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
