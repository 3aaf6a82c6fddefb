/*
 * Renders real frames into offscreen targets and checks the result by sampling pixels or by
 * counting how often sprites and texts were rasterised. A frame draws the scene through the camera
 * and runs the overlays registered on the render system, which draw in canvas units. Most tests
 * use a 540x960 target, where a canvas unit is half a pixel and a world unit is 96 pixels with the
 * default camera. A test either renders once into a target with RenderFrame or attaches one with
 * SetTarget and steps the engine, detaching it before the target goes out of scope.
 */
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "RenderTestSupport.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

class OffscreenRenderTest : public render_test::RenderFixture {
protected:
    // A black background gives the pixel checks a known colour wherever nothing is drawn.
    void SetUp() override {
        RenderFixture::SetUp();
        camera = MakeCamera();
        camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    }
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = LoadSprite(name);
        return r;
    }
    // Allows about 12 of 255 levels per channel, enough for rounding and smoothing. Alpha is not
    // compared.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    }
    // Rows are found through pitch, which can be larger than width times pixel size. Copying only
    // BytesPerPixel bytes into a zeroed value avoids unaligned reads, and SDL then unpacks the
    // channels according to the surface's format.
    static Color Sample(SDL_Surface* surface, int x, int y) {
        Uint32 value = 0;
        SDL_memcpy(&value, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
                   surface->format->BytesPerPixel);
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    Camera* camera = nullptr;
};

TEST_F(OffscreenRenderTest, AScreenshotShowsTheSpriteAndTheTextWhereTheyAre) {
    // 540x960 window: 0.5 pixel per canvas unit, 96 pixels per world unit, the origin at (270, 480).
    MakeSprite("red_square", {-1.0f, 2.0f, 0.0f});  // pixels 126..222 x 240..336
    auto* label = GameObject::Create("Label");
    label->transform()->SetPosition({0.0f, -2.0f, 0.0f});
    auto* text = label->AddComponent<TextRenderer>();
    text->text = "MMMM";
    text->fontSize = 1.0f;  // 96 pixels a line, centred on (270, 672)
    text->color = Color{0.0f, 1.0f, 0.0f, 1.0f};
    text->bold = true;

    const auto file = std::filesystem::temp_directory_path() / "nibbolt_render_test.png";
    WriteScreenshot(_engine, file);
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks the surface format from the file, so it is converted to a known one. The
    // conversion returns a new surface, and both have to be freed.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The sprite's centre (-1, 2) maps to x 270 - 96 = 174 and y 480 - 192 = 288.
    EXPECT_TRUE(Near(Sample(png, 174, 288), Color{1, 0, 0, 1}));  // the sprite's middle
    EXPECT_TRUE(Near(Sample(png, 130, 245), Color{1, 0, 0, 1}));  // near its top-left corner
    EXPECT_TRUE(Near(Sample(png, 230, 288), Color{0, 0, 0, 1}));  // right of it
    EXPECT_TRUE(Near(Sample(png, 174, 345), Color{0, 0, 0, 1}));  // below it
    // The exact shape of the letters depends on the font, so green pixels are counted over the
    // 240x64 area around the text's middle instead of testing single ones.
    int green = 0;
    for (int y = 640; y < 704; ++y)
        for (int x = 150; x < 390; ++x) green += Near(Sample(png, x, y), Color{0, 1, 0, 1});
    EXPECT_GT(green, 500);  // the strokes of the letters
    EXPECT_TRUE(Near(Sample(png, 40, 672), Color{0, 0, 0, 1}));   // left of the text
    EXPECT_TRUE(Near(Sample(png, 270, 600), Color{0, 0, 0, 1}));  // above it
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

TEST_F(OffscreenRenderTest, ABadScreenshotPathNamesTheFile) {
    try {
        WriteScreenshot(_engine, "/no/such/folder/shot.png");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The path has to be in the message, so whoever asked for the screenshot can tell which
        // file failed.
        EXPECT_NE(std::string(e.what()).find("/no/such/folder/shot.png"), std::string::npos);
    }
}

TEST_F(OffscreenRenderTest, TheCanvasIsLetterboxedIntoAWideTarget) {
    Screen::SetSize(1000, 500);  // canvas 281.25 x 500, centred
    camera->backgroundColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
    OffscreenTarget target(1000, 500);
    _engine.System<RenderSystem>().RenderFrame(target);
    EXPECT_TRUE(Near(target.PixelAt(500, 250), Color{0, 0, 1, 1}));
    // The canvas starts at x (1000 - 281.25) / 2 = 359.375, so 365 is just inside it. The camera's
    // blue must fill up to there but not spill into the bars.
    EXPECT_TRUE(Near(target.PixelAt(365, 10), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(target.PixelAt(50, 250), Color{0, 0, 0, 1}));   // the bars
    EXPECT_TRUE(Near(target.PixelAt(950, 250), Color{0, 0, 0, 1}));
}

TEST_F(OffscreenRenderTest, AnUnchangedFrameRasterisesNothingNew) {
    auto* sprite = MakeSprite("red_square", {0.0f, 0.0f, 0.0f});
    MakeSprite("green_bar", {0.0f, 3.0f, 0.0f});
    auto* label = GameObject::Create("Label")->AddComponent<TextRenderer>();
    label->text = "12.5";
    OffscreenTarget target(540, 960);
    auto& system = _engine.System<RenderSystem>();
    system.SetTarget(&target);
    // Gives the second text; together with the label and the two sprites this makes the expected
    // counts of two each.
    system.AddOverlay(0, [](Renderer2D& r) { r.DrawText("Markets", TextStyle{}, {0, 0, 300, 100}); });
    SdlRenderer2D& renderer = target.Renderer();

    _engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer.SpriteRasterisations(), 2);
    EXPECT_EQ(renderer.TextRasterisations(), 2);
    _engine.Frame(1.0f / 60.0f);
    // The counters are running totals, so an unchanged value means that the second frame drew
    // entirely from what was kept.
    EXPECT_EQ(renderer.SpriteRasterisations(), 2);
    EXPECT_EQ(renderer.TextRasterisations(), 2);

    // Colour, alpha and a small change of size reuse what was rasterised...
    sprite->color = Color{0.5f, 0.5f, 1.0f, 0.5f};
    label->color = Color{1.0f, 0.0f, 0.0f, 0.3f};
    // The square grows from 96 to 100.8 pixels, little enough to scale the existing texture for
    // the moment.
    sprite->transform()->SetLocalScale({1.05f, 1.05f, 1.0f});
    _engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer.SpriteRasterisations(), 2);
    EXPECT_EQ(renderer.TextRasterisations(), 2);
    // ...until the new size has held for a few frames: then it is rasterised once at that size.
    for (int i = 0; i < 10; ++i) _engine.Frame(1.0f / 60.0f);
    // Only one more although ten frames passed: the sharper version is made once, and the green
    // bar and the texts are left alone.
    EXPECT_EQ(renderer.SpriteRasterisations(), 3);

    // A sprite drawn twice as big, or a new text, is rasterised at once.
    sprite->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    label->text = "13";
    _engine.Frame(1.0f / 60.0f);
    // Doubling the size is too much to stretch, so a new texture is made in the same frame. The
    // ten frames after it add nothing, as that texture already has the right size.
    EXPECT_EQ(renderer.SpriteRasterisations(), 4);
    EXPECT_EQ(renderer.TextRasterisations(), 3);
    for (int i = 0; i < 10; ++i) _engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer.SpriteRasterisations(), 4);
    EXPECT_EQ(renderer.TextRasterisations(), 3);
    // The target is a local and is destroyed before the fixture's engine, so the system must let
    // go of it first.
    system.SetTarget(nullptr);
}

TEST_F(OffscreenRenderTest, AZoomReusesTexturesWhileTheSizeChanges) {
    MakeSprite("red_square", {0.0f, 0.0f, 0.0f});
    OffscreenTarget target(540, 960);
    auto& system = _engine.System<RenderSystem>();
    system.SetTarget(&target);
    // A camera zoom from 5 to 6 over 20 frames: the sprite shrinks a little every frame.
    for (int i = 0; i <= 20; ++i) {
        camera->orthographicSize = 5.0f + static_cast<float>(i) / 20.0f;
        _engine.Frame(1.0f / 60.0f);
    }
    // The square shrinks from 96 to 80 pixels over 21 frames. Rasterising for every size would
    // give 21; the limit leaves room for the first texture and one refresh on the way.
    EXPECT_LE(target.Renderer().SpriteRasterisations(), 2);
    system.SetTarget(nullptr);
}

TEST_F(OffscreenRenderTest, AStretchedSpriteFillsItsRect) {
    auto* sprite = MakeSprite("blue_circle", {0.0f, 0.0f, 0.0f});  // 1x1 unit, pivot at the bottom
    sprite->transform()->SetLocalScale({3.0f, 1.0f, 1.0f});
    OffscreenTarget target(540, 960);
    // The pivot at the bottom puts the lower edge at the origin's pixel row 480, so the sprite
    // reaches up to 384 and its middle row is 432.
    _engine.System<RenderSystem>().RenderFrame(target);
    // 288 x 96 pixels from (126, 384): the circle becomes an ellipse reaching both ends.
    EXPECT_TRUE(Near(target.PixelAt(150, 432), Color{0, 0, 1, 1}));
    // Both samples are 120 pixels from the centre at x 270, inside the half width of 144. An
    // unstretched circle would end at 48 pixels and leave them black.
    EXPECT_TRUE(Near(target.PixelAt(390, 432), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(target.PixelAt(130, 390), Color{0, 0, 0, 1}));  // outside the ellipse, in the corner
}

TEST_F(OffscreenRenderTest, PngSpritesDrawAtTheirOwnPixelsPerUnit) {
    // A 50x20 green PNG, made by drawing one.
    const auto file = std::filesystem::temp_directory_path() / "nibbolt_green.png";
    {
        OffscreenTarget source(50, 20);
        SDL_SetRenderDrawColor(source.Raw(), 0, 255, 0, 255);
        SDL_RenderClear(source.Raw());
        source.SavePng(file);
    }
    // 10 pixels per unit turn 50x20 pixels into 5x2 units. The file is deleted right afterwards,
    // so the sprite must have taken in its pixels while loading and cannot read them when first
    // drawn.
    auto png = Sprite::FromFile(file, SpriteSettings{10.0f, {0.0f, 0.0f}, std::nullopt});
    std::filesystem::remove(file);
    EXPECT_FALSE(png->IsVector());
    EXPECT_EQ(png->Size(), (Vector2{5.0f, 2.0f}));
    auto* go = GameObject::Create("Banner");
    go->AddComponent<SpriteRenderer>()->sprite = png;  // pivot bottom-left at the origin: pixels 270..750 x 288..480
    OffscreenTarget target(540, 960);
    _engine.System<RenderSystem>().RenderFrame(target);
    // The other two samples lie 10 pixels left of the sprite and 8 above it, so a wrong pivot or
    // scale would colour one of them or leave this one black.
    EXPECT_TRUE(Near(target.PixelAt(300, 400), Color{0, 1, 0, 1}));
    EXPECT_TRUE(Near(target.PixelAt(260, 400), Color{0, 0, 0, 1}));
    EXPECT_TRUE(Near(target.PixelAt(300, 280), Color{0, 0, 0, 1}));
}

TEST_F(OffscreenRenderTest, SpritesOutsideTheViewAreNotRasterised) {
    // The view reaches only 5 * 9/16 = 2.8125 units to each side, so x 50 is far out of sight.
    MakeSprite("red_square", {50.0f, 0.0f, 0.0f});
    OffscreenTarget target(540, 960);
    _engine.System<RenderSystem>().RenderFrame(target);
    EXPECT_EQ(target.Renderer().SpriteRasterisations(), 0);
}

TEST_F(OffscreenRenderTest, HeadlessWithoutATargetNothingIsDrawnButTextsMeasure) {
    MakeSprite("red_square", {0.0f, 0.0f, 0.0f});
    auto& system = _engine.System<RenderSystem>();
    int overlays = 0;
    system.AddOverlay(0, [&](Renderer2D&) { ++overlays; });
    _engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(overlays, 0);
    // Text can be measured without a target, so code that depends on text sizes also works in a
    // headless run.
    EXPECT_GT(system.Renderer().MeasureText("Hello", TextStyle{}).x, 0.0f);
}

struct FillCase {
    const char* name;
    FillSettings fill;
    int filledX, filledY;  // a pixel inside the filled part
    int emptyX, emptyY;    // a pixel inside the part left empty
};
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

// Combines the render fixture with the case as parameter, so each case starts with a fresh engine
// and no overlays from another.
class SpriteFill : public OffscreenRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SpriteFill, DrawsOnlyTheFilledPart) {
    // The sprite covers pixels 100..300 x 100..300 of a 540x960 target (canvas 200..600 x 1320..1720).
    auto& system = _engine.System<RenderSystem>();
    auto sprite = LoadSprite("red_square");
    const FillSettings fill = GetParam().fill;
    // Canvas y counts up from the bottom: the rect's lower edge 1320 becomes pixel row (1920 -
    // 1320) / 2 = 300 and its upper edge 1720 becomes row 100. The overlay keeps references to
    // this test's locals and runs inside RenderFrame, while they still exist.
    system.AddOverlay(0, [&](Renderer2D& r) { r.DrawSpriteFilled(*sprite, {200, 1320, 400, 400}, Color::White(), fill); });
    OffscreenTarget target(540, 960);
    system.RenderFrame(target);
    const auto& c = GetParam();
    EXPECT_TRUE(Near(target.PixelAt(c.filledX, c.filledY), Color{1, 0, 0, 1}));
    EXPECT_FALSE(Near(target.PixelAt(c.emptyX, c.emptyY), Color{1, 0, 0, 1}));
}

// The number after the amount picks the starting side: 0 is left and 1 right for Horizontal, 0
// bottom and 1 top for Vertical, 0 bottom and 2 top for Radial360. RightQuarter fills pixels
// 250..300, so 290 is red and 230 is not. RadialThreeQuarters goes clockwise from the bottom
// through the left, top and right, which leaves the bottom-right quarter empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, SpriteFill,
    ::testing::Values(FillCase{"LeftHalf", {FillMethod::Horizontal, 0.5f, 0, true}, 150, 200, 250, 200},
                      FillCase{"RightQuarter", {FillMethod::Horizontal, 0.25f, 1, true}, 290, 200, 230, 200},
                      FillCase{"BottomHalf", {FillMethod::Vertical, 0.5f, 0, true}, 200, 250, 200, 150},
                      FillCase{"TopHalf", {FillMethod::Vertical, 0.5f, 1, true}, 200, 150, 200, 250},
                      // From the top, clockwise a quarter: the top-right quarter.
                      FillCase{"RadialQuarterClockwise", {FillMethod::Radial360, 0.25f, 2, true}, 250, 150, 150, 150},
                      FillCase{"RadialQuarterCounterClockwise", {FillMethod::Radial360, 0.25f, 2, false}, 150, 150, 250,
                               150},
                      FillCase{"RadialThreeQuarters", {FillMethod::Radial360, 0.75f, 0, true}, 150, 150, 250, 250}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenRenderTest, ClipsNest) {
    auto& system = _engine.System<RenderSystem>();
    system.AddOverlay(0, [](Renderer2D& r) {
        r.PushClip({0, 0, 540, 1920});
        // A nested clip can only narrow the outer one. Replacing it instead would let red through
        // up to canvas x 1080.
        r.PushClip({270, 0, 810, 1920});  // only canvas x 270..540 is left
        r.DrawRect({0, 0, 1080, 1920}, Color{1, 0, 0, 1});
        r.PopClip();
        r.PopClip();
        r.DrawRect({0, 0, 1080, 100}, Color{0, 1, 0, 1});
    });
    OffscreenTarget target(540, 960);
    system.RenderFrame(target);
    // Canvas x 270..540 is pixels 135..270, so 200 is inside, while 100 is cut off by the inner
    // clip and 300 by the outer one.
    EXPECT_TRUE(Near(target.PixelAt(200, 400), Color{1, 0, 0, 1}));
    EXPECT_TRUE(Near(target.PixelAt(100, 400), Color{0, 0, 0, 1}));
    EXPECT_TRUE(Near(target.PixelAt(300, 400), Color{0, 0, 0, 1}));
    // Pixel x 400 is canvas x 800, outside the first clip, so the green strip shows there only if
    // both clips were popped. Its canvas y 0..100 is pixel rows 910..960 at the bottom.
    EXPECT_TRUE(Near(target.PixelAt(400, 955), Color{0, 1, 0, 1}));
}

}  // namespace
