/*
 * Keeps a list of independent runs, so Play can be called again while earlier particles still fly.
 * Play fixes each particle's start time and offset at once; Update only advances the run's clock,
 * marks arrivals and raises the events, and Draw works out positions from that clock. A finished
 * run is dropped in the same Update that raises its last event, which is why the event comes once.
 */
#include "engine/ui/UIParticleEmitter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIParticleEmitter);

// Raycasts skip the emitter, so its rect does not take clicks meant for what lies below.
UIParticleEmitter::UIParticleEmitter() : _random(std::random_device{}()) { raycastTarget = false; }

void UIParticleEmitter::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("target", target);
    v.Field("particlesPerRun", particlesPerRun);
    v.Field("emissionDuration", emissionDuration);
    v.Field("flightDuration", flightDuration);
    v.Field("burstRadius", burstRadius);
    v.Field("particleSize", particleSize);
    v.Field("onParticleFinished", onParticleFinished);
    v.Field("onLastParticleFinished", onLastParticleFinished);
}

void UIParticleEmitter::Play() {
    Run run;
    const int count = std::max(particlesPerRun, 0);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        // Starts are spread evenly, the last one exactly at emissionDuration: 10 particles over
        // 0.5 s start about 0.056 s apart. A single particle starts at 0, which avoids dividing by
        // zero.
        float start = count > 1 ? emissionDuration * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        float angle = unit(_random) * 2.0f * std::numbers::pi_v<float>;
        // The square root spreads the points evenly over the disc; a plain uniform distance would
        // crowd them at the centre.
        float distance = burstRadius * std::sqrt(unit(_random));
        run.particles.push_back({start, {std::cos(angle) * distance, std::sin(angle) * distance}});
    }
    run.remaining = count;
    _runs.push_back(std::move(run));
}

int UIParticleEmitter::ParticlesInFlight() const {
    int count = 0;
    for (const auto& run : _runs)
        for (const auto& p : run.particles)
            if (!p.arrived && run.elapsed >= p.start) ++count;
    return count;
}

void UIParticleEmitter::Update() {
    const float dt = Time::DeltaTime();
    // A handler may Play again: index loops, and runs started meanwhile wait for the next frame.
    const size_t runs = _runs.size();
    for (size_t r = 0; r < runs; ++r) {
        _runs[r].elapsed += dt;
        for (size_t i = 0; i < _runs[r].particles.size(); ++i) {
            Particle& p = _runs[r].particles[i];
            if (p.arrived || _runs[r].elapsed < p.start + flightDuration) continue;
            p.arrived = true;
            --_runs[r].remaining;
            Engine::Guard(this, [&] { onParticleFinished.Invoke(); });
        }
        if (_runs[r].remaining == 0) Engine::Guard(this, [&] { onLastParticleFinished.Invoke(); });
    }
    size_t kept = 0;
    for (size_t r = 0; r < _runs.size(); ++r) {
        // Runs from index `runs` on were added by handlers during this pass. They stay even with
        // nothing remaining, or an empty one would vanish before raising its event.
        if (r < runs && _runs[r].remaining == 0) continue;
        if (kept != r) _runs[kept] = std::move(_runs[r]);
        ++kept;
    }
    _runs.resize(kept);
}

void UIParticleEmitter::Draw(Renderer2D& renderer, const RectF& rect, float groupAlpha) {
    if (_runs.empty()) return;
    const Vector2 from = rect.Center();
    const RectTransform* to = target.Get();
    const Vector2 destination = to ? to->CanvasRect().Center() : from;
    const Color tint = DrawColor(groupAlpha);
    for (const auto& run : _runs) {
        for (const auto& p : run.particles) {
            if (p.arrived || run.elapsed < p.start) continue;
            float t = flightDuration > 0.0f ? std::min((run.elapsed - p.start) / flightDuration, 1.0f) : 1.0f;
            // Eases in and out: a quarter of the flight time covers about 0.16 of the way, half
            // the time exactly half.
            float eased = t * t * (3.0f - 2.0f * t);
            Vector2 at = Vector2::Lerp(from + p.offset, destination, eased);
            RectF box{at.x - particleSize.x * 0.5f, at.y - particleSize.y * 0.5f, particleSize.x, particleSize.y};
            if (sprite) {
                renderer.DrawSprite(*sprite, box, tint);
            } else {
                renderer.DrawRect(box, tint);
            }
        }
    }
}

}  // namespace engine
