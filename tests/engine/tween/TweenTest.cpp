/*
 * Runs tweens on transforms, alpha targets and plain callbacks, and checks their values, callbacks
 * and endings frame by frame. The fixture owns an engine, one target object and a list into which
 * the callbacks write their names, so the order of events can be compared as a whole. A test makes
 * a tween, steps the engine by a known time and works out where the value must be. Tweens end by
 * running out, by Kill or by the loss of their target, and the tests tell these apart through
 * IsComplete, IsActive, the callbacks and the task an awaiter would use.
 */
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// Keeps the alpha it is given, so a fade can be read back. Some tests also use it simply as a
// component that owns a tween.
class Fader : public Component, public IAlphaTarget {
public:
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

private:
    float _alpha = 0.0f;
};

class TweenTest : public testing::Test {
protected:
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    float ScaleX() const { return target->LocalScale().x; }

    // Declared first because the members below create objects in the engine as they are
    // initialized.
    Engine engine;
    GameObject* object = GameObject::Create("Target");
    Transform* target = object->transform();
    std::vector<std::string> calls;
};

TEST_F(TweenTest, RunsFromWhereItStartsToItsEndOverItsDuration) {
    target->SetLocalScale(Vector3::Zero());
    auto tween = Tweens::Scale(target, Vector3::One(), 0.5f)
                     .SetEase(Ease::Linear)
                     .OnUpdate([&] { calls.push_back("update"); })
                     .OnComplete([&] { calls.push_back("complete"); });
    EXPECT_EQ(ScaleX(), 0.0f) << "moved inside the call that made it";

    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        engine.Frame(kFrame);
        seen.push_back(ScaleX());
    }
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i + 1;
    EXPECT_EQ(target->LocalScale(), Vector3::One());
    // Five frames of 0.1 s fill the 0.5 s. The completion comes after the last update, and the
    // sixth frame adds nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "update", "update", "update", "complete"}));
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EachTransformTweenDrivesItsOwnValue) {
    struct Case {
        const char* name;
        Tween (*start)(Transform*);
        Vector3 localPosition;
        Vector3 position;
        Vector3 localScale;
    };
    // The target sits under a parent at (1, 0, 0).
    const Case cases[] = {
        {"scale", [](Transform* t) { return Tweens::Scale(t, {2.0f, 3.0f, 4.0f}, 0.2f); }, {}, {1.0f, 0.0f, 0.0f},
         {2.0f, 3.0f, 4.0f}},
        {"vertical scale", [](Transform* t) { return Tweens::ScaleY(t, 0.0f, 0.2f); }, {}, {1.0f, 0.0f, 0.0f},
         {1.0f, 0.0f, 1.0f}},
        {"local move", [](Transform* t) { return Tweens::LocalMove(t, {5.0f, 1.0f, 0.0f}, 0.2f); }, {5.0f, 1.0f, 0.0f},
         {6.0f, 1.0f, 0.0f}, Vector3::One()},
        {"move", [](Transform* t) { return Tweens::Move(t, {5.0f, 1.0f, 0.0f}, 0.2f); }, {4.0f, 1.0f, 0.0f},
         {5.0f, 1.0f, 0.0f}, Vector3::One()},
    };
    auto* parent = GameObject::Create("Parent")->transform();
    parent->SetLocalPosition({1.0f, 0.0f, 0.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* child = GameObject::Create(c.name, parent)->transform();
        // The case also lists the values its tween must leave alone. For the world move, the
        // parent at x = 1 means that a world x of 5 is a local x of 4.
        auto tween = c.start(child);
        Frames(2);
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_EQ(child->LocalPosition(), c.localPosition);
        EXPECT_EQ(child->Position(), c.position);
        EXPECT_EQ(child->LocalScale(), c.localScale);
    }
}

Task<void> TweenFromTheFrameLoop(Transform* target) {
    co_await Delay(0.0f);
    // The handle is dropped at once, yet the tween goes on, because a handle doesn't keep its
    // tween alive or end it.
    Tweens::Scale(target, Vector3{2.0f, 2.0f, 2.0f}, 1.0f).SetEase(Ease::Linear);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNext) {
    auto task = TweenFromTheFrameLoop(target);
    Frames(1);
    EXPECT_TRUE(task.IsCompleted());
    // The tween was made during frame 1, after that frame's tween step, so the scale is untouched.
    // Frame 2 takes it a tenth of the way from 1 to 2, which is 1.1.
    EXPECT_EQ(ScaleX(), 1.0f);
    Frames(1);
    EXPECT_NEAR(ScaleX(), 1.1f, 1e-5f);
}

TEST_F(TweenTest, ItsStartValuesAreReadWhenItsDelayIsOver) {
    target->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Tweens::LocalMove(target, {10.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).SetDelay(0.2f);
    Frames(1);
    // Moved while the delay is running. The tween must start from here, not from the 0 it would
    // have read when it was made.
    target->SetLocalPosition({5.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(target->LocalPosition().x, 5.0f);
    Frames(1);
    // One frame after the delay a fifth of the 0.5 s has passed: 5 + (10 - 5) * 0.2 = 6. A start
    // value read too early would give 2.
    EXPECT_NEAR(target->LocalPosition().x, 6.0f, 1e-4f);
    Frames(4);
    EXPECT_EQ(target->LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    struct Case {
        bool complete;
        float scale;
        std::vector<std::string> calls;
    };
    // Two frames of 0.1 s in a tween of 1 s from 0 to 2 reach 0.4. Without completion it stays
    // there and is silent; with completion it jumps to 2 and reports.
    const Case cases[] = {{false, 0.4f, {}}, {true, 2.0f, {"complete"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete ? "completing" : "not completing");
        calls.clear();
        target->SetLocalScale(Vector3::Zero());
        auto tween = Tweens::Scale(target, {2.0f, 2.0f, 2.0f}, 1.0f)
                         .SetEase(Ease::Linear)
                         .OnComplete([&] { calls.push_back("complete"); });
        // The task is taken while the tween is running, so it is the kill that has to finish it.
        auto done = tween.AsTask();
        Frames(2);
        tween.Kill(c.complete);
        EXPECT_NEAR(ScaleX(), c.scale, 1e-5f);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(tween.IsComplete(), c.complete);
        EXPECT_FALSE(tween.IsActive());

        tween.Kill(true);  // an ended tween is left alone
        Frames(3);
        EXPECT_NEAR(ScaleX(), c.scale, 1e-5f);
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(done.IsCompleted()) << "the awaiter of a killed tween must not hang";
    }
}

TEST_F(TweenTest, ADelayedCallRunsItsCallbackOnlyWhenItsTimeRunsOut) {
    struct Case {
        const char* name;
        bool killEarly;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"runs out", false, {"update", "update", "elapsed", "complete"}},
        {"completed early", true, {"update", "complete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // A null target leaves the timer without an object whose destruction could end it.
        auto timer = Tweens::DelayedCall(nullptr, 0.2f, [&] { calls.push_back("elapsed"); })
                         .OnUpdate([&] { calls.push_back("update"); })
                         .OnComplete([&] { calls.push_back("complete"); });
        Frames(1);
        if (c.killEarly) timer.Kill(true);
        Frames(3);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(TweenTest, UnscaledTweensRunAtATimeScaleOfZero) {
    Time::SetTimeScale(0.0f);
    auto* other = GameObject::Create("Other")->transform();
    auto scaled = Tweens::LocalMove(target, {1.0f, 0.0f, 0.0f}, 0.3f);
    auto unscaled = Tweens::LocalMove(other, {1.0f, 0.0f, 0.0f}, 0.3f).SetUnscaledTime();
    // The scaled tween receives zero seconds per frame and stays at its start, still active. The
    // unscaled one receives the full 0.1 s and ends in the third frame.
    Frames(3);
    EXPECT_TRUE(unscaled.IsComplete());
    EXPECT_EQ(other->LocalPosition().x, 1.0f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(target->LocalPosition().x, 0.0f);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    auto* fader = object->AddComponent<Fader>();
    auto* owner = GameObject::Create("Owner")->AddComponent<Fader>();
    // The first two tweens belong to the transform, the third to a component on the same object,
    // and the last to a component that owns it while the value goes to a callback.
    Tween tweens[] = {
        Tweens::Scale(target, {2.0f, 2.0f, 2.0f}, 1.0f),
        Tweens::ShakePosition(target, 1.0f, {1.0f, 1.0f, 1.0f}),
        Tweens::Fade(fader, 1.0f, 1.0f),
        Tweens::Float(owner, 0.0f, 1.0f, 1.0f, [&](float) { calls.push_back("value"); }),
    };
    // Setting the callback through a copy of the handle works because the copies refer to the same
    // tween.
    for (auto& tween : tweens) tween.OnComplete([&] { calls.push_back("complete"); });
    Frames(1);
    // Drops what the first frame delivered, so anything found later was called after the targets
    // were destroyed.
    calls.clear();

    Object::Destroy(object);
    Object::Destroy(owner->gameObject());
    Frames(2);
    for (auto& tween : tweens) {
        EXPECT_FALSE(tween.IsActive());
        EXPECT_TRUE(tween.AsTask().IsCompleted());
        tween.Kill(true);  // the handle outlives its target safely
    }
    EXPECT_TRUE(calls.empty());
    // Ended handles are not enough: the system must also have let go of the tweens themselves.
    EXPECT_EQ(engine.System<TweenSystem>().ActiveCount(), 0u);
}

// The step that ends a tween may be the one that destroys its target: it ends silently all the same.
TEST_F(TweenTest, ATargetDestroyedByTheTweensOwnLastStepEndsItSilently) {
    struct Case {
        const char* name;
        bool destroyInValue;  // else in the update callback
        bool byKill;          // ended by Kill(true) instead of running out
    };
    const Case cases[] = {
        {"value step, run out", true, false},
        {"update callback, run out", false, false},
        {"value step, killed to its end", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto* owner = GameObject::Create("Owner")->AddComponent<Fader>();
        auto destroyAtTheEnd = [owner](float value) {
            // An exact comparison works because the last step delivers the end value itself, not a
            // rounded one close to it.
            if (value == 1.0f) Object::Destroy(owner->gameObject());
        };
        float last = 0.0f;
        // The case and the helper are copied into the callback. The last value is captured by
        // reference, so the update callback and the checks below see what was delivered.
        auto tween = Tweens::Float(owner, 0.0f, 1.0f, 0.2f, [&, destroyAtTheEnd, c](float value) {
                         last = value;
                         if (c.destroyInValue) destroyAtTheEnd(value);
                     })
                         .SetEase(Ease::Linear);
        tween.OnUpdate([&, destroyAtTheEnd, c] {
                 calls.push_back("update");
                 if (!c.destroyInValue) destroyAtTheEnd(last);
             })
            .OnComplete([&] { calls.push_back("complete"); });
        // Taken before the tween ends, so it must be finished even though no completion is
        // reported.
        auto done = tween.AsTask();
        if (c.byKill) {
            // No frame has run yet, so the kill alone delivers the value 1 and thereby destroys
            // the owner in the middle of its own work.
            tween.Kill(true);
        } else {
            Frames(2);
        }
        EXPECT_EQ(last, 1.0f);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 0);
        // The value did reach its end, but the loss of the target takes precedence: the tween has
        // ended without being complete.
        EXPECT_FALSE(tween.IsComplete());
        EXPECT_FALSE(tween.IsActive());
        EXPECT_TRUE(done.IsCompleted());
        Frames(1);
        EXPECT_EQ(engine.System<TweenSystem>().ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, KillTweensOfEndsEveryTweenOfItsTargetOnly) {
    auto* other = GameObject::Create("Other")->transform();
    auto* fader = object->AddComponent<Fader>();
    auto scale = Tweens::Scale(target, {2.0f, 2.0f, 2.0f}, 1.0f).OnComplete([&] { calls.push_back("scale"); });
    auto move = Tweens::LocalMove(target, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { calls.push_back("move"); });
    auto fade = Tweens::Fade(fader, 1.0f, 1.0f);
    auto elsewhere = Tweens::LocalMove(other, {1.0f, 0.0f, 0.0f}, 1.0f);

    Tweens::KillTweensOf(target, true);
    // Completed in the order in which they were made.
    EXPECT_EQ(calls, (std::vector<std::string>{"scale", "move"}));
    EXPECT_EQ(target->LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    // The fade is on the same object, but its target is the Fader, so killing the transform's
    // tweens leaves it running.
    EXPECT_TRUE(fade.IsActive());
    Tweens::KillTweensOf(fader);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    // Passing the game object also ends a tween whose target is that object's transform.
    Tweens::KillTweensOf(other->gameObject());
    EXPECT_FALSE(elsewhere.IsActive());
}

Task<void> AwaitTween(Tween tween, int64_t* resumedIn) {
    co_await tween.AsTask();
    *resumedIn = Time::FrameCount();
}

TEST_F(TweenTest, AwaitingATweenResumesInTheFrameItEnds) {
    int64_t resumedIn = 0;
    auto tween = Tweens::Scale(target, Vector3::Zero(), 0.3f);
    auto task = AwaitTween(tween, &resumedIn);
    Frames(2);
    EXPECT_FALSE(task.IsCompleted());
    Frames(1);
    EXPECT_TRUE(tween.IsComplete());
    // The tween ends in frame 3 and its awaiter resumes in that same frame, so tweens must be
    // stepped before waiting coroutines are resumed.
    EXPECT_EQ(resumedIn, 3);
}

TEST_F(TweenTest, IntTweensDeliverWholeNumbersRoundingHalvesToEven) {
    std::vector<int32_t> values;
    // The value falls by 0.5 per frame. Halves go to the even neighbour, so 2.5 and 1.5 both give
    // 2, and 0.5 gives 0. The seventh frame delivers nothing more.
    Tweens::Int(nullptr, 3, 0, 3.0f, [&](int32_t v) { values.push_back(v); }).SetEase(Ease::Linear);
    Frames(7, 0.5f);
    // 2.5, 2, 1.5, 1, 0.5, 0
    EXPECT_EQ(values, (std::vector<int32_t>{2, 2, 2, 1, 0, 0}));
}

TEST_F(TweenTest, FadeDrivesItsAlphaTarget) {
    auto* fader = object->AddComponent<Fader>();
    fader->SetAlpha(1.0f);
    Tweens::Fade(fader, 0.0f, 0.4f).SetEase(Ease::Linear);
    Frames(1);
    // A quarter of the 0.4 s has passed, so a quarter of the alpha is gone.
    EXPECT_NEAR(fader->Alpha(), 0.75f, 1e-5f);
    Frames(3);
    EXPECT_EQ(fader->Alpha(), 0.0f);
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    // A fixed seed makes the shake repeatable, so the lower bound below can't fail by chance.
    engine.System<TweenSystem>().Seed(7);
    const Vector3 start{1.0f, 2.0f, 0.0f};
    target->SetLocalPosition(start);
    auto shake = Tweens::ShakePosition(target, 0.5f, {0.2f, 0.2f, 0.2f}, 25);
    float farthest = 0.0f;
    // 25 frames of 0.02 s fill the 0.5 s exactly.
    for (int i = 0; i < 25; ++i) {
        engine.Frame(0.02f);
        const Vector3 offset = target->LocalPosition() - start;
        // The strength limits each axis by itself, so the length of the whole offset may exceed
        // 0.2. The small margin allows for float rounding.
        EXPECT_LE(std::fabs(offset.x), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(offset.z), 0.2f + 1e-5f);
        farthest = std::max(farthest, offset.Magnitude());
    }
    EXPECT_TRUE(shake.IsComplete());
    // Without a lower bound, a shake that never moved would pass all the limits.
    EXPECT_GT(farthest, 0.05f);
    // Compared exactly: the last step must restore the start itself, or repeated shakes would make
    // the object drift.
    EXPECT_EQ(target->LocalPosition(), start);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOtherTweensGoOn) {
    LogCapture log;
    // Both tweens end in the same frame and the throwing one is made first, so an exception that
    // escaped the tween step could keep the other from completing.
    Tweens::Scale(target, Vector3::Zero(), 0.1f).OnComplete([] { throw std::runtime_error("callback failed"); });
    auto* other = GameObject::Create("Other")->transform();
    Tweens::Scale(other, Vector3::Zero(), 0.1f).OnComplete([&] { calls.push_back("other"); });
    Frames(1);
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"callback failed"});
    EXPECT_EQ(calls, std::vector<std::string>{"other"});
}

}  // namespace
}  // namespace engine
