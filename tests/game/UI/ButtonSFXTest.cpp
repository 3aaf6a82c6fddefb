/*
 * Checks when and in what order a ButtonSFX plays its click sound next to the other handlers of
 * the same button. The fixture builds one scene with a sound manager, a popup, a button wired to
 * hide that popup and a label without a button. Tests invoke onClick directly and compare the
 * recorded sounds, each written as clip name and volume.
 */
#include "game/UI/ButtonSFX.h"

#include "game/SFX/SFXManager.h"
#include "game/SFX/StateHarness.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Sounds = std::vector<std::string>;

// A button whose scene-wired call closes a popup (with its close sound) and which clicks with its own sound.
constexpr const char* ClickingButton = R"({"objects": [
  {"id": 1, "name": "SFXManager", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "AudioSource", "clip": "tune", "loop": true, "playOnAwake": false},
    {"type": "SFXManager", "_sfxAudioSource": {"id": 1, "c": 0}, "_musicAudioSource": {"id": 1, "c": 1}}]},
  {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 3, "name": "Popup", "parent": 2, "components": [
    {"type": "RectTransform"},
    {"type": "PopupScreenView", "frame": 3, "hideEase": null, "closePanelSound": "tune"}]},
  {"id": 4, "name": "Button", "parent": 2, "components": [
    {"type": "RectTransform"}, {"type": "Image"},
    {"type": "Button", "onClick": [{"target": 3, "component": "PopupScreenView", "method": "Hide"}]},
    {"type": "ButtonSFX", "clickSound": "beep", "clickSoundVolume": 0.5}]},
  {"id": 5, "name": "Label", "parent": 2, "components": [{"type": "RectTransform"}, {"type": "ButtonSFX"}]}
]})";

class ButtonSFXTest : public StateHarness {
protected:
    ButtonSFXTest() {
        // Set before the build, so the sound manager finds music already off when it starts; the
        // music source holds the same tune clip that the popup closes with.
        Settings().SetMusicVolume(false);
        engine::SceneBuilder::Build(engine::Json::parse(ClickingButton), "ClickingButton");
        // The components need this frame to start: ButtonSFX must have added its handler before a
        // test adds one of its own, or the expected order would change.
        H().Step();
        button = H().Find("Canvas/Button")->GetComponent<engine::Button>();
    }

    engine::Button* button = nullptr;
};

TEST_F(ButtonSFXTest, TheClickSoundPlaysInTurnWithTheButtonsOtherHandlers) {
    button->onClick.AddListener([] { SFXManager::Instance()->PlaySFX(engine::AudioClip::Load("tune"), 0.25f); });
    button->onClick.Invoke();
    // Handlers run in the order they were attached: the scene-wired Hide at full volume, ButtonSFX
    // at 0.5, then the listener added by the test at 0.25.
    EXPECT_EQ(Played(), (Sounds{"tune@1.00", "beep@0.50", "tune@0.25"}));
}

TEST_F(ButtonSFXTest, ItIsSilentWhileSoundEffectsAreOff) {
    Settings().SetSFXVolume(false);
    button->onClick.Invoke();
    Settings().SetSFXVolume(true);
    button->onClick.Invoke();
    // The first click leaves no entry, so both sounds come from the second one.
    EXPECT_EQ(Played(), (Sounds{"tune@1.00", "beep@0.50"}));
}

TEST_F(ButtonSFXTest, WithoutAButtonOnItsObjectItSaysSo) {
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Label - ButtonSFX needs a Button on its own object"));
}

TEST_F(ButtonSFXTest, ADestroyedClickSoundLeavesTheButtonAlone) {
    engine::Object::Destroy(button->gameObject()->GetComponent<ButtonSFX>());
    // The destroyed component drops its handler by the end of this frame, which leaves the
    // scene-wired close sound alone.
    H().Step();
    button->onClick.Invoke();
    EXPECT_EQ(Played(), Sounds{"tune@1.00"});
}

}  // namespace
}  // namespace game
