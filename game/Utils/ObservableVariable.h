#pragma once
// A value that tells its subscribers when it changes. Setting an equal value (by the type's default equality)
// does nothing; otherwise the value is stored first and ValueChanged(old, new) runs at once, in subscription
// order. A handler that throws ends the raise and its error reaches the setter; the new value stays stored.
#include "engine/events/Event.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace game {

// The default equality the observable uses: floats treat NaN as equal to NaN (and +0 as -0), shared objects
// compare by identity, missing strings equal only missing strings.
template <class T>
struct ObservableEquality {
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }
};

template <class T>
class ObservableVariable {
public:
    using ValueChangedEvent = engine::Event<const T&, const T&>;

    explicit ObservableVariable(T value = T{}) : _value(std::move(value)) {}
    ObservableVariable(const ObservableVariable&) = delete;
    ObservableVariable& operator=(const ObservableVariable&) = delete;

    const T& Value() const { return _value; }

    void SetValue(const T& value) {
        if (ObservableEquality<T>::Equal(value, _value)) return;
        T oldValue = std::move(_value);
        _value = value;
        if (ValueChanged.Empty()) return;
        // Handlers get copies: a handler that sets the value again must not change the pair the later
        // handlers of this raise receive.
        T newValue = _value;
        ValueChanged.Raise(oldValue, newValue);
    }

    // (old value, new value).
    ValueChangedEvent ValueChanged;

private:
    T _value;
};

}  // namespace game
