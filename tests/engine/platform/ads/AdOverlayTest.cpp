/*
 * Checks the ad overlay first on its own and then inside the ad service. The first tests move an
 * AdOverlay forward by hand and read back its countdown, hit tests and drawn texts; the later ones
 * open an ad or banner through AdService, run whole engine frames and send taps through the static
 * Input state. A tap goes from a canvas point to window coordinates, through Input to
 * HandlePointer, and its callback reaches the test on a later frame. So the pointer tests run a
 * frame after the request, tap, and run another frame before they read the result.
 */
#include "engine/platform/ads/AdOverlay.h"

#include "AdListenerRecorder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/ads/AdService.h"
#include "engine/render/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::AdListenerRecorder;

constexpr float kFrame = 1.0f / 60.0f;

// Keeps the texts and rectangles of one drawn frame.
class RecordingRenderer final : public Renderer2D {
public:
    void DrawSprite(const Sprite&, const RectF&, Color, float, bool, bool) override {}
    void DrawSpriteFilled(const Sprite&, const RectF&, Color, const FillSettings&) override {}
    void DrawRect(const RectF& rect, Color) override { Rects.push_back(rect); }
    // The text is copied into a string because the view may point at a buffer that is gone once
    // the draw call returns.
    void DrawText(std::string_view text, const TextStyle&, const RectF&) override { Texts.emplace_back(text); }
    // A zero size is enough because no test here looks at where a text is placed.
    Vector2 MeasureText(std::string_view, const TextStyle&) override { return {}; }
    void PushClip(const RectF&) override {}
    void PopClip() override {}

    std::vector<RectF> Rects;
    std::vector<std::string> Texts;
};

// Uses a new renderer for each call, so the result holds one frame's texts in draw order and
// nothing from earlier draws.
std::vector<std::string> DrawnTexts(const AdOverlay& overlay) {
    RecordingRenderer renderer;
    overlay.Draw(renderer);
    return renderer.Texts;
}

TEST(AdOverlay, CountsDownOffersSkipAfterAFewSecondsAndCloseAtTheEnd) {
    AdOverlay overlay;
    overlay.OpenAd("Rewarded_Android");
    EXPECT_EQ(overlay.SecondsLeft(), 15);
    EXPECT_FALSE(overlay.SkipAvailable());
    EXPECT_THAT(DrawnTexts(overlay), ElementsAre("Test ad", "Rewarded_Android", "15"));

    // The countdown rounds up: 15 - 4.9 leaves 10.1 seconds, which reads as 11. Skip needs the
    // full 5 seconds, so its place still counts as the ad itself.
    overlay.Advance(4.9f);
    EXPECT_EQ(overlay.SecondsLeft(), 11);
    EXPECT_FALSE(overlay.SkipAvailable());
    EXPECT_EQ(overlay.HitTest(AdOverlay::SkipButtonRect().Center()), AdOverlay::Hit::Ad);

    overlay.Advance(0.1f);
    EXPECT_TRUE(overlay.SkipAvailable());
    EXPECT_FALSE(overlay.CloseAvailable());
    EXPECT_THAT(DrawnTexts(overlay), ElementsAre("Test ad", "Rewarded_Android", "10", "Skip"));
    EXPECT_EQ(overlay.HitTest(AdOverlay::SkipButtonRect().Center()), AdOverlay::Hit::Skip);
    EXPECT_EQ(overlay.HitTest(AdOverlay::CloseButtonRect().Center()), AdOverlay::Hit::Ad);

    // This brings the total to 4.9 + 0.1 + 10 = 15 seconds. Close now replaces Skip, and the
    // counter is no longer drawn although SecondsLeft still answers 0.
    overlay.Advance(10.0f);
    EXPECT_EQ(overlay.SecondsLeft(), 0);
    EXPECT_TRUE(overlay.CloseAvailable());
    EXPECT_FALSE(overlay.SkipAvailable());
    EXPECT_THAT(DrawnTexts(overlay), ElementsAre("Test ad", "Rewarded_Android", "Close"));
    EXPECT_EQ(overlay.HitTest(AdOverlay::CloseButtonRect().Center()), AdOverlay::Hit::Close);
    EXPECT_EQ(overlay.HitTest(AdOverlay::SkipButtonRect().Center()), AdOverlay::Hit::Ad);
}

TEST(AdOverlay, AnOpenAdCoversTheBannerAndTheWholeCanvas) {
    AdOverlay overlay;
    overlay.ShowBanner(BannerPosition::BottomCenter);
    const Vector2 onBanner = overlay.BannerRect().Center();
    EXPECT_EQ(overlay.HitTest(onBanner), AdOverlay::Hit::Banner);
    EXPECT_EQ(overlay.HitTest({540.0f, 1000.0f}), AdOverlay::Hit::None);

    overlay.OpenAd("Interstitial_Android");
    EXPECT_EQ(overlay.HitTest(onBanner), AdOverlay::Hit::Ad);
    RecordingRenderer renderer;
    overlay.Draw(renderer);
    // ASSERT rather than EXPECT, since the next line indexes the second rectangle and must not run
    // when there are fewer.
    ASSERT_GE(renderer.Rects.size(), 2u);
    EXPECT_EQ(renderer.Rects[1], (RectF{0.0f, 0.0f, 1080.0f, 1920.0f}));  // drawn over the banner strip
}

TEST(AdOverlay, TheBannerStripSitsAtItsPosition) {
    struct Case {
        BannerPosition position;
        float left, bottom;
    };
    // The canvas is 1080 by 1920 with y growing upwards, and the strip is 900 by 140. A right-hand
    // strip starts at 1080 - 900 = 180 and a centred one at 90; a top strip has its bottom at 1920
    // - 140 = 1780 and a middle one at 890.
    const Case cases[] = {{BannerPosition::TopLeft, 0.0f, 1780.0f},     {BannerPosition::TopCenter, 90.0f, 1780.0f},
                          {BannerPosition::TopRight, 180.0f, 1780.0f},  {BannerPosition::BottomLeft, 0.0f, 0.0f},
                          {BannerPosition::BottomCenter, 90.0f, 0.0f},  {BannerPosition::BottomRight, 180.0f, 0.0f},
                          {BannerPosition::Center, 90.0f, 890.0f}};
    for (const Case& c : cases) {
        AdOverlay overlay;
        overlay.ShowBanner(c.position);
        EXPECT_EQ(overlay.BannerRect(), (RectF{c.left, c.bottom, 900.0f, 140.0f})) << Name(c.position);
    }
}

// ---- the overlay inside the service, driven by the pointer ----------------------------------------------------

struct PointerCase {
    // Becomes the end of the test name, so gtest needs it unique and made of letters, digits and
    // underscores.
    const char* name;
    float secondsWatched;
    // A function rather than a rectangle, so a row can name the overlay's own static functions and
    // the test asks for the place when it taps.
    RectF (*target)();
    std::vector<std::string> expected;
    bool stillOpen;
};

// gtest finds this by argument-dependent lookup and prints the case name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

RectF AdBody() { return {440.0f, 900.0f, 200.0f, 200.0f}; }

// SetUp initialises the service on frame 1, loads Rewarded_Android on frame 2 and empties the
// recorder, so a show requested at the start of a test begins on frame 3. The TEST_F tests share
// this parameterised fixture, which works as long as they do not call GetParam.
class AdOverlayPointerTest : public ::testing::TestWithParam<PointerCase> {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::Reset();
        AdUnitScript player;
        // With this outcome the ad stays open until a tap on Skip or Close ends it, instead of
        // finishing by itself.
        player.show = AdShowOutcome::Overlay;
        ads.ScriptDefault(player);
        ads.Initialize("game", true, &recorder);
        Frames(1);
        ads.Load("Rewarded_Android", &recorder);
        Frames(1);
        recorder.Lines.clear();
    }
    void TearDown() override { Input::Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // A tap at a canvas point, seen by the overlay as the window backend would deliver it.
    bool Tap(Vector2 canvasPoint) {
        // Press and release both come before BeginFrame, so the overlay sees a complete tap in one
        // input frame.
        const Vector2 window = Screen::CanvasToWindow(canvasPoint);
        Input::PointerDown(window);
        Input::PointerUp(window);
        Input::BeginFrame();
        return ads.HandlePointer();
    }

    // The order matters: ads is bound from engine, so engine has to be built first.
    Engine engine;
    AdService& ads = engine.System<AdService>();
    AdListenerRecorder recorder;
};

TEST_P(AdOverlayPointerTest, ATapDecidesTheOutcome) {
    const PointerCase& c = GetParam();
    ads.Show("Rewarded_Android", &recorder);
    Frames(1);
    ASSERT_TRUE(ads.Overlay().AdOpen());
    // Time is counted from the frame that opened the ad: 5.0 seconds give 300 frames and 4.5 give
    // 270.
    Frames(static_cast<int>(c.secondsWatched * 60.0f));

    EXPECT_TRUE(Tap(c.target().Center()));
    Frames(1);
    recorder.Lines.erase(recorder.Lines.begin());  // the start
    // Cuts off the frame number, which differs from row to row: "304: ShowComplete ..." becomes
    // "ShowComplete ...".
    for (auto& line : recorder.Lines) line = line.substr(line.find(' ') + 1);
    EXPECT_EQ(recorder.Lines, c.expected);
    EXPECT_EQ(ads.Overlay().AdOpen(), c.stillOpen);
    EXPECT_EQ(ads.IsShowing(), c.stillOpen);
}

// Skip is tried at 5 and 4.5 seconds and Close at 15 and 10, on both sides of the moment each is
// offered. A tap that comes too early is a click on the ad, which leaves it open.
INSTANTIATE_TEST_SUITE_P(
    Taps, AdOverlayPointerTest,
    ::testing::Values(
        PointerCase{"SkipAfterFiveSeconds", 5.0f, &AdOverlay::SkipButtonRect,
                    {"ShowComplete Rewarded_Android SKIPPED"}, false},
        PointerCase{"SkipTooEarlyIsAClick", 4.5f, &AdOverlay::SkipButtonRect, {"ShowClick Rewarded_Android"}, true},
        PointerCase{"CloseAtTheEnd", 15.0f, &AdOverlay::CloseButtonRect, {"ShowComplete Rewarded_Android COMPLETED"},
                    false},
        PointerCase{"CloseBeforeTheEndIsAClick", 10.0f, &AdOverlay::CloseButtonRect, {"ShowClick Rewarded_Android"},
                    true},
        PointerCase{"AdBodyIsAClick", 1.0f, &AdBody, {"ShowClick Rewarded_Android"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdOverlayPointerTest, TheAdStartsOnScreenAndTheCountdownRunsOnUnscaledTime) {
    ads.Show("Rewarded_Android", &recorder);
    EXPECT_FALSE(ads.Overlay().AdOpen());
    Frames(1);
    EXPECT_THAT(recorder.Lines, ElementsAre("3: ShowStart Rewarded_Android"));
    EXPECT_TRUE(ads.Overlay().AdOpen());
    Time::SetTimeScale(0.0f);
    // Scaled time stands still here, yet 60 frames of 1/60 second take the countdown from 15 to
    // 14.
    Frames(60);
    EXPECT_EQ(ads.Overlay().SecondsLeft(), 14);
    Frames(60 * 20);  // an ad nobody closes stays on screen
    EXPECT_TRUE(ads.Overlay().AdOpen());
    EXPECT_THAT(recorder.Lines, ElementsAre("3: ShowStart Rewarded_Android"));
}

TEST_F(AdOverlayPointerTest, ABannerTapIsABannerClickAndElsewhereIsNotTaken) {
    std::vector<std::string> clicks;
    ads.LoadBanner("Main_banner", {});
    Frames(1);
    ads.ShowBanner("Main_banner", {[&] { clicks.push_back("click"); }, {}, {}});
    Frames(1);

    EXPECT_FALSE(Tap({540.0f, 1000.0f}));
    EXPECT_TRUE(Tap(ads.Overlay().BannerRect().Center()));
    // HandlePointer only queues the click; the next frame delivers it.
    EXPECT_THAT(clicks, IsEmpty());
    Frames(1);
    EXPECT_THAT(clicks, ElementsAre("click"));
}

TEST_F(AdOverlayPointerTest, APressWithoutReleaseDecidesNothing) {
    ads.Show("Rewarded_Android", &recorder);
    // One frame opens the ad and 360 more make 6 seconds, past the 5 that Skip needs, so only the
    // missing release keeps the ad open.
    Frames(1 + 6 * 60);
    Input::PointerDown(Screen::CanvasToWindow(AdOverlay::SkipButtonRect().Center()));
    Input::BeginFrame();
    EXPECT_TRUE(ads.HandlePointer());
    Frames(1);
    EXPECT_THAT(recorder.Lines, Not(Contains(::testing::HasSubstr("ShowComplete"))));
    EXPECT_TRUE(ads.Overlay().AdOpen());
}

}  // namespace
}  // namespace engine
