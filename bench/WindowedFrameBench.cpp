// The whole frame of the bought-out Pizzeria (the debug test save with the first five markets bought, its
// markets screen closed) as the window makes it: the logic, then the render pass through the window's own
// renderer, drawn by difference and shown, as the window does. The renderer is SDL's, here its software one
// drawing into memory, so the benchmark runs without a display; a GPU driver's own cost is not in it.
//   mode 0: the frame without drawing (as headless)
//   mode 1: drawn by difference (as the window)
//   mode 2: drawn in full every frame (as before the window drew by difference)
// Counters: the tiles redrawn a frame (of 510); and for a render pass over a frame that did not change (an idle
// screen, which draws nothing new), its allocations, which should be none, and its time: the engine's and the
// game's own work of a frame's drawing (walking the world and the interface, recording and comparing the draw
// calls), without SDL's or a driver's.
#include "AllocationCount.h"
#include "TestSavePlay.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

void BM_WindowedPizzeriaFrame(benchmark::State& state) {
    const int64_t mode = state.range(0);
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetEnabled(false);
    engine::Screen::Reset();
    bench::PlayTestSaveIn("1.1-Market5UnlockedFull", MarketType::Pizzeria);
    {
        engine::Engine engine;
        bench::LoadScene(engine, "Pizzeria");
        engine::OffscreenTarget target(engine::Screen::Width(), engine::Screen::Height());
        if (mode == 1) target.Renderer().DrawByDifference(target.PixelFormat());
        auto& render = engine.System<engine::RenderSystem>();
        auto frame = [&] {
            engine.Frame(kFrame);
            if (mode == 0) return;
            render.RenderFrame(target);
            target.Renderer().ShowFrame(false);
        };
        for (int i = 0; i < 60; ++i) frame();
        engine::Input::PressBack();  // the markets screen the finished tutorial opens
        for (int i = 0; i < 240; ++i) frame();

        int64_t tiles = 0, frames = 0;
        for (auto _ : state) {
            frame();
            tiles += std::max(0, target.Renderer().RedrawnTiles());
            ++frames;
        }
        if (mode == 1) {
            const uint64_t before = bench::AllocationCount();
            render.RenderFrame(target);
            target.Renderer().ShowFrame(false);
            state.counters["allocations_idle_render"] = static_cast<double>(bench::AllocationCount() - before);
            constexpr int kPasses = 200;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kPasses; ++i) render.RenderFrame(target);
            const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
            state.counters["idle_render_us"] = spent.count() / kPasses;
        }
        if (mode == 1) state.counters["tiles_redrawn"] = static_cast<double>(tiles) / static_cast<double>(frames);
    }
    bench::ForgetTheGame();
    engine::Log::SetEnabled(true);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_WindowedPizzeriaFrame)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
