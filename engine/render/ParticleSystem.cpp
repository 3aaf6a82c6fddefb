/*
 * Simulates short-lived particles in world space and draws them through the camera. Play and
 * Update create particles through Emit, Update also ages, moves and removes them, and Draw derives
 * colour from age without changing any state. Whether the system emits is kept apart from the
 * particles themselves, so stopping leaves those in flight alone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::VisitFields(FieldVisitor& v) {
    WorldRenderer::VisitFields(v);
    v.Field("burstCount", burstCount);
    v.Field("rateOverTime", rateOverTime);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("lifetime", lifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("sprite", sprite);
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _emissionDebt = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() { _playing = false; }

// Unlike Stop, this also drops the particles in flight, so nothing old reappears when the
// component is enabled again.
void ParticleSystem::OnDisable() {
    _playing = false;
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    const Vector2 origin = transform()->Position().XY();
    for (int i = 0; i < count; ++i) {
        // Speed is the same for all directions because (cos a, sin a) has length one.
        float a = angle(_random);
        _particles.push_back({origin, Vector2{std::cos(a), std::sin(a)} * startSpeed, 0.0f});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    for (auto& p : _particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [&](const Particle& p) { return p.age >= lifetime; });
    if (_playing && loop && rateOverTime > 0.0f) {
        // Carries the fraction of a particle over to the next frame. At a rate of 10 and steps of
        // 0.25 s the debt is 2.5, so 2 are emitted and 0.5 stays; the next step reaches 3.0 and
        // emits 3.
        _emissionDebt += rateOverTime * dt;
        int due = static_cast<int>(_emissionDebt);
        _emissionDebt -= static_cast<float>(due);
        Emit(due);
    }
    // Runs after the removal above, so the flag falls in the same update in which the last
    // particle expires.
    if (_playing && !loop && _particles.empty()) _playing = false;
}

void ParticleSystem::Draw(Renderer2D& renderer, const Camera& camera) {
    const float k = camera.CanvasUnitsPerWorldUnit();
    const float size = startSize * k;
    for (const auto& p : _particles) {
        // The floor on lifetime avoids dividing by zero. With the default colours and lifetime,
        // age 0.25 gives an alpha of 0.75.
        const Color c = Mix(startColor, endColor, std::clamp(p.age / std::max(lifetime, 1e-4f), 0.0f, 1.0f));
        const Vector2 at = camera.WorldToCanvasPoint(p.position);
        const RectF rect{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
        if (sprite) {
            renderer.DrawSprite(*sprite, rect, c);
        } else {
            renderer.DrawRect(rect, c);
        }
    }
}

}  // namespace engine
