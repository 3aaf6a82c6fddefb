/*
 * Checks the camera's mapping between world, window and canvas, then the rig that moves a camera
 * after a target. The canvas keeps a 9:16 shape inside any window, so the projection tests run
 * over windows that fit it, are too wide or are too tall. The follow tests step frames by hand and
 * compare the remaining gap with the damping formula. World y points up while window y points
 * down, which is why the top of the view is the smaller screen value.
 */
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Screen.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class CameraTest : public render_test::RenderFixture {};

struct WindowSize {
    int width, height;
};
void PrintTo(const WindowSize& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBackLandsOnTheSamePoint) {
    Screen::SetSize(GetParam().width, GetParam().height);
    Camera* camera = MakeCamera({3.0f, -2.0f, -10.0f}, 6.0f);
    for (Vector3 world : {Vector3{3, -2, 0}, Vector3{0.5f, 1.25f, 0}, Vector3{-4, -9, 0}, Vector3{7.5f, 3, 0}}) {
        // The points lie at z 0 and the camera at z -10, so screen.z has to carry the depth for
        // the way back to restore z.
        Vector3 screen = camera->WorldToScreenPoint(world);
        Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
        EXPECT_NEAR(back.z, world.z, 1e-4f);
    }
}

TEST_P(CameraRoundTrip, TheViewFillsTheLetterboxedCanvas) {
    Screen::SetSize(GetParam().width, GetParam().height);
    Camera* camera = MakeCamera({3.0f, -2.0f, 0.0f}, 6.0f);
    // In a 1000x700 window the canvas is 393.75 wide and starts at x 303.125; in 700x1600 it is
    // about 1244.4 high and starts at y 177.8. The checks use the viewport's offsets, so ignoring
    // the bars would fail in these two sizes.
    const RectF viewport = Screen::CanvasViewport();
    // The camera's centre is the canvas's centre; orthographicSize up is the canvas's top edge.
    Vector3 centre = camera->WorldToScreenPoint({3.0f, -2.0f, 0.0f});
    EXPECT_NEAR(centre.x, viewport.x + viewport.width * 0.5f, 1e-3f);
    EXPECT_NEAR(centre.y, viewport.y + viewport.height * 0.5f, 1e-3f);
    Vector3 top = camera->WorldToScreenPoint({3.0f, 4.0f, 0.0f});
    EXPECT_NEAR(top.y, viewport.y, 1e-3f);
    // Width follows the canvas's 9:16: 6 * 9/16 world units to the right edge.
    Vector3 right = camera->WorldToScreenPoint({3.0f + 6.0f * 1080.0f / 1920.0f, -2.0f, 0.0f});
    EXPECT_NEAR(right.x, viewport.x + viewport.width, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CameraRoundTrip,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1000, 700}, WindowSize{700, 1600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(CameraTest, TheSamePointLandsOnTheSameCanvasSpotAtAnyWindowSize) {
    Camera* camera = MakeCamera({1.0f, 1.0f, 0.0f});
    const Vector3 world{2.5f, -1.0f, 0.0f};
    Screen::SetSize(540, 960);
    Vector2 small = Screen::WindowToCanvas(camera->WorldToScreenPoint(world).XY());
    Screen::SetSize(1600, 900);
    Vector2 wide = Screen::WindowToCanvas(camera->WorldToScreenPoint(world).XY());
    EXPECT_NEAR(small.x, wide.x, 1e-2f);
    EXPECT_NEAR(small.y, wide.y, 1e-2f);
    // The point is 1.5 units right of the camera, and one unit is 192 canvas units (1920 over a
    // view 10 units high), which gives 540 + 288 = 828.
    EXPECT_NEAR(camera->WorldToCanvasPoint(world).x, 540.0f + 1.5f * 192.0f, 1e-3f);
}

// The tagged camera wins although it was created second. An inactive object or a disabled
// component takes its camera out of the choice, down to null when none is left.
TEST_F(CameraTest, MainPrefersTheCameraTaggedMainCamera) {
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), other);
    Camera* main = MakeCamera();
    EXPECT_EQ(Camera::Main(), main);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// The rig is given no camera here, so in these tests it has to find the main one by itself.
class FollowCameraTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        camera = MakeCamera({0.0f, 0.0f, -10.0f});
        target = GameObject::Create("Target")->transform();
        rig = GameObject::Create("Rig")->AddComponent<FollowCamera>();
        rig->orthographicSize = 13.0f;
    }
    Camera* camera = nullptr;
    Transform* target = nullptr;
    FollowCamera* rig = nullptr;
};

// The first frame jumps straight to the target, so a scene does not open with the camera sliding
// in. After that each axis has its own damping time.
TEST_F(FollowCameraTest, SnapsOnItsFirstFrameThenClosesTheGapWithDamping) {
    rig->follow = target;
    target->SetPosition({4.0f, 2.0f, 0.0f});
    _engine.Frame(0.1f);
    EXPECT_EQ(camera->transform()->Position(), (Vector3{4.0f, 2.0f, -10.0f}));  // keeps its depth
    EXPECT_EQ(camera->orthographicSize, 13.0f);

    rig->xDamping = 1.0f;
    rig->yDamping = 0.0f;
    target->SetPosition({14.0f, 12.0f, 0.0f});
    for (int i = 0; i < 10; ++i) _engine.Frame(0.1f);  // one damping time
    Vector3 p = camera->transform()->Position();
    // The part of the gap that remains is 0.01 to the power of elapsed time over damping time.
    // Here that is 0.01^(1/1), so a gap of 10 shrinks to 0.1 and x reaches 13.9.
    EXPECT_NEAR(p.x, 14.0f - 10.0f * 0.01f, 1e-3f);  // 1% of the gap is left after the damping time
    EXPECT_EQ(p.y, 12.0f);                           // no damping: on target at once
}

TEST_F(FollowCameraTest, HalfTheDampingTimeLeavesATenthOfTheGap) {
    rig->follow = target;
    // Uses up the first-frame snap while the target is still at the origin; otherwise the later
    // move would be reached at once.
    _engine.Frame(0.1f);
    rig->xDamping = 2.0f;
    target->SetPosition({10.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) _engine.Frame(0.1f);
    // 1 s of a 2 s damping time leaves 0.01^0.5 = 0.1 of the gap, so 1 of the 10 units remains.
    EXPECT_NEAR(camera->transform()->Position().x, 9.0f, 1e-3f);
}

TEST_F(FollowCameraTest, WithoutATargetItOnlySetsTheSize) {
    _engine.Frame(0.1f);
    EXPECT_EQ(camera->transform()->Position(), (Vector3{0.0f, 0.0f, -10.0f}));
    EXPECT_EQ(camera->orthographicSize, 13.0f);
}

TEST_F(FollowCameraTest, WithoutItsCameraItDrivesTheMainOneAndFindsTheNextWhenThatOneGoes) {
    _engine.Frame(0.1f);
    EXPECT_EQ(rig->camera.Get(), camera);
    Object::Destroy(camera->gameObject());
    // A frame with no camera at all has to pass without trouble before the replacement exists.
    _engine.Frame(0.1f);
    Camera* next = MakeCamera({1.0f, 1.0f, -10.0f});
    _engine.Frame(0.1f);
    EXPECT_EQ(rig->camera.Get(), next);
    // The new camera gets the rig's size as well, not only its place in the reference.
    EXPECT_EQ(next->orthographicSize, 13.0f);
}

TEST_F(FollowCameraTest, ADestroyedTargetLeavesTheCameraWhereItIs) {
    rig->follow = target;
    target->SetPosition({3.0f, 3.0f, 0.0f});
    _engine.Frame(0.1f);
    Object::Destroy(target->gameObject());
    _engine.Frame(0.1f);
    _engine.Frame(0.1f);
    // The rig must treat the destroyed target like none at all: the camera neither jumps to the
    // origin nor moves on.
    EXPECT_EQ(camera->transform()->Position(), (Vector3{3.0f, 3.0f, -10.0f}));
}

}  // namespace
