/*
 * Keeps a slider's value within its range and lays out the fill and handle to match. The setters
 * and Awake all lead to Apply, which constrains the value, stores it, updates the visuals and only
 * then notifies, so listeners see a finished state. The visuals are written as anchors, which lets
 * the rects follow their parent's size.
 */
#include "engine/ui/Slider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::VisitFields(FieldVisitor& v) {
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
    v.Field("direction", direction);
    v.Field("minValue", _minValue);
    v.Field("maxValue", _maxValue);
    v.Field("wholeNumbers", _wholeNumbers);
    v.Field("value", _value);
    v.Field("onValueChanged", onValueChanged);
}

// Scene data may hold a value outside its range.
void Slider::Awake() { Apply(_value, false); }

float Slider::Constrain(float value) const {
    // The two ends may be given in reverse order, while std::clamp requires the lower bound first.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    if (!_wholeNumbers) return std::clamp(value, lo, hi);
    // Halves round to even, as the game's rounding does; a rounded value stays inside a fractional range.
    float v = std::nearbyint(std::clamp(value, lo, hi));
    // In a range of 0 to 2.7, the value 2.7 rounds to 3 and is brought back to 2.
    if (v > hi) v = std::floor(hi);
    if (v < lo) v = std::ceil(lo);
    return v;
}

void Slider::Apply(float value, bool notify) {
    float constrained = Constrain(value);
    bool changed = constrained != _value;
    _value = constrained;
    // Needed even when the value is unchanged: 5 in a range of 0 to 10 fills half, but only a
    // quarter once the maximum is 20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetMinValue(float value) {
    if (_minValue == value) return;
    _minValue = value;
    Apply(_value, true);
}

void Slider::SetMaxValue(float value) {
    if (_maxValue == value) return;
    _maxValue = value;
    Apply(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    if (_wholeNumbers == wholeNumbers) return;
    _wholeNumbers = wholeNumbers;
    Apply(_value, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works: 4 between 10 and 0 gives -6 / -10
    // = 0.6.
    if (_maxValue == _minValue) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    auto along = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        if (reversed) {
            // The fill grows from the far end: at 0.25 it spans 0.75 to 1.
            along(min) = 1.0f - n;
        } else {
            along(max) = n;
        }
        fill->anchorMin = min;
        fill->anchorMax = max;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        // Both anchors meet at one point, so along this axis the handle's length comes from its
        // sizeDelta alone.
        along(min) = along(max) = reversed ? 1.0f - n : n;
        handle->anchorMin = min;
        handle->anchorMax = max;
    }
}

}  // namespace engine
