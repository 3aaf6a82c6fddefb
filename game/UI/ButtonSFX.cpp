/*
 * Hooks PlayClickSound to the button on the same object in Awake and unhooks it in OnDestroy,
 * keeping a handle to the button in between.
 */
#include "game/UI/ButtonSFX.h"

#include "game/SFX/SFXManager.h"
#include "game/Utils/Exceptions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonSFX);

void ButtonSFX::VisitFields(engine::FieldVisitor& v) {
    v.Field("clickSound", clickSound);
    v.Field("clickSoundVolume", clickSoundVolume);
}

void ButtonSFX::Awake() {
    engine::Button* button = gameObject()->GetComponent<engine::Button>();
    if (!button) throw NullReferenceError(Name() + " - ButtonSFX needs a Button on its own object");
    _button = button;
    button->onClick.AddListener(this, &ButtonSFX::PlayClickSound);
}

void ButtonSFX::OnDestroy() {
    // The handle is empty when Awake threw for want of a button or when the button went first;
    // there is then nothing to unhook.
    if (auto* button = _button.Get()) button->onClick.RemoveListener(this, &ButtonSFX::PlayClickSound);
}

void ButtonSFX::PlayClickSound() {
    // A scene without the sound service (a test's fixture) clicks silently.
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySFX(clickSound, clickSoundVolume);
}

}  // namespace game
