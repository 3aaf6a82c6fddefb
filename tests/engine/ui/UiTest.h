#pragma once
// A running engine with a 540x960 window, the pointer scripted through Input, and helpers that build UI
// elements and press, drag and click at canvas points.
#include "FakeRenderer.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace uitest {

// Stands in for a platform backend: latches the input edges at the start of every frame.
class InputLatch final : public engine::EngineSystem {
public:
    uint32_t Phases() const override { return static_cast<uint32_t>(engine::FramePhase::Input); }
    void Run(engine::FramePhase) override { engine::Input::BeginFrame(); }
};

inline void ExpectVector(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

inline void ExpectRect(const engine::RectF& actual, const engine::RectF& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine::Screen::Reset();
        engine::Input::Reset();
        runtime.System<InputLatch>();
    }
    ~UiTest() override {
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto* go = engine::GameObject::Create(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }

    // An element at a fixed rect (bottom-left x, y and size, in its parent's units).
    engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::RectF rect) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {rect.x, rect.y};
        rt->sizeDelta = {rect.width, rect.height};
        return rt;
    }
    engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::RectF rect) {
        return MakeRect(name, parent, rect)->gameObject()->AddComponent<engine::Image>();
    }

    std::vector<engine::GameObject*> Build(const engine::Json& document) {
        return engine::SceneBuilder::Build(document, "test scene");
    }

    void Frame() { runtime.Frame(1.0f / 60.0f); }

    static engine::Vector2 Window(engine::Vector2 canvas) { return engine::Screen::CanvasToWindow(canvas); }
    void Press(engine::Vector2 canvas) {
        engine::Input::PointerDown(Window(canvas));
        Frame();
    }
    void MoveTo(engine::Vector2 canvas) {
        engine::Input::SetPointer(Window(canvas));
        Frame();
    }
    void Release(engine::Vector2 canvas) {
        engine::Input::PointerUp(Window(canvas));
        Frame();
    }
    // Down and up within one frame, as a replayed click.
    void Click(engine::Vector2 canvas) {
        engine::Input::PointerDown(Window(canvas));
        engine::Input::PointerUp(Window(canvas));
        Frame();
    }
    engine::GameObject* HitAt(engine::Vector2 canvas) { return runtime.System<engine::UiSystem>().Raycast(canvas); }
    FakeRenderer Draw() {
        FakeRenderer renderer;
        runtime.System<engine::UiSystem>().Draw(renderer);
        return renderer;
    }

    engine::Engine runtime;
};

}  // namespace uitest
