/*
 * Checks what sprite and text renderers send to a Renderer2D, and how sprites get their size,
 * pivot and settings from assets and scene data. Most drawing tests build objects under the
 * fixture's camera, call Draw and compare the recorded calls in canvas units. With that camera the
 * world origin lands at (540, 960), one world unit is 192 canvas units and y grows upwards, which
 * is where the expected numbers come from. The loading tests query sprites or build a scene from
 * JSON without drawing.
 */
#include "engine/assets/SceneBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SpriteRendererTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeCamera();
    }
    // The position is relative to the parent, so it is a world position only when no parent is
    // given.
    SpriteRenderer* MakeSprite(const std::string& sprite, Vector3 at = {}, Transform* parent = nullptr) {
        auto* go = GameObject::Create(sprite, parent);
        go->transform()->SetLocalPosition(at);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->sprite = LoadSprite(sprite);
        return renderer;
    }
    // Each call records into a new recorder, so a second Draw in a test does not add to the first
    // one's calls.
    render_test::RecordingRenderer Draw() {
        render_test::RecordingRenderer recorder;
        _engine.System<RenderSystem>().Draw(recorder);
        return recorder;
    }
};

TEST_F(SpriteRendererTest, DrawsBySortingOrderThenFromTheTopDownThenInCreationOrder) {
    struct Case {
        const char* label;
        int sortingOrder;
        float y;
    };
    // B has the lowest order and comes first although it is the lowest down; D has the highest and
    // comes last although it is the highest up. Among the zeros C at y = 2 precedes A and E, which
    // tie at y = 0 and keep their creation order.
    const std::vector<Case> cases = {{"A", 0, 0.0f}, {"B", -1, -5.0f}, {"C", 0, 2.0f}, {"D", 5, 10.0f}, {"E", 0, 0.0f}};
    for (size_t i = 0; i < cases.size(); ++i) {
        auto* r = MakeSprite("red_square", {0.0f, cases[i].y, 0.0f});
        r->sortingOrder = cases[i].sortingOrder;
        r->color.g = static_cast<float>(i) / 10.0f;  // tells the calls apart
    }
    std::vector<std::string> order;
    // The index comes back from the green channel, 0.2 giving 2 and so C; rounding absorbs the
    // float error. Binding the loop to a data member of the temporary recorder keeps the whole
    // recorder alive until the loop ends.
    for (const auto& call : Draw().calls) order.push_back(cases.at(static_cast<size_t>(std::lround(call.color.g * 10.0f))).label);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A", "E", "D"}));
}

TEST_F(SpriteRendererTest, SkipsDisabledRenderersInactiveObjectsAndEmptySprites) {
    MakeSprite("red_square")->SetEnabled(false);
    MakeSprite("red_square")->gameObject()->SetActive(false);
    MakeSprite("red_square")->sprite = nullptr;
    // The one sprite that should appear, which shows that an empty result would not pass for
    // correct skipping.
    MakeSprite("green_bar");
    EXPECT_EQ(Draw().Names(), (std::vector<std::string>{"green_bar"}));
}

TEST_F(SpriteRendererTest, NothingIsDrawnWithoutACamera) {
    MakeSprite("red_square");
    // No frame runs between Destroy and Draw, so the destroyed camera has to stop counting at
    // once.
    Object::Destroy(Camera::Main()->gameObject());
    EXPECT_TRUE(Draw().calls.empty());
}

struct FlipCase {
    const char* name;
    Vector3 parentEuler;
    Vector3 parentScale;
    Vector3 childEuler;
    bool childFlipX;
    bool drawnFlipX;
    float drawnRotation;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in FlipCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const FlipCase& c, std::ostream* out) { *out << c.name; }

class SpriteFlip : public SpriteRendererTest, public ::testing::WithParamInterface<FlipCase> {};

// The drawn flip is the renderer's own flipX combined with the direction of the world x axis, and
// two mirrorings cancel out. The mirroring must show up as flipX alone, never as flipY or a
// negative width.
TEST_P(SpriteFlip, MirrorsWhenTheWorldXAxisPointsLeft) {
    const FlipCase& c = GetParam();
    auto* root = GameObject::Create("Skin");
    root->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    root->transform()->SetLocalEulerAngles(c.parentEuler);
    root->transform()->SetLocalScale(c.parentScale);
    // One unit from a parent at x = 2: unturned the child is at x = 3, canvas 1116; under a half
    // turn or a scale of -1 it is at x = 1, canvas 732.
    auto* child = MakeSprite("red_square", {1.0f, 0.0f, 0.0f}, root->transform());
    child->transform()->SetLocalEulerAngles(c.childEuler);
    child->flipX = c.childFlipX;

    auto recorder = Draw();
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& call = recorder.calls[0];
    EXPECT_EQ(call.flipX, c.drawnFlipX);
    EXPECT_FALSE(call.flipY);
    EXPECT_NEAR(call.rotation, c.drawnRotation, 1e-3f);
    // The child's position comes out of the transform: mirrored parents put it on their other side.
    const float worldX = child->transform()->Position().x;
    EXPECT_NEAR(call.rect.Center().x, 540.0f + worldX * 192.0f, 1e-2f);
    EXPECT_NEAR(call.rect.width, 192.0f, 1e-2f);
}

// A tilt of 30 degrees seen from behind turns the other way, hence -30 under the half turn.
// GoogleTest requires the generated names to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Turns, SpriteFlip,
    ::testing::Values(FlipCase{"Unturned", {}, Vector3::One(), {}, false, false, 0.0f},
                      FlipCase{"HalfTurnAboutY", {0, 180, 0}, Vector3::One(), {}, false, true, 0.0f},
                      FlipCase{"HalfTurnUndoesFlipX", {0, 180, 0}, Vector3::One(), {}, true, false, 0.0f},
                      FlipCase{"FlipXAlone", {}, Vector3::One(), {}, true, true, 0.0f},
                      FlipCase{"TiltedChild", {}, Vector3::One(), {0, 0, 30}, false, false, 30.0f},
                      FlipCase{"TiltedChildUnderHalfTurn", {0, 180, 0}, Vector3::One(), {0, 0, 30}, false, true, -30.0f},
                      FlipCase{"NegativeScale", {}, Vector3{-1, 1, 1}, {}, false, true, 0.0f},
                      FlipCase{"FullTurn", {0, 360, 0}, Vector3::One(), {}, false, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteRendererTest, PlacesThePivotOnThePositionAndScalesWithTheTransform) {
    // blue_circle: 64 px at 64 pixels per unit, pivot at its bottom centre.
    auto* circle = MakeSprite("blue_circle", {1.0f, 1.0f, 0.0f});
    circle->transform()->SetLocalScale({2.0f, 3.0f, 1.0f});
    auto recorder = Draw();
    ASSERT_EQ(recorder.calls.size(), 1u);
    // The position (1, 1) is canvas (732, 1152). One unit scaled by 2 and 3 is 384 by 576, so the
    // left edge lies half a width, 192, to the left and the bottom edge lies on the position
    // itself.
    EXPECT_EQ(recorder.calls[0].rect, (RectF{732.0f - 192.0f, 1152.0f, 384.0f, 576.0f}));

    // flipY turns the pivot over too: the sprite now hangs below its position.
    circle->flipY = true;
    recorder = Draw();
    EXPECT_NEAR(recorder.calls[0].rect.y + recorder.calls[0].rect.height, 1152.0f, 1e-3f);
    EXPECT_TRUE(recorder.calls[0].flipY);
}

TEST_F(SpriteRendererTest, AlphaIsTheColoursAlpha) {
    auto* r = MakeSprite("red_square");
    // Goes through the interface to show that a caller knowing only IAlphaTarget changes the
    // colour that is drawn, with red, green and blue left alone.
    IAlphaTarget& target = *r;
    target.SetAlpha(0.25f);
    EXPECT_EQ(r->color.a, 0.25f);
    EXPECT_EQ(Draw().calls[0].color, (Color{1, 1, 1, 0.25f}));
}

TEST_F(SpriteRendererTest, SceneDataNamesSprites) {
    Json doc = Json::parse(R"({"objects": [{"id": 1, "name": "Shelf", "components": [
        {"type": "SpriteRenderer", "sprite": "blue_circle", "color": "#ff000080", "sortingOrder": 3, "flipX": true},
        {"type": "TextRenderer", "text": "12", "fontSize": 0.25, "alignment": "TopLeft"}]}]})");
    auto roots = SceneBuilder::Build(doc, "scenes/Test.json");
    auto* renderer = roots.at(0)->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->AssetName(), "blue_circle");
    EXPECT_EQ(renderer->sprite->Size(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(renderer->sortingOrder, 3);
    EXPECT_TRUE(renderer->flipX);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(renderer->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(roots[0]->GetComponent<TextRenderer>()->alignment, TextAlignment::TopLeft);
}

TEST_F(SpriteRendererTest, AMissingSpriteIsASceneError) {
    Json doc = Json::parse(R"({"objects": [{"id": 1, "name": "Shelf", "components": [
        {"type": "SpriteRenderer", "sprite": "nope"}]}]})");
    try {
        SceneBuilder::Build(doc, "scenes/Test.json");
        FAIL() << "no error";
    } catch (const SceneDataError& e) {
        // Matches only the part naming the field and the sprite, so the text around it may change
        // without failing this test.
        EXPECT_NE(std::string(e.what()).find("field 'sprite': no sprite 'nope'"), std::string::npos) << e.what();
    }
}

TEST_F(SpriteRendererTest, SpriteSettingsWithAnUnknownFieldAreAnError) {
    // The two failures differ: settings that cannot be accepted throw, while a sprite that does
    // not exist is a null result the caller has to check.
    EXPECT_THROW(Sprite::Load("bad_settings"), SceneDataError);
    EXPECT_EQ(Sprite::Load("no_such_sprite"), nullptr);
}

// A pivot is a fraction of the sprite's size measured from its bottom left, so it does not depend
// on the pixel size.
TEST_F(SpriteRendererTest, PivotsComeFromTheArtManifestUnlessTheSpritesOwnSettingsSayOtherwise) {
    EXPECT_EQ(LoadSprite("green_bar")->Pivot(), (Vector2{0.25f, 0.0f}));
    EXPECT_EQ(LoadSprite("blue_circle")->Pivot(), (Vector2{0.5f, 0.0f}));  // its .json wins
    EXPECT_EQ(LoadSprite("red_square")->Pivot(), (Vector2{0.5f, 0.5f}));   // not listed: the centre
}

TEST_F(SpriteRendererTest, SpriteSizesComeFromTheSvgHeader) {
    EXPECT_EQ(LoadSprite("red_square")->PixelSize(), (Vector2{100.0f, 100.0f}));
    EXPECT_EQ(LoadSprite("green_bar")->PixelSize(), (Vector2{200.0f, 50.0f}));  // "px" units
    EXPECT_EQ(LoadSprite("blue_circle")->PixelSize(), (Vector2{64.0f, 64.0f}));  // viewBox only
    // World size is pixels divided by pixels per unit: 200 by 50 at 100 per unit.
    EXPECT_EQ(LoadSprite("green_bar")->Size(), (Vector2{2.0f, 0.5f}));
    // Compares shared pointers, so both loads must return the same object and not merely equal
    // ones.
    EXPECT_EQ(Sprite::Load("red_square"), Sprite::Load("red_square"));  // cached
}

TEST_F(SpriteRendererTest, TextRendererDrawsAtItsPositionInCanvasUnits) {
    auto* go = GameObject::Create("Price");
    go->transform()->SetPosition({-1.0f, 0.5f, 0.0f});
    auto* text = go->AddComponent<TextRenderer>();
    text->text = "25";
    text->fontSize = 0.5f;
    text->color = Color{1, 1, 0, 1};
    auto recorder = Draw();
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].kind, "text");
    EXPECT_EQ(recorder.calls[0].name, "25");
    // The box has no size and serves only as an anchor point, at (348, 1056). The font size is in
    // world units as well: 0.5 times 192 gives 96.
    EXPECT_EQ(recorder.calls[0].rect, (RectF{540.0f - 192.0f, 960.0f + 96.0f, 0.0f, 0.0f}));
    EXPECT_EQ(recorder.calls[0].textSize, 96.0f);
}

TEST_F(SpriteRendererTest, OverlaysDrawAfterTheWorldInAscendingOrder) {
    MakeSprite("red_square");
    auto& system = _engine.System<RenderSystem>();
    std::vector<std::string> log;
    system.AddOverlay(10, [&](Renderer2D&) { log.push_back("ui"); });
    int ad = system.AddOverlay(100, [&](Renderer2D&) { log.push_back("ad"); });
    system.AddOverlay(10, [&](Renderer2D&) { log.push_back("ui2"); });
    system.AddOverlay(-5, [&](Renderer2D& r) {
        log.push_back("under");
        EXPECT_EQ(static_cast<render_test::RecordingRenderer&>(r).calls.size(), 1u);  // after the world
    });
    // Sits between 10 and 100, so "ad" in the log proves that an overlay that throws is logged and
    // does not stop the later ones.
    system.AddOverlay(50, [&](Renderer2D&) { throw std::runtime_error("faulty overlay"); });
    // Has to exist before Draw, which is when the error is logged.
    LogCapture capture;
    Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"under", "ui", "ui2", "ad"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "faulty overlay"));
    system.RemoveOverlay(ad);
    log.clear();
    Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"under", "ui", "ui2"}));
}

}  // namespace
