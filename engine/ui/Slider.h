#pragma once
// A value between a minimum and a maximum, shown by stretching its fill rect (and placing its handle) along its
// direction. The value is clamped to the range, and rounded when whole numbers are asked for; a change raises
// onValueChanged. Changing the range clamps the value again.
#include "engine/core/FieldVisitor.h"
#include "engine/events/SceneEvent.h"

#include <utility>

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<SliderDirection, const char*> table[] = {
        {SliderDirection::LeftToRight, "LeftToRight"},
        {SliderDirection::RightToLeft, "RightToLeft"},
        {SliderDirection::BottomToTop, "BottomToTop"},
        {SliderDirection::TopToBottom, "TopToBottom"},
    };
};

class Slider final : public Component {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    SceneEvent<float> onValueChanged;

    void VisitFields(FieldVisitor& v) override;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);
    // Where the value lies in the range, 0 to 1.
    float NormalizedValue() const;

protected:
    void Awake() override;

private:
    float Constrain(float value) const;
    void Apply(float value, bool notify);
    void UpdateVisuals();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

}  // namespace engine
