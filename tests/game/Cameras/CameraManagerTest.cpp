/*
 * Checks how the camera visits queued targets and returns to the mascot, and how zoom and damping
 * change on the way. Requests wait in a queue and are served in order as frames are stepped; once
 * it is empty, the camera goes back to whatever the player lookup returns. The tests read the
 * focus from the manager and the actual zoom and damping from the follow camera that it drives.
 */
#include "game/Cameras/CameraManager.h"

#include "engine/core/Object.h"
#include "engine/base/Log.h"
#include "engine/render/FollowCamera.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Frames of 1/32 s, so visits of 1.5 s are whole numbers of frames with no rounding left over.
constexpr float kFrame = 1.0f / 32.0f;

class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() {
        engine::Log::SetStderrEnabled(false);
        // Set before the scene loads, so the manager has a mascot to find from its first frame. It
        // captures this fixture, so the destructor takes it away again.
        CameraManager::SetPlayerLookup([this] { return Object("Mascot"); });
        _harness.LoadScene("Camera");
        _camera = CameraManager::Instance();
        _rig = _harness.Find("Main Camera")->GetComponent<engine::FollowCamera>();
    }
    ~CameraManagerTest() override {
        CameraManager::SetPlayerLookup(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    // Returns null for a name that is not in the scene, and the lookup above passes that on.
    engine::Transform* Object(const std::string& name) {
        auto* go = _harness.Find(name);
        return go ? go->transform() : nullptr;
    }
    void Run(double seconds) { _harness.StepSeconds(seconds, kFrame); }
    std::string Focus() const {
        auto* target = _camera->CurrentFocusTarget();
        return target ? target->gameObject()->Name() : "none";
    }
    // What the camera showed, frame by frame, as runs of "<target> <frames>".
    std::vector<std::string> Watch(float seconds) {
        std::vector<std::string> runs;
        std::string last;
        int frames = 0;
        // Does nothing before the first frame, when no run has been counted yet.
        auto flush = [&] {
            if (frames) runs.push_back(last + " " + std::to_string(frames));
        };
        // Adding 0.5 rounds to the nearest whole frame, so 4 s at 1/32 s make 128 frames.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) {
            _harness.Step(1, kFrame);
            // The following flag is part of the text, so a switch between visiting and following
            // starts a new run even if the target stays the same.
            std::string now = Focus() + (_camera->IsFollowingPlayer() ? " (following)" : "");
            if (now != last) {
                flush();
                last = now;
                frames = 0;
            }
            ++frames;
        }
        flush();
        return runs;
    }

    harness::Harness _harness{NIBBOLT_TEST_FIXTURES "/services"};
    // Both point to components of the loaded scene, which owns them.
    CameraManager* _camera = nullptr;
    engine::FollowCamera* _rig = nullptr;
};

TEST_F(CameraManagerTest, TheFirstFrameReturnsToTheMascotAtTheDefaultZoom) {
    ASSERT_NE(_camera, nullptr);
    EXPECT_FALSE(_camera->IsFollowingPlayer());  // the player cannot act before the first frame
    _harness.Step(1, kFrame);
    EXPECT_TRUE(_camera->IsFollowingPlayer());
    EXPECT_EQ(Focus(), "Mascot");
    Run(1.1);
    EXPECT_FLOAT_EQ(_rig->orthographicSize, CameraManager::DEFAULT_ZOOM);
    EXPECT_FLOAT_EQ(_rig->xDamping, 0.5f);
    EXPECT_FLOAT_EQ(_rig->yDamping, 0.75f);
}

TEST_F(CameraManagerTest, QueuedFocusesAreShownBackToBackSkippingADestroyedTargetThenTheMascot) {
    Run(1.0);
    _camera->AddFollowTarget(Object("Shelf"), 1.5f, 13.0f);
    _camera->AddFollowTarget(Object("Register"), 1.5f, 13.0f);
    _camera->AddFollowTarget(Object("Generator"), 1.5f, 13.0f);
    // Destroyed while still waiting in the queue. Its turn must cost no frame: 48 for the shelf,
    // 48 for the generator and 32 for the mascot add up to the 128 watched, with 1.5 s being 48
    // frames.
    engine::Object::Destroy(Object("Register")->gameObject());
    EXPECT_TRUE(_camera->IsFollowingPlayer());  // the request starts at the next frame step

    EXPECT_EQ(Watch(4.0f), (std::vector<std::string>{"Shelf 48", "Generator 48", "Mascot (following) 32"}));
    EXPECT_FLOAT_EQ(_rig->orthographicSize, 13.0f);
}

TEST_F(CameraManagerTest, AVisitDampsAtTwoAndTheReturnEasesBackToTheSceneDamping) {
    Run(1.0);
    _camera->AddFollowTarget(Object("Shelf"), 1.5f, 10.0f);
    _harness.Step(1, kFrame);
    EXPECT_FLOAT_EQ(_rig->xDamping, 2.0f);
    EXPECT_FLOAT_EQ(_rig->yDamping, 2.0f);
    // With the frame already stepped this completes the 48 frames of the visit, so the camera is
    // still on the shelf, and the very next frame goes back to the mascot.
    Run(1.5 - kFrame);  // the zoom takes the whole visit
    EXPECT_FALSE(_camera->IsFollowingPlayer());
    EXPECT_NEAR(_rig->orthographicSize, 10.0f, 0.2f);
    _harness.Step(1, kFrame);
    EXPECT_TRUE(_camera->IsFollowingPlayer());
    // Half a second into the return the damping must lie between the visit's 2 and the scene's
    // 0.5, which shows that it eases and does not jump.
    Run(0.5);
    EXPECT_GT(_rig->xDamping, 0.5f);
    EXPECT_LT(_rig->xDamping, 2.0f);
    Run(0.6);
    EXPECT_FLOAT_EQ(_rig->xDamping, 0.5f);
    EXPECT_FLOAT_EQ(_rig->yDamping, 0.75f);
    EXPECT_FLOAT_EQ(_rig->orthographicSize, 13.0f);
}

TEST_F(CameraManagerTest, ZoomButtonsStepByFiveWithinTheLimits) {
    struct Case {
        float from;
        bool in;
        float expected;
    };
    Run(1.1);
    // Zooming in lowers the size and zooming out raises it, within 8 to 18. From 10, a step in
    // would give 5 and is held at 8; from 9, a step out gives 14.
    for (const Case& c : {Case{13, true, 8}, Case{8, true, 8}, Case{10, true, 8}, Case{13, false, 18},
                          Case{18, false, 18}, Case{9, false, 14}}) {
        SCOPED_TRACE(std::to_string(c.from) + (c.in ? " in" : " out"));
        // The size is set on the rig directly, and the button steps from there, not from the zoom
        // the previous case left.
        _rig->orthographicSize = c.from;
        c.in ? _camera->ZoomIn() : _camera->ZoomOut();
        EXPECT_FLOAT_EQ(_camera->CurrentPlayerZoom(), c.expected);
        Run(0.5);
        EXPECT_FLOAT_EQ(_rig->orthographicSize, c.expected);
    }
}

TEST_F(CameraManagerTest, AZoomButtonDuringAVisitSetsTheZoomOfTheReturn) {
    Run(1.1);
    _camera->AddFollowTarget(Object("Shelf"), 1.5f, 8.0f);
    Run(0.5);
    const float during = _rig->orthographicSize;
    _camera->ZoomOut();
    // Partway from 13 to 8 the size is below 13, so five more stays within the upper limit of 18
    // and the sum needs no clamping.
    const float expected = during + 5.0f;
    EXPECT_FLOAT_EQ(_camera->CurrentPlayerZoom(), expected);
    Run(0.6);
    // The button's tween replaced the visit's: the visit no longer pulls the size towards 8.
    EXPECT_FLOAT_EQ(_rig->orthographicSize, expected);
    // The visit ends during this time. The return must keep the zoom chosen by the button and not
    // go back to the one from before the visit.
    Run(2.0);
    EXPECT_TRUE(_camera->IsFollowingPlayer());
    EXPECT_FLOAT_EQ(_rig->orthographicSize, expected);
}

TEST_F(CameraManagerTest, ANewZoomEndsTheRunningOne) {
    Run(1.1);
    _camera->SetZoom(18.0f, 2.0f);
    Run(0.5);
    _camera->SetZoom(8.0f, 0.5f);
    // The first zoom would end after the second one, so if it were still running, the size would
    // finish at 18.
    Run(2.0);
    EXPECT_FLOAT_EQ(_rig->orthographicSize, 8.0f);
}

TEST_F(CameraManagerTest, WithoutAMascotTheCameraStaysWhereItIs) {
    CameraManager::SetPlayerLookup(nullptr);
    _camera->AddFollowTarget(Object("Shelf"), 0.5f, 13.0f);
    Run(2.0);
    // Following is a mode of the camera and not proof of a target: with no mascot to find, it
    // still returns to following, with nothing in focus.
    EXPECT_TRUE(_camera->IsFollowingPlayer());
    EXPECT_EQ(Focus(), "none");
    EXPECT_EQ(_harness.Log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
