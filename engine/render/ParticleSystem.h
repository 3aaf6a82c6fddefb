#pragma once
// Simple particle effects (walking dust, sleeping bubbles): Play emits burstCount particles at once and, while a
// looping system plays, rateOverTime more per second; each flies off in a random direction at startSpeed (world
// units per second, scaled time), keeps startSize and fades from startColor to endColor over its lifetime.
// Particles live in the world: they stay where they were emitted when the object moves. A system that does not
// loop stops playing when its last particle is gone.
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {

class ParticleSystem : public WorldRenderer {
public:
    int burstCount = 10;
    float rateOverTime = 0.0f;
    bool loop = false;
    bool playOnAwake = false;
    float lifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    std::shared_ptr<const Sprite> sprite;  // squares when unset

    void VisitFields(FieldVisitor& v) override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;

    // Does nothing while it plays.
    void Play();
    // Stops emitting; the particles in flight live out their lifetime.
    void Stop();
    // Removes the particles in flight.
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    size_t ParticleCount() const { return _particles.size(); }
    void SetSeed(uint32_t seed) { _random.seed(seed); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
    };
    void Emit(int count);

    std::vector<Particle> _particles;
    bool _playing = false;
    float _emissionDebt = 0.0f;
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace engine
