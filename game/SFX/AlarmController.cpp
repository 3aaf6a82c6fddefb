/*
 * Runs the alarm as a chain of tweens: the fade-in and the shake start together, the shake's
 * completion starts the fade-out, and the fade-out's completion deactivates the sprite's object.
 * The shake and fade-out are kept as members so that a repeated call can cancel them. With the
 * default shake of 0.5 seconds the sprite hides about 0.9 seconds after the call.
 */
#include "game/SFX/AlarmController.h"

#include "game/SFX/SFXManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AlarmController);

namespace {
constexpr float kFadeInSeconds = 0.2f;
constexpr float kFadeOutSeconds = 0.4f;
constexpr float kShakeRandomness = 90.0f;
}  // namespace

void AlarmController::VisitFields(engine::FieldVisitor& v) {
    v.Field("alarmShakeDuration", alarmShakeDuration);
    v.Field("alarmShakeStrength", alarmShakeStrength);
    v.Field("alarmShakeVibrato", alarmShakeVibrato);
    v.Field("alarmSpriteRenderer", alarmSpriteRenderer);
    v.Field("alarmSFX", alarmSFX);
    v.Field("alarmSFXVolume", alarmSFXVolume);
}

void AlarmController::Awake() { alarmSpriteRenderer->gameObject()->SetActive(false); }

void AlarmController::DisplayAlarm() {
    SFXManager::Instance()->PlaySFX(alarmSFX, alarmSFXVolume);
    engine::SpriteRenderer& sprite = *alarmSpriteRenderer;
    engine::Transform* spriteTransform = sprite.transform();
    // Mid-shake the sprite is off its place, so the stored position is put back rather than
    // captured anew.
    if (_shake.IsActive()) {
        _shake.Kill();
        spriteTransform->SetLocalPosition(_restingPosition);
    } else {
        _restingPosition = spriteTransform->LocalPosition();
    }
    // A fade-out still running would hide the sprite in the middle of this alarm.
    _fadeOut.Kill();
    sprite.gameObject()->SetActive(true);
    engine::Tweens::Fade(&sprite, 1.0f, kFadeInSeconds);
    const float strength = alarmShakeStrength;
    _shake = engine::Tweens::ShakePosition(spriteTransform, alarmShakeDuration, {strength, strength, strength},
                                           alarmShakeVibrato, kShakeRandomness, true);
    // The callbacks hold handles and test them, since the controller or the sprite may be gone by
    // the time a tween ends.
    _shake.OnComplete([self = engine::Handle<AlarmController>(this), renderer = alarmSpriteRenderer] {
        if (!self || !renderer) return;
        self->_fadeOut = engine::Tweens::Fade(renderer.Get(), 0.0f, kFadeOutSeconds).OnComplete([renderer] {
            if (renderer) renderer->gameObject()->SetActive(false);
        });
    });
}

}  // namespace game
