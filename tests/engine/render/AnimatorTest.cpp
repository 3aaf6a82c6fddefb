/*
 * Plays animation data from resource files on a small object tree and checks the visible result
 * after each hand-stepped frame: state, clip, sprite, rotation and scale. The Animator picks its
 * state from bool parameters, which are only read during a frame, so the tests set them first and
 * step afterwards. The simpler Animation component plays a single clip when asked or on its first
 * frame. In both, the frame that starts a clip shows time 0 and the following frames advance it.
 */
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Half of one walk image, which lasts 0.1 s, so the tests also see times between two sprites.
constexpr float kFrame = 0.05f;

class AnimatorTest : public render_test::RenderFixture {
protected:
    // The child must be called "Body", because the walk clip turns a child of that name. The
    // assertion stops a test here when the controller's data is missing, before a null controller
    // could confuse its results.
    void SetUp() override {
        RenderFixture::SetUp();
        auto* go = GameObject::Create("Nibbolt");
        renderer = go->AddComponent<SpriteRenderer>();
        GameObject::Create("Body", go->transform());
        animator = go->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("nibbolt");
        ASSERT_TRUE(animator->controller);
    }
    std::string SpriteName() const { return renderer->sprite ? renderer->sprite->AssetName() : ""; }
    Animator* animator = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimatorTest, BoolParametersPickTheState) {
    struct Step {
        bool moving, carrying;
        const char* state;
        const char* clip;
    };
    // From Carry, "IsCarrying" off while moving goes back to Walk; standing still wins from any state.
    const Step steps[] = {{false, false, "Idle", "idle"}, {true, false, "Walk", "walk"}, {true, true, "Carry", "carry"},
                          {true, false, "Walk", "walk"},  {false, true, "Idle", "idle"}, {true, true, "Carry", "carry"},
                          {false, false, "Idle", "idle"}};
    // The steps share one animator, so each starts from the state the previous one reached. Row
    // five, for example, sets carrying without moving while in Walk and must end in Idle. Both
    // parameters are set before the single frame, so each change of state has to complete within
    // that frame.
    for (const auto& step : steps) {
        animator->SetBool("IsMoving", step.moving);
        animator->SetBool("IsCarrying", step.carrying);
        _engine.Frame(kFrame);
        EXPECT_EQ(animator->CurrentState(), step.state) << step.moving << step.carrying;
        ASSERT_TRUE(animator->CurrentClip());
        EXPECT_EQ(animator->CurrentClip()->AssetName(), step.clip);
        EXPECT_EQ(animator->GetBool("IsMoving"), step.moving);
    }
}

TEST_F(AnimatorTest, AParameterTakesEffectAtTheNextUpdate) {
    // Enters the default state first; until a frame has run there is no Idle to stay in.
    _engine.Frame(kFrame);
    animator->SetBool("IsMoving", true);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    _engine.Frame(kFrame);
    EXPECT_EQ(animator->CurrentState(), "Walk");
}

TEST_F(AnimatorTest, AnUndeclaredParameterIsAWarningAndChangesNothing) {
    LogCapture capture;
    animator->SetBool("IsGenerating", true);
    EXPECT_FALSE(animator->GetBool("IsGenerating"));
    // One warning comes from SetBool and one from GetBool; reading an unknown parameter is
    // reported too, and gives false.
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              (std::vector<std::string>{"Parameter 'IsGenerating' does not exist.",
                                        "Parameter 'IsGenerating' does not exist."}));
}

TEST_F(AnimatorTest, AClipStepsThroughItsFramesAndBlendsItsKeys) {
    animator->SetBool("IsMoving", true);
    Transform* body = animator->transform()->Find("Body");
    // walk: 10 frames a second over two sprites, looping every 0.2 s; the body turns 0 to 20 degrees meanwhile.
    const struct {
        float at;
        const char* sprite;
        float bodyDegrees;
    } expected[] = {{0.0f, "red_square", 0.0f}, {0.05f, "red_square", 5.0f}, {0.1f, "blue_circle", 10.0f},
                    {0.15f, "blue_circle", 15.0f}, {0.2f, "red_square", 0.0f}, {0.25f, "red_square", 5.0f}};
    _engine.Frame(kFrame);  // enters Walk, showing its first frame
    // Checks before stepping, since the frame that entered Walk already shows time 0.
    for (const auto& e : expected) {
        EXPECT_EQ(SpriteName(), e.sprite) << e.at;
        EXPECT_NEAR(body->LocalEulerAngles().z, e.bodyDegrees, 1e-3f) << e.at;
        _engine.Frame(kFrame);
    }
}

TEST_F(AnimatorTest, AControllerNamingAMissingStateIsAnError) {
    try {
        // The bad reference is found while loading, not when the transition would first be taken,
        // and the message names both the file and the state.
        Resources::Load<AnimatorController>("broken");
        FAIL() << "no error";
    } catch (const SceneDataError& e) {
        EXPECT_EQ(std::string(e.what()), "animators/broken.json: no state 'Run'");
    }
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappens) {
    animator->controller = nullptr;
    _engine.Frame(kFrame);
    EXPECT_EQ(animator->CurrentState(), "");
    EXPECT_EQ(animator->CurrentClip(), nullptr);
}

TEST_F(AnimatorTest, TheAnimationComponentPlaysItsClipOnceOnDemand) {
    auto* go = GameObject::Create("Generator");
    auto* animation = go->AddComponent<Animation>();
    animation->clip = Resources::Load<AnimationClip>("repair");
    _engine.Frame(kFrame);
    // Having a clip is not enough to start it, and the clip must not touch the scale before it
    // plays.
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(go->transform()->LocalScale(), Vector3::One());

    animation->Play();
    EXPECT_TRUE(animation->IsPlaying());
    _engine.Frame(kFrame);  // t = 0
    for (int i = 0; i < 5; ++i) _engine.Frame(kFrame);  // t = 0.25: the peak
    EXPECT_NEAR(go->transform()->LocalScale().x, 2.0f, 1e-4f);
    // Ten more frames bring the time to 0.75 s. The object keeps the last key's scale of 1.5 and
    // does not return to its original 1.
    for (int i = 0; i < 10; ++i) _engine.Frame(kFrame);  // past the end: stops on the last key
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(go->transform()->LocalScale().x, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayAutomaticallyStartsOnTheFirstFrame) {
    auto* go = GameObject::Create("Generator");
    auto* animation = go->AddComponent<Animation>();
    animation->clip = Resources::Load<AnimationClip>("repair");
    // Set before the first frame, which is when the component looks at it.
    animation->playAutomatically = true;
    _engine.Frame(kFrame);
    EXPECT_TRUE(animation->IsPlaying());
}

}  // namespace
