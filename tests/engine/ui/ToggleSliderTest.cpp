/*
 * Checks the value rules of Toggle and Slider: what a change does to the linked graphic or fill,
 * when listeners hear of it, and how scene data is applied. Listeners push into a local vector, so
 * the number and order of reports can be compared as well as the final value. Some tests build
 * their objects in code and call setters or click, while others load JSON and look at the result
 * without running a frame, so the state has to be right as soon as Build() returns.
 */
#include "UiTest.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <vector>

namespace uitest {
namespace {

using engine::Json;

class ToggleTest : public UiTest {};

TEST_F(ToggleTest, AClickFlipsTheValueShowsTheCheckAndReportsTheNewValue) {
    auto* canvas = MakeCanvas();
    auto* box = MakeImage("Box", canvas->gameObject(), {0, 0, 100, 100});
    auto* check = MakeImage("Check", box->gameObject(), {10, 10, 80, 80});
    // The check covers the point clicked below, so it is taken out of hit testing to leave the box
    // as the target.
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = check;
    std::vector<bool> reported;
    toggle->onValueChanged.AddListener([&](bool on) { reported.push_back(on); });

    Click({50, 50});
    // The first click turns the toggle off, because a new toggle starts on.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    Click({50, 50});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));

    toggle->SetIsOn(true);  // unchanged: nothing to report
    toggle->SetIsOnWithoutNotify(false);
    toggle->interactable = false;
    // Starts from off, so a click that got through would show up both as on and as a third report.
    Click({50, 50});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ToggleTest, ACheckStartsHiddenWhenTheSceneSetsTheToggleOff) {
    // The toggle refers to object 3, which comes later in the list, so references have to be
    // resolved after all objects exist.
    Build(Json::parse(R"({"objects": [
        {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
        {"id": 2, "name": "Box", "parent": 1, "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": 3}]},
        {"id": 3, "name": "Check", "parent": 2, "components": [{"type": "RectTransform"}, {"type": "Image"}]}
    ]})"));
    EXPECT_FALSE(runtime.Find("Box/Check")->GetComponent<engine::Image>()->Enabled());
}

struct SliderCase {
    const char* name;
    float min, max;
    bool wholeNumbers;
    float set;
    float expected;
};

class SliderTest : public UiTest {
protected:
    // The fill has no size of its own, so the rect it shows comes from what the slider sets.
    engine::Slider* MakeSlider() {
        auto* canvas = MakeCanvas();
        auto* bar = MakeRect("Bar", canvas->gameObject(), {0, 0, 400, 40});
        auto* fill = engine::GameObject::Create("Fill", bar->transform())->AddComponent<engine::RectTransform>();
        fill->sizeDelta = {0, 0};
        auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
        slider->fillRect = fill;
        return slider;
    }
};

TEST_F(SliderTest, TheValueIsClampedToTheRangeAndRoundedForWholeNumbers) {
    // Halves go to the even neighbour, so 2.5 gives 2. In the fractional range 9 is first limited
    // to 7.5, which would round to 8 and leave the range, so 7 is expected. A minimum above the
    // maximum still spans 0 to 10.
    const SliderCase cases[] = {
        {"inside", 0, 10, false, 3.25f, 3.25f},
        {"below", 0, 10, false, -4, 0},
        {"above", 0, 10, false, 12, 10},
        {"whole rounds", 0, 10, true, 3.6f, 4},
        {"whole halves to even", 0, 10, true, 2.5f, 2},
        {"whole stays inside a fractional range", 0, 7.5f, true, 9, 7},
        {"reversed range", 10, 0, false, 12, 10},
    };
    auto* slider = MakeSlider();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One slider serves all cases, so rounding left on by the case before is switched off
        // while the range changes. The value comes last, so that it is judged against the finished
        // range.
        slider->SetWholeNumbers(false);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.wholeNumbers);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
    }
}

TEST_F(SliderTest, ChangesAreReportedOnceAndNarrowingTheRangeClampsTheValue) {
    auto* slider = MakeSlider();
    slider->SetMaxValue(180);
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });

    slider->SetValue(90);
    slider->SetValue(90);
    slider->SetValueWithoutNotify(120);
    slider->SetMaxValue(100);
    // The repeated 90 is not a change and 120 is set silently. Lowering the maximum then pulls 120
    // down to 100, and that change is reported.
    EXPECT_EQ(reported, (std::vector<float>{90, 100}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
}

TEST_F(SliderTest, TheFillStretchesToTheValueAlongTheDirection) {
    auto* slider = MakeSlider();
    slider->SetMaxValue(4);
    slider->SetValue(1);
    ExpectRect(slider->fillRect->CanvasRect(), {0, 0, 100, 40});

    slider->direction = engine::SliderDirection::RightToLeft;
    slider->SetValue(3);
    // A quarter of the 400-wide bar was 100 from the left. From the right, three quarters are 300
    // wide and start at 400 - 300 = 100.
    ExpectRect(slider->fillRect->CanvasRect(), {100, 0, 300, 40});
}

TEST_F(SliderTest, AValueOutsideItsRangeInSceneDataIsClampedWhenCreated) {
    Build(Json::parse(R"({"objects": [
        {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
        {"id": 2, "name": "Progress", "parent": 1, "components": [
            {"type": "RectTransform"},
            {"type": "Slider", "minValue": 0, "maxValue": 12, "wholeNumbers": true, "value": 30}]}
    ]})"));
    // The scene asks for 30, and the maximum of 12 applies without a setter being called.
    EXPECT_FLOAT_EQ(runtime.Find("Progress")->GetComponent<engine::Slider>()->Value(), 12.0f);
}

}  // namespace
}  // namespace uitest
