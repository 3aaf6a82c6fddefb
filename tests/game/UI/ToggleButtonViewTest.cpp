/*
 * Checks a toggle button whose press and value are separate: a press raises Clicked and leaves the
 * icon alone, while SetValue picks the icon and raises nothing. The fixture builds one toggle from
 * scene JSON, and the tests press it through its button's onClick. The last test covers the button
 * outliving the toggle.
 */
#include "game/UI/ToggleButtonView.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// The icon starts as music_on, which is neither onIcon nor offIcon, so an untouched icon can be
// told from both values.
constexpr const char* Toggle = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Toggle", "parent": 1, "components": [
    {"type": "RectTransform", "sizeDelta": [150, 150]},
    {"type": "Image"},
    {"type": "Button"},
    {"type": "ToggleButtonView", "btn": 2, "icon": 3, "onIcon": "icons/sound_on", "offIcon": "icons/sound_off"}]},
  {"id": 3, "name": "Icon", "parent": 2, "components": [
    {"type": "RectTransform"}, {"type": "Image", "sprite": "icons/music_on"}]}
]})";

class ToggleButtonViewTest : public ::testing::Test {
protected:
    ToggleButtonViewTest() {
        engine::SceneBuilder::Build(engine::Json::parse(Toggle), "Toggle");
        toggle = h.Find("Canvas/Toggle")->GetComponent<ToggleButtonView>();
        h.Step();
    }
    std::string Icon() const { return toggle->icon->sprite->AssetName(); }
    void Press() const { toggle->btn->onClick.Invoke(); }

    harness::Harness h;
    ToggleButtonView* toggle = nullptr;
};

TEST_F(ToggleButtonViewTest, APressOnlyReportsItselfTheIconChangesWithSetValue) {
    int clicks = 0;
    // The subscription is held in a local so that the counter stays connected for the whole test.
    engine::Subscription counting = toggle->Clicked.Subscribe([&] { ++clicks; });
    Press();
    Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Icon(), "icons/music_on");  // as authored: nobody set a value

    toggle->SetValue(false);
    EXPECT_EQ(Icon(), "icons/sound_off");
    Press();
    EXPECT_EQ(Icon(), "icons/sound_off");
    toggle->SetValue(true);
    EXPECT_EQ(Icon(), "icons/sound_on");
    // Two presses before and one between the SetValue calls make 3; a SetValue that raised Clicked
    // would push this to 5.
    EXPECT_EQ(clicks, 3);
}

TEST_F(ToggleButtonViewTest, AButtonThatOutlivesItsToggleNoLongerCallsIt) {
    // Fetched first, because the toggle may not be read once it has been destroyed.
    engine::Button* button = toggle->btn.Get();
    engine::Object::Destroy(toggle);
    h.Step();
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    button->onClick.Invoke();
}

}  // namespace
}  // namespace game
