#include "UiTest.h"

#include "engine/ui/UIParticleEmitter.h"

#include <cmath>
#include <string>
#include <vector>

namespace uitest {
namespace {

// Five particles leave the emitter's corner 0.1 s apart and fly 0.5 s to a target at the far corner.
class UIParticleEmitterTest : public UiTest {
protected:
    void SetUp() override {
        auto* canvas = MakeCanvas();
        auto* coin = MakeRect("CoinsDisplay", canvas->gameObject(), {900, 1800, 100, 100});
        emitter = MakeRect("Emitter", canvas->gameObject(), {0, 0, 100, 100})
                      ->gameObject()->AddComponent<engine::UIParticleEmitter>();
        emitter->target = coin;
        emitter->particlesPerRun = 5;
        emitter->emissionDuration = 0.4f;
        emitter->flightDuration = 0.5f;
        emitter->Seed(7);
        emitter->onParticleFinished.AddListener([this] { events.push_back("particle"); });
        emitter->onLastParticleFinished.AddListener([this] { events.push_back("last"); });
    }
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) Frame();
    }
    long Count(const std::string& kind) const { return std::count(events.begin(), events.end(), kind); }

    engine::UIParticleEmitter* emitter = nullptr;
    std::vector<std::string> events;
};

TEST_F(UIParticleEmitterTest, EveryParticleReportsItsArrivalAndTheRunReportsItsLastOnce) {
    emitter->Play();
    EXPECT_TRUE(events.empty());  // never inside Play
    RunFor(0.45f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(emitter->ParticlesInFlight(), 5);
    RunFor(0.2f);
    EXPECT_EQ(Count("particle"), 2);
    EXPECT_EQ(Count("last"), 0);
    RunFor(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"particle", "particle", "particle", "particle", "particle", "last"}));
    EXPECT_FALSE(emitter->IsPlaying());
    RunFor(1.0f);
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(UIParticleEmitterTest, ParticlesAreDrawnOnTheirWayToTheTarget) {
    emitter->Play();
    RunFor(0.25f);
    auto particles = Draw().Only(DrawCall::Kind::Rect);
    ASSERT_EQ(particles.size(), 3u);
    // The first one left earliest and is closest to the target; each is a 64-unit square.
    EXPECT_GT(particles[0].rect.Center().y, particles[2].rect.Center().y);
    EXPECT_GT(particles[0].rect.Center().y, 200.0f);
    EXPECT_FLOAT_EQ(particles[0].rect.width, 64.0f);
    RunFor(1.0f);
    EXPECT_TRUE(Draw().Only(DrawCall::Kind::Rect).empty());
}

TEST_F(UIParticleEmitterTest, ARunWithoutParticlesStillFinishesAtTheNextFrame) {
    emitter->particlesPerRun = 0;
    emitter->Play();
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"last"}));
}

TEST_F(UIParticleEmitterTest, OverlappingRunsFinishSeparatelyAndHandlersCanBeClearedFromALastHandler) {
    emitter->onLastParticleFinished.AddListener([this] {
        emitter->onParticleFinished.RemoveAllListeners();
        emitter->onLastParticleFinished.RemoveAllListeners();
    });
    emitter->Play();
    RunFor(0.2f);
    emitter->particlesPerRun = 2;
    emitter->Play();
    RunFor(0.75f);
    // The first run ends first (at 0.9 s) and its handler clears every handler: the second run's first particle
    // (at 0.7 s) was heard, its last one (at 1.1 s) and its end are not.
    EXPECT_EQ(Count("last"), 1);
    RunFor(1.0f);
    EXPECT_EQ(Count("last"), 1);
    EXPECT_EQ(Count("particle"), 5 + 1);
    EXPECT_FALSE(emitter->IsPlaying());
}

}  // namespace
}  // namespace uitest
