#pragma once
// A click sound for the button on its own object, played through the sound service (so silent while sound
// effects are off) in turn with the button's other click handlers.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <memory>

namespace game {

class ButtonSFX final : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> clickSound;
    float clickSoundVolume = 1.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    void PlayClickSound();

protected:
    // Throws when its object has no button.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Button> _button;
};

}  // namespace game
