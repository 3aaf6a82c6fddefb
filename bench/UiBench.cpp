// Layout, hit testing and drawing of a UI of 200 elements: a canvas with ten lists of nineteen rows
// (an image row with a label, every other one a button).
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Draws nothing; counts calls so the work is not optimised away.
class NullRenderer final : public Renderer2D {
public:
    // Counts the drawing and clip calls; MeasureText leaves it alone.
    size_t calls = 0;
    void DrawSprite(const Sprite&, const RectF&, Color, float, bool, bool) override { ++calls; }
    void DrawSpriteFilled(const Sprite&, const RectF&, Color, const FillSettings&) override { ++calls; }
    void DrawRect(const RectF&, Color) override { ++calls; }
    void DrawText(std::string_view, const TextStyle&, const RectF&) override { ++calls; }
    // Measures every text as a square of its font size, 18 by 18 for size 18, so no font is needed
    // and the cost of shaping text stays out of the timing.
    Vector2 MeasureText(std::string_view, const TextStyle& style) override { return {style.size, style.size}; }
    void PushClip(const RectF&) override { ++calls; }
    void PopClip() override { ++calls; }
};

// Anchors and pivot share one corner, so nothing stretches with the parent: anchoredPosition is
// where that corner sits and sizeDelta is the whole size.
RectTransform* AddRect(GameObject* go, RectF rect) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {rect.x, rect.y};
    rt->sizeDelta = {rect.width, rect.height};
    return rt;
}

// 1 canvas + 10 lists + 10 x 19 rows, with labels on half of them: 201 objects, 200 laid out.
void BuildUi() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    int clicks = 0;
    for (int list = 0; list < 10; ++list) {
        auto* column = GameObject::Create("List", canvas->transform());
        // Two columns of five lists fill 1080 by 1920 canvas units; list 7, for example, starts at
        // x 540 and y 1152.
        AddRect(column, {static_cast<float>(list % 2) * 540.0f, static_cast<float>(list / 2) * 384.0f, 540, 384});
        auto* group = column->AddComponent<VerticalLayoutGroup>();
        group->spacing = 2;
        group->childForceExpandWidth = true;
        for (int row = 0; row < 19; ++row) {
            auto* item = GameObject::Create("Row", column->transform());
            // Nineteen rows of 18 with eighteen gaps of 2 take 378 units, which fits the list's
            // 384.
            AddRect(item, {0, 0, 540, 18});
            item->AddComponent<Image>();
            // Even rows 0 to 18 match, so ten of the nineteen get a button and a label.
            if (row % 2 == 0) {
                item->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
                auto* label = item->AddComponent<Text>();
                label->text = "Row";
            }
        }
    }
}

struct UiFixture {
    // The engine member is constructed before this body runs, so it exists by the time BuildUi
    // creates objects. The one frame at the end keeps first-frame work out of the timed loops.
    UiFixture() {
        Screen::SetSize(540, 960);
        Input::Reset();
        BuildUi();
        engine.Frame(1.0f / 60.0f);
    }
    Engine engine;
};

// In canvas units. Each point lies in a different list's area; the last is the centre of the
// canvas, on the left edge of the right column.
const Vector2 kPoints[] = {{100, 100}, {700, 500}, {300, 1500}, {900, 1900}, {540, 960}};

void BM_UiLayoutAndHitTest(benchmark::State& state) {
    UiFixture fixture;
    auto& ui = fixture.engine.System<UiSystem>();
    size_t i = 0;
    // Cycling through the points keeps a single hit path from standing for all of them.
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast(kPoints[i++ % std::size(kPoints)]));
}
BENCHMARK(BM_UiLayoutAndHitTest);

void BM_UiDraw(benchmark::State& state) {
    UiFixture fixture;
    auto& ui = fixture.engine.System<UiSystem>();
    NullRenderer renderer;
    for (auto _ : state) ui.Draw(renderer);
    benchmark::DoNotOptimize(renderer.calls);
}
BENCHMARK(BM_UiDraw);

// A whole frame with a click in it, then the draw.
void BM_UiFrameWithClick(benchmark::State& state) {
    UiFixture fixture;
    auto& ui = fixture.engine.System<UiSystem>();
    NullRenderer renderer;
    size_t i = 0;
    for (auto _ : state) {
        // Input is given window positions, so the canvas point is converted first. Press and
        // release use the same point and both come before the one Frame call, which makes them a
        // click.
        Vector2 window = Screen::CanvasToWindow(kPoints[i++ % std::size(kPoints)]);
        Input::PointerDown(window);
        Input::PointerUp(window);
        Input::BeginFrame();
        fixture.engine.Frame(1.0f / 60.0f);
        ui.Draw(renderer);
    }
    benchmark::DoNotOptimize(renderer.calls);
}
BENCHMARK(BM_UiFrameWithClick);

}  // namespace
