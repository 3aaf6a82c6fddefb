// The mascot's controls around an interstitial in the bought-out Fish Dock, with the systems a window run has: the
// ad's pointer gate, the UI's pointer routing, the floor's joystick and the zoom buttons, the ad answered on its
// overlay. The player taps a warning icon, steers while the camera visits its source, the ad comes during that
// visit and is let go and skipped: right after, the keys, a drag and the zoom buttons work again.
#include "game/Content/ShippedContent.h"

#include "game/Cameras/CameraManager.h"
#include "game/Generators/Generator.h"
#include "game/Player/PlayerController.h"
#include "game/UI/MarketsScreenAtStart.h"

#include "harness/Harness.h"

#include "engine/base/RunOptions.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/StandardSystems.h"
#include "engine/platform/ads/AdService.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTargetResolver.h"

#include <gtest/gtest.h>

#include <optional>

namespace game::content {
namespace {

using engine::Vector2;

constexpr const char* kInterstitial = "Interstitial_Android";
constexpr const char* kZoomIn = "MarketUI/MenuBar/Zoom/ZoomInButton";
// A spot of open floor below the mascot, in window pixels.
constexpr Vector2 kFloor{270.0f, 640.0f};

class MascotAfterAnAd : public ShippedContent {
protected:
    void SetUp() override {
        ShippedContent::SetUp();
        PlayTestSaveIn("1.1-Market5UnlockedFull", MarketType::Market5);
        // Before the scene's canvases: the pointer is latched and gated before the UI routes it.
        engine::StandardSystems::Install(h.Engine(), engine::RunOptions{});
        engine::AdUnitScript byPlayer;
        byPlayer.show = engine::AdShowOutcome::Overlay;
        Ads().ScriptDefault(byPlayer);
        Ads().Initialize("game", true, nullptr);
        h.Step();
        Ads().Load(kInterstitial, nullptr);
        h.LoadScene("Market5");
        h.Step(2);
        CloseMarketsScreen(h);
    }
    void TearDown() override {
        engine::Input::Reset();
        _harness.reset();  // the scene goes before the game it plays
        ShippedContent::TearDown();
    }

    engine::AdService& Ads() { return h.Engine().System<engine::AdService>(); }
    static engine::Transform& Mascot() { return *PlayerController::Instance()->transform(); }
    static float Zoom() { return CameraManager::Instance()->virtualCamera->orthographicSize; }

    void Tap(Vector2 window) {
        engine::Input::PointerDown(window);
        engine::Input::PointerUp(window);
        h.Step();
    }
    // Where the first warning icon of the row is, in window pixels.
    Vector2 WarningIcon() {
        h.Engine().System<engine::UiSystem>().RefreshLayout();
        for (engine::Transform* child : h.Find("MarketUI/Warnings")->transform()->Children()) {
            engine::GameObject* icon = child->gameObject();
            if (icon->ActiveSelf())
                return engine::Screen::CanvasToWindow(icon->GetComponent<engine::RectTransform>()->CanvasRect().Center());
        }
        ADD_FAILURE() << "no warning icon";
        return {};
    }
    // How far the mascot goes in this many seconds of play.
    Vector2 Walked(double seconds) {
        const engine::Vector3 from = Mascot().Position();
        h.StepSeconds(seconds);
        const engine::Vector3 to = Mascot().Position();
        return {to.x - from.x, to.y - from.y};
    }

    std::optional<harness::Harness> _harness{std::in_place};
    harness::Harness& h = *_harness;
};

TEST_F(MascotAfterAnAd, AnswersKeysDragsAndZoomOnceAnAdThatCutACameraVisitIsSkipped) {
    h.Engine().FindObjectOfType<Generator>()->Break();
    h.Step();
    Tap(WarningIcon());
    h.Step();
    ASSERT_FALSE(CameraManager::Instance()->IsFollowingPlayer()) << "the camera visits the broken generator";

    // Steering left while the camera is away; the ad comes during the visit and the finger comes up under it.
    engine::Input::PointerDown(kFloor);
    h.Step();
    engine::Input::SetPointer({kFloor.x - 60.0f, kFloor.y});
    h.Step();
    Ads().Show(kInterstitial, nullptr);
    h.Step();
    ASSERT_TRUE(Ads().Overlay().AdOpen());
    ASSERT_FALSE(CameraManager::Instance()->IsFollowingPlayer()) << "the ad opened during the visit";
    h.StepSeconds(0.5);
    engine::Input::PointerUp({kFloor.x - 60.0f, kFloor.y});
    h.StepSeconds(5.0);
    Tap(engine::Screen::CanvasToWindow(engine::AdOverlay::SkipButtonRect().Center()));
    h.Step();
    ASSERT_FALSE(Ads().Overlay().AdOpen());

    const float speed = GameStateViewModel::GameStatePlayerViewModel().MovementSpeed();
    EXPECT_NEAR(Walked(0.5).Magnitude(), 0.0f, 1e-3f) << "nothing steers once the ad is gone";

    engine::Input::SetKey(engine::Key::Right, true);
    const Vector2 byKey = Walked(0.5);
    engine::Input::SetKey(engine::Key::Right, false);
    EXPECT_GT(byKey.x, 0.4f * speed) << "the key moves the mascot";

    engine::Input::PointerDown(kFloor);
    h.Step();
    engine::Input::SetPointer({kFloor.x, kFloor.y - 60.0f});
    const Vector2 byDrag = Walked(0.5);
    engine::Input::PointerUp({kFloor.x, kFloor.y - 60.0f});
    h.Step();
    EXPECT_GT(byDrag.y, 0.4f * speed) << "a drag steers the mascot";

    ASSERT_FLOAT_EQ(Zoom(), CameraManager::DEFAULT_ZOOM);
    const std::optional<Vector2> zoomIn = engine::UiTargetResolver::WindowCenter(kZoomIn);
    ASSERT_TRUE(zoomIn);
    Tap(*zoomIn);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Zoom(), CameraManager::CLOSEUP_ZOOM) << "the zoom button zooms";
}

}  // namespace
}  // namespace game::content
