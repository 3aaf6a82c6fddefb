/*
 * Steps a particle system by hand in 0.1 s frames and checks how many particles live, whether the
 * system still plays and what it draws. The fixture supplies a camera and a system with a
 * one-second lifetime; a test adjusts its settings, calls Play and then counts frames. The fade
 * test alone looks at drawn output, through a recording renderer.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

class ParticleSystemTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeCamera();
        particles = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
        particles->SetSeed(7);
        particles->burstCount = 5;
        particles->lifetime = 1.0f;
        particles->startColor = Color{1, 1, 1, 1};
        particles->endColor = Color{1, 1, 1, 0};
        _engine.Frame(kFrame);
    }
    ParticleSystem* particles = nullptr;
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeThenTheSystemStops) {
    particles->Play();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(particles->ParticleCount(), 5u);
    particles->Play();  // already playing: no second burst
    EXPECT_EQ(particles->ParticleCount(), 5u);
    // Nine frames bring the particles to 0.9 s of their 1 s, so all five remain. The tenth ends
    // them, and a system that does not loop stops with its last particle.
    for (int i = 0; i < 9; ++i) _engine.Frame(kFrame);
    EXPECT_EQ(particles->ParticleCount(), 5u);
    EXPECT_TRUE(particles->IsPlaying());
    _engine.Frame(kFrame);
    EXPECT_EQ(particles->ParticleCount(), 0u);
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFadeAndFlyAtTheirSpeed) {
    particles->burstCount = 1;
    particles->startSpeed = 2.0f;
    particles->Play();
    // Five frames are half the lifetime, so alpha is midway between 1 and 0. The check below takes
    // only the distance from the canvas centre, which leaves the direction open.
    for (int i = 0; i < 5; ++i) _engine.Frame(kFrame);
    render_test::RecordingRenderer recorder;
    _engine.System<RenderSystem>().Draw(recorder);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_NEAR(recorder.calls[0].color.a, 0.5f, 1e-3f);
    const Vector2 centre = recorder.calls[0].rect.Center() - Vector2{540.0f, 960.0f};
    EXPECT_NEAR(centre.Magnitude(), 1.0f * 192.0f, 0.5f);  // 0.5 s at 2 units a second
    EXPECT_NEAR(recorder.calls[0].rect.width, 0.2f * 192.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, ALoopingSystemEmitsUntilStoppedAndItsParticlesLiveOut) {
    particles->loop = true;
    particles->burstCount = 0;
    particles->rateOverTime = 10.0f;
    particles->Play();
    // Ten a second at 0.1 s a frame is one new particle per frame; once the first ones reach 1 s,
    // births and deaths balance at 10.
    for (int i = 0; i < 5; ++i) _engine.Frame(kFrame);
    EXPECT_EQ(particles->ParticleCount(), 5u);
    for (int i = 0; i < 20; ++i) _engine.Frame(kFrame);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(particles->ParticleCount(), 10u);  // a second's worth
    particles->Stop();
    EXPECT_FALSE(particles->IsPlaying());
    // Stop ends emission but spares the living: only the oldest particle expires in this frame.
    _engine.Frame(kFrame);
    EXPECT_EQ(particles->ParticleCount(), 9u);
    particles->Clear();
    EXPECT_EQ(particles->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndDisabling) {
    auto* go = GameObject::Create("Zzz");
    auto* bubbles = go->AddComponent<ParticleSystem>();
    // Set after AddComponent and still obeyed, so the flag is read no earlier than the next frame.
    bubbles->playOnAwake = true;
    bubbles->loop = true;
    _engine.Frame(kFrame);
    EXPECT_TRUE(bubbles->IsPlaying());
    EXPECT_EQ(bubbles->ParticleCount(), 10u);
    go->SetActive(false);
    EXPECT_FALSE(bubbles->IsPlaying());
    EXPECT_EQ(bubbles->ParticleCount(), 0u);
}

}  // namespace
