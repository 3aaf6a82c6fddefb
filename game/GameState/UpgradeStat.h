#pragma once
// One row of the upgrades screen: what improves, its value now and after the next tier, as shown.
#include <string>
#include <utility>

namespace game {

class UpgradeStat {
public:
    UpgradeStat(std::string description, std::string currentValue, std::string newValue)
        : _description(std::move(description)), _currentValue(std::move(currentValue)), _newValue(std::move(newValue)) {}

    const std::string& Description() const { return _description; }
    const std::string& CurrentValue() const { return _currentValue; }
    const std::string& NewValue() const { return _newValue; }

    bool operator==(const UpgradeStat&) const = default;

private:
    std::string _description;
    std::string _currentValue;
    std::string _newValue;
};

}  // namespace game
