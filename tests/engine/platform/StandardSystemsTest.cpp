#include "engine/platform/StandardSystems.h"

#include "ads/AdListenerRecorder.h"
#include "engine/base/Log.h"
#include "engine/base/RunOptions.h"
#include "engine/base/UrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/ads/AdService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "harness/ChildProcesses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

// A run's frames reap the browser openers the game started: the privacy-policy link on a machine without a
// browser, whose opener fails.
TEST(StandardSystemsTest, TheFramesReapAFailedOpenerAndWarnWithItsAddress) {
    LogCapture log;
    Engine engine;
    StandardSystems::Install(engine, RunOptions{});
    UrlOpener::SetOpener("false");
    ASSERT_TRUE(UrlOpener::Open("https://pollivane.example/privacyPolicy/Pollivane"));
    for (int frame = 0; frame < 500 && UrlOpener::RunningCount() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.Frame(1.0f / 60.0f);
    }
    UrlOpener::SetOpener("xdg-open");

    EXPECT_EQ(UrlOpener::RunningCount(), 0u);
    EXPECT_FALSE(harness::AZombieChildRemains());
    EXPECT_THAT(log.Lines(LogLevel::Warning),
                ::testing::ElementsAre(
                    "false could not open https://pollivane.example/privacyPolicy/Pollivane: it exited with status 1"));
}

// ---- an ad's overlay above the UI, as a window run has them ---------------------------------------------------

constexpr const char* kInterstitial = "Interstitial_Android";

// A run's systems over a floor that is one joystick from edge to edge, with a banner shown and an interstitial
// loaded; the ad service answers on its overlay, as in a window. Points are canvas units.
class AdAboveTheFloor : public ::testing::Test {
protected:
    AdAboveTheFloor() {
        Screen::Reset();
        Input::Reset();
        StandardSystems::Install(engine, RunOptions{});
        AdUnitScript byPlayer;
        byPlayer.show = AdShowOutcome::Overlay;
        ads.ScriptDefault(byPlayer);
        ads.Initialize("game", true, &recorder);
        Frame();
        ads.Load(kInterstitial, &recorder);
        ads.LoadBanner("Main_banner", {});
        Frame();
        ads.ShowBanner("Main_banner", {[this] { ++bannerClicks; }, {}, {}});

        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        auto* floor = GameObject::Create("Floor", canvas->transform());
        auto* area = floor->AddComponent<RectTransform>();
        area->anchorMin = {0.0f, 0.0f};
        area->anchorMax = {1.0f, 1.0f};
        area->sizeDelta = {0.0f, 0.0f};
        floor->AddComponent<Image>();
        joystick = floor->AddComponent<FloatingJoystick>();
        Frame();
        recorder.Lines.clear();
    }
    ~AdAboveTheFloor() override {
        Input::Reset();
        Screen::Reset();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
    }
    static Vector2 Window(Vector2 canvas) { return Screen::CanvasToWindow(canvas); }
    void Press(Vector2 at) {
        Input::PointerDown(Window(at));
        Frame();
    }
    void MoveTo(Vector2 at) {
        Input::SetPointer(Window(at));
        Frame();
    }
    void Release(Vector2 at) {
        Input::PointerUp(Window(at));
        Frame();
    }
    void Tap(Vector2 at) {
        Input::PointerDown(Window(at));
        Input::PointerUp(Window(at));
        Frame();
    }
    // The overlay opens on the frame after the request.
    void ShowInterstitial() {
        ads.Show(kInterstitial, &recorder);
        Frame();
        ASSERT_TRUE(ads.Overlay().AdOpen());
    }
    Vector2 Steering() const { return joystick->Direction(); }

    Engine engine;
    AdService& ads = engine.System<AdService>();
    testing::AdListenerRecorder recorder;
    FloatingJoystick* joystick = nullptr;
    int bannerClicks = 0;
};

MATCHER(AtRest, "at rest") {
    *result_listener << "steers (" << arg.x << ", " << arg.y << ")";
    return arg.x == 0.0f && arg.y == 0.0f;
}

// The player steers when the interstitial comes, lets go under it and skips it: the ad's coming lets go of the
// joystick, and neither the release nor the skip reaches the floor, which steers again at its next touch.
TEST_F(AdAboveTheFloor, AnAdThatOpensOverAHeldJoystickLetsItGo) {
    Press({540.0f, 900.0f});
    MoveTo({440.0f, 900.0f});
    ASSERT_FLOAT_EQ(Steering().x, -1.0f);

    ShowInterstitial();
    Frame();
    EXPECT_THAT(Steering(), AtRest()) << "while the ad plays";
    MoveTo({640.0f, 900.0f});
    Release({640.0f, 900.0f});
    Frame();
    EXPECT_THAT(Steering(), AtRest());
    EXPECT_THAT(recorder.Lines, ::testing::Not(::testing::Contains(::testing::HasSubstr("ShowClick"))))
        << "the steering finger did not tap the ad";

    Frame(5 * 60);
    Tap(AdOverlay::SkipButtonRect().Center());
    Frame();
    EXPECT_FALSE(ads.Overlay().AdOpen());
    EXPECT_THAT(recorder.Lines, ::testing::Contains(::testing::EndsWith("ShowComplete Interstitial_Android SKIPPED")));
    EXPECT_THAT(Steering(), AtRest()) << "after the ad";

    Press({540.0f, 900.0f});
    MoveTo({540.0f, 1000.0f});
    EXPECT_FLOAT_EQ(Steering().y, 1.0f);
    Release({540.0f, 1000.0f});
    EXPECT_THAT(Steering(), AtRest());
}

// A drag of the joystick that ends over the banner strip ends on the floor: the banner takes only what goes down
// on it.
TEST_F(AdAboveTheFloor, AJoystickLetGoOverTheBannerRestsAndTheBannerIsNotClicked) {
    const Vector2 onBanner = ads.Overlay().BannerRect().Center();
    Press({onBanner.x, 600.0f});
    MoveTo(onBanner);
    ASSERT_FLOAT_EQ(Steering().y, -1.0f);
    Release(onBanner);
    Frame();
    EXPECT_THAT(Steering(), AtRest());
    EXPECT_EQ(bannerClicks, 0);

    Tap(onBanner);
    Frame();
    EXPECT_EQ(bannerClicks, 1);
    EXPECT_THAT(Steering(), AtRest());
}

}  // namespace
}  // namespace engine
