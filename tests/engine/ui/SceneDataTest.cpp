#include "UiTest.h"

#include "engine/assets/Instantiate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchFilter.h"
#include "engine/ui/UIParticleEmitter.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <stdexcept>
#include <string>

namespace uitest {
namespace {

// Every UI component with its scene fields set away from their defaults.
const char* const kScene = R"({"objects": [
  {"id": 1, "name": "Hud", "components": [{"type": "Canvas", "sortOrder": 3},
    {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}]},
  {"id": 2, "name": "Panel", "parent": 1, "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1],
     "anchoredPosition": [5, 6], "sizeDelta": [-10, 20]},
    {"type": "Image", "sprite": "ui/button_blue", "color": "#ff000080", "raycastTarget": false, "imageType": "Filled",
     "fillMethod": "Radial360", "fillAmount": 0.25, "fillOrigin": 2, "fillClockwise": false},
    {"type": "VerticalLayoutGroup", "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4},
     "childAlignment": "Bottom", "fitContent": true, "spacing": 7, "childForceExpandWidth": true,
     "childForceExpandHeight": true}]},
  {"id": 3, "name": "Label", "parent": 2, "components": [{"type": "RectTransform"},
    {"type": "Text", "text": "Lv. {0}", "fontSize": 48, "alignment": "Right", "bold": true, "color": [0, 1, 0, 1]}]},
  {"id": 4, "name": "Row", "parent": 2, "components": [{"type": "RectTransform"},
    {"type": "HorizontalLayoutGroup", "spacing": 3}, {"type": "GridLayoutGroup", "cellSize": [50, 60],
     "spacing": [1, 2], "constraintCount": 4},
    {"type": "Button", "interactable": false, "targetGraphic": 2, "pressedColor": "#102030",
     "onClick": [{"target": 5, "component": "GameObject", "method": "SetActive", "argument": true}]},
    {"type": "Toggle", "isOn": false, "graphic": 2,
     "onValueChanged": [{"target": 5, "component": "GameObject", "method": "SetActive", "argument": false}]}]},
  {"id": 5, "name": "Extras", "parent": 1, "components": [{"type": "RectTransform"},
    {"type": "Slider", "fillRect": 3, "handleRect": 4, "direction": "TopToBottom", "minValue": 1, "maxValue": 9,
     "wholeNumbers": true, "value": 4},
    {"type": "ScrollRect", "content": 2, "viewport": 5, "horizontal": false, "vertical": true, "inertia": false,
     "decelerationRate": 0.5},
    {"type": "MaskHole", "overlay": 2, "fitTarget": 3}, {"type": "TouchFilter", "target": 5},
    {"type": "UIParticleEmitter", "target": 3, "particlesPerRun": 12, "emissionDuration": 0.2,
     "flightDuration": 0.3, "burstRadius": 5, "particleSize": [10, 11]},
    {"type": "FloatingJoystick", "background": 2, "handle": 3, "radius": 120, "deadZone": 0.2,
     "isStatic": true, "hideOnRelease": false}]}
]})";

// The component on the object at a "Child/Grandchild" path below root ("" for root itself).
template <class T>
T* On(engine::GameObject* root, const std::string& path) {
    // An empty path skips the loop and leaves root itself.
    engine::Transform* t = root->transform();
    // Stops as soon as a step finds no child, so a wrong name early in the path ends in the throw
    // below and not in a null dereference.
    for (size_t start = 0; t && start < path.size();) {
        size_t slash = path.find('/', start);
        // For "Panel/Label" the first pass takes characters 0 to 4 and moves start to 6. In the
        // second pass find() gives npos, and substr() cuts the oversized length off at the end of
        // the string, which leaves "Label".
        t = t->Find(path.substr(start, slash - start));
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    T* found = t ? t->gameObject()->GetComponent<T>() : nullptr;
    // The exception fails the running test and names the path, which a crash on a null pointer
    // would not do.
    if (!found) throw std::runtime_error("no such component at '" + path + "'");
    return found;
}

class SceneDataTest : public UiTest {};

TEST_F(SceneDataTest, EveryComponentReadsItsFieldsAndACopyKeepsThem) {
    engine::GameObject* original = Build(engine::Json::parse(kScene)).at(0);
    engine::GameObject* copy = engine::Instantiate(original);
    for (engine::GameObject* root : {original, copy}) {
        SCOPED_TRACE(root->Name());
        EXPECT_EQ(On<engine::Canvas>(root, "")->sortOrder, 3);
        EXPECT_FALSE(On<engine::CanvasGroup>(root, "")->blocksRaycasts);
        auto* panel = On<engine::RectTransform>(root, "Panel");
        EXPECT_EQ(panel->sizeDelta, (engine::Vector2{-10, 20}));
        auto* image = On<engine::Image>(root, "Panel");
        ASSERT_NE(image->sprite, nullptr);
        EXPECT_EQ(image->sprite->AssetName(), "ui/button_blue");
        EXPECT_EQ(image->fillMethod, engine::FillMethod::Radial360);
        EXPECT_FLOAT_EQ(image->color.a, 128.0f / 255.0f);
        auto* column = On<engine::VerticalLayoutGroup>(root, "Panel");
        EXPECT_FLOAT_EQ(column->padding.bottom, 4.0f);
        EXPECT_EQ(column->childAlignment, engine::TextAlignment::Bottom);
        EXPECT_EQ(On<engine::Text>(root, "Panel/Label")->text, "Lv. {0}");
        EXPECT_EQ(On<engine::GridLayoutGroup>(root, "Panel/Row")->constraintCount, 4);
        auto* button = On<engine::Button>(root, "Panel/Row");
        EXPECT_EQ(button->targetGraphic.Get(), image);  // copies point into their own tree
        ASSERT_EQ(button->onClick.PersistentCalls().size(), 1u);
        EXPECT_EQ(button->onClick.PersistentCalls()[0].target.Get(), root->transform()->Find("Extras")->gameObject());
        EXPECT_FALSE(On<engine::Toggle>(root, "Panel/Row")->IsOn());
        EXPECT_FLOAT_EQ(On<engine::Slider>(root, "Extras")->Value(), 4.0f);
        EXPECT_FALSE(On<engine::ScrollRect>(root, "Extras")->horizontal);
        EXPECT_FALSE(On<engine::ScrollRect>(root, "Extras")->inertia);
        EXPECT_FLOAT_EQ(On<engine::ScrollRect>(root, "Extras")->decelerationRate, 0.5f);
        EXPECT_EQ(On<engine::TouchFilter>(root, "Extras")->Target(), On<engine::MaskHole>(root, "Extras"));
        EXPECT_EQ(On<engine::UIParticleEmitter>(root, "Extras")->particlesPerRun, 12);
        EXPECT_FLOAT_EQ(On<engine::FloatingJoystick>(root, "Extras")->radius, 120.0f);
    }
}

}  // namespace
}  // namespace uitest
