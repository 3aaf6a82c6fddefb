#pragma once
// The alarm clock over the mascot, rung when it wakes a sleeping assistant: a sound, a fade-in, a shake, then
// a fade-out, after which the sprite hides again.
//
// A call while an alarm runs takes over its shake and its fade-out: the sprite keeps shaking about its resting
// place, captured while no shake runs (a shake started from a shaken place would leave the sprite off it), and
// an earlier fade-out cannot hide the sprite in the middle of the later alarm.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>

namespace game {

class AlarmController final : public engine::Component {
public:
    float alarmShakeDuration = 0.5f;
    // World units on every axis.
    float alarmShakeStrength = 0.2f;
    int32_t alarmShakeVibrato = 25;
    engine::Handle<engine::SpriteRenderer> alarmSpriteRenderer;
    std::shared_ptr<const engine::AudioClip> alarmSFX;
    float alarmSFXVolume = 1.0f;

    void DisplayAlarm();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Tween _shake;
    engine::Tween _fadeOut;
    engine::Vector3 _restingPosition{};
};

}  // namespace game
