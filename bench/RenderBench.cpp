// A market-sized frame in the software renderer at the default window size: 300 world sprites and 200 UI-like
// elements (sprites and texts straight through Renderer2D). The goal is under 16 ms a frame. With turned=1 a
// quarter of the world sprites are mirrored or tilted (drawn through SDL's slower rotating copy).
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Writes one SVG picture to disk and loads it back as a sprite. The stream is a temporary that
// closes at the end of its statement, so the file is complete before FromFile reads it.
std::shared_ptr<const Sprite> WriteSprite(const std::filesystem::path& folder, const std::string& name,
                                          const std::string& body) {
    const auto file = folder / (name + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\">" << body << "</svg>";
    return Sprite::FromFile(file);
}

void BM_RenderMarketFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / "nibbolt_render_bench";
    std::filesystem::create_directories(folder);
    // Declared before the engine, so the sprites outlive the overlay that refers to them.
    const std::vector<std::shared_ptr<const Sprite>> sprites = {
        WriteSprite(folder, "crate", "<rect x='8' y='8' width='112' height='112' rx='12' fill='#b5773c' stroke='#5a3a1e' stroke-width='6'/>"),
        WriteSprite(folder, "apple", "<circle cx='64' cy='70' r='50' fill='#d62828'/><rect x='60' y='6' width='8' height='24' fill='#3a5a1e'/>"),
        WriteSprite(folder, "tile", "<rect width='128' height='128' fill='#e9e4d4'/><path d='M0 0L128 128M128 0L0 128' stroke='#cfc8b0' stroke-width='4'/>"),
        WriteSprite(folder, "button", "<rect x='4' y='4' width='120' height='120' rx='30' fill='#2a9d8f'/>")};

    Screen::Reset();
    Engine engine;
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->orthographicSize = 13.0f;
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create(fmt::format("Sprite {0}", i));
        // Lays the sprites out in 15 columns and 20 rows, one unit apart: sprite 0 sits at (-7,
        // -10) and sprite 299, column 14 and row 19, at (7, 9).
        go->transform()->SetPosition({static_cast<float>(i % 15) - 7.0f, static_cast<float>(i / 15) - 10.0f, 0.0f});
        if (state.range(0) && i % 7 == 0) go->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        // Overwrites the mirroring where both conditions hold (0, 77, 154 and 231). Of 300
        // sprites, 43 are multiples of 7 and 28 of 11, which leaves 39 mirrored and 28 tilted, 67
        // in all.
        if (state.range(0) && i % 11 == 0) go->transform()->SetLocalEulerAngles({0.0f, 0.0f, 15.0f});
        auto* renderer = go->AddComponent<SpriteRenderer>();
        // The world uses the first three pictures; the fourth is drawn by the overlay alone. The
        // sorting order follows the same remainder, so each picture has an order of its own.
        renderer->sprite = sprites[static_cast<size_t>(i) % 3];
        renderer->sortingOrder = i % 3;
    }
    RenderSystem& system = engine.System<RenderSystem>();
    // The lambda captures by reference and runs within RenderFrame, so what it uses must stay
    // alive as long as frames are drawn.
    system.AddOverlay(0, [&](Renderer2D& r) {
        TextStyle style;
        style.size = 32.0f;
        style.color = Color{1, 1, 1, 1};
        for (int i = 0; i < 100; ++i) {
            // A grid of ten by ten cells, 105 apart across and 180 down: element 99 lands at x
            // 955, y 1640. Its text box begins 100 below the top of the 96-high sprite, so the two
            // don't overlap.
            const float x = static_cast<float>(i % 10) * 105.0f + 10.0f, y = static_cast<float>(i / 10) * 180.0f + 20.0f;
            r.DrawSprite(*sprites[3], {x, y, 96.0f, 96.0f}, Color{1, 1, 1, 0.9f});
            r.DrawText(fmt::format("{0}", i * 25), style, {x, y + 100.0f, 96.0f, 40.0f});
        }
    });
    OffscreenTarget target(Screen::Width(), Screen::Height());
    system.RenderFrame(target);  // the first frame rasterises; the measured ones draw from the caches
    // The baseline for the counter below, which reports only what was rasterised after this point;
    // zero there means the measured frames drew entirely from the caches.
    const int rasterised = target.Renderer().SpriteRasterisations() + target.Renderer().TextRasterisations();
    for (auto _ : state) {
        system.RenderFrame(target);
        // Makes the pixels count as used, so the compiler can't drop the drawing as having no
        // effect.
        benchmark::DoNotOptimize(target.Raw());
    }
    state.counters["rasterisations_after_first_frame"] =
        target.Renderer().SpriteRasterisations() + target.Renderer().TextRasterisations() - rasterised;
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_RenderMarketFrame)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
