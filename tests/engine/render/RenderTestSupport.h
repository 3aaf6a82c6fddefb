/*
 * Keeps process-wide state from leaking between render tests and turns drawing into data they can
 * compare. The fixture switches the static resource root and clears the sprite cache and the
 * screen on both sides of a test. Tests place objects, pass a RecordingRenderer to the render
 * system's Draw and read the calls back in drawing order.
 */
#pragma once
// Shared by the render tests: an engine on the render fixtures' assets, and a Renderer2D that records its calls.
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render_test {

// A derived SetUp has to call this one before it loads sprites, or their names resolve against
// whatever root was set earlier.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(NIBBOLT_TEST_FIXTURES) + "/render");
        // A cached sprite is returned again for its name, so one loaded under another root must
        // not survive the switch.
        engine::Sprite::ClearCache();
        engine::Screen::Reset();
    }
    void TearDown() override {
        engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
        engine::Sprite::ClearCache();
        engine::Screen::Reset();
    }

    std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& name) {
        auto sprite = engine::Sprite::Load(name);
        // Not fatal: on a missing sprite the failure is recorded and the test goes on with a null
        // pointer.
        EXPECT_TRUE(sprite) << name;
        return sprite;
    }
    // A camera at the origin showing 10 world units from bottom to top (192 canvas units per world unit).
    engine::Camera* MakeCamera(engine::Vector3 at = {}, float orthographicSize = 5.0f) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(at);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = orthographicSize;
        return camera;
    }

    // GoogleTest builds a new fixture object per test, so this engine is fresh each time, and it
    // is destroyed only after TearDown has run.
    engine::Engine _engine;
};

// RecordingRenderer fills this by position, so reordering fields breaks its initialisers. Fields a
// call leaves out keep their defaults.
struct DrawCall {
    std::string kind;  // "sprite", "filled", "rect", "text"
    std::string name;  // the sprite's name or the text
    engine::RectF rect;
    engine::Color color;
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    float textSize = 0.0f;
};

class RecordingRenderer final : public engine::Renderer2D {
public:
    void DrawSprite(const engine::Sprite& sprite, const engine::RectF& dest, engine::Color tint, float rotation,
                    bool flipX, bool flipY) override {
        calls.push_back({"sprite", sprite.AssetName(), dest, tint, rotation, flipX, flipY});
    }
    void DrawSpriteFilled(const engine::Sprite& sprite, const engine::RectF& dest, engine::Color tint,
                          const engine::FillSettings&) override {
        calls.push_back({"filled", sprite.AssetName(), dest, tint});
    }
    void DrawRect(const engine::RectF& rect, engine::Color color) override { calls.push_back({"rect", "", rect, color}); }
    void DrawText(std::string_view text, const engine::TextStyle& style, const engine::RectF& box) override {
        calls.push_back({"text", std::string(text), box, style.color, 0.0f, false, false, style.size});
    }
    // Text measures as zero and clips go unrecorded, so neither text layout nor clipping can be
    // checked with this recorder.
    engine::Vector2 MeasureText(std::string_view, const engine::TextStyle&) override { return {}; }
    void PushClip(const engine::RectF&) override {}
    void PopClip() override {}

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.name);
        return out;
    }

    std::vector<DrawCall> calls;
};

}  // namespace render_test
