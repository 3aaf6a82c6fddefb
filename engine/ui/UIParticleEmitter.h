#pragma once
// Fly-ins of the UI: each Play starts a run of particlesPerRun particles that leave the emitter one after the
// other over emissionDuration, from a random point within burstRadius of its centre, and fly to the centre of
// the target rect in flightDuration (scaled time). onParticleFinished is raised for every particle that
// arrives, onLastParticleFinished once when the last particle of a run has arrived; both from the frame loop,
// never inside Play. A run without particles finishes at the next frame, so a caller waiting for it goes on.
#include "engine/events/SceneEvent.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {

class RectTransform;
class Sprite;

class UIParticleEmitter final : public Graphic {
public:
    UIParticleEmitter();

    // Each particle's picture (an asset name in scene data); without one a particle is a plain square.
    std::shared_ptr<const Sprite> sprite;
    Handle<RectTransform> target;
    int particlesPerRun = 10;
    float emissionDuration = 0.5f;
    float flightDuration = 0.8f;
    float burstRadius = 80.0f;
    Vector2 particleSize{64.0f, 64.0f};
    SceneEvent<> onParticleFinished;
    SceneEvent<> onLastParticleFinished;

    void VisitFields(FieldVisitor& v) override;

    void Play();
    bool IsPlaying() const { return !_runs.empty(); }
    // Particles in flight, over every run.
    int ParticlesInFlight() const;
    void Seed(uint32_t seed) { _random.seed(seed); }

    void Draw(Renderer2D& renderer, const RectF& rect, float groupAlpha) override;

protected:
    void Update() override;

private:
    struct Particle {
        float start;
        Vector2 offset;
        bool arrived = false;
    };
    struct Run {
        float elapsed = 0.0f;
        int remaining = 0;
        std::vector<Particle> particles;
    };

    std::vector<Run> _runs;
    std::mt19937 _random;
};

}  // namespace engine
