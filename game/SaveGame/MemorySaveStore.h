#pragma once
#include "game/SaveGame/SaveStore.h"

#include <map>

namespace game {

// A store that lives in memory (tests, benchmarks); counts how often it was made durable.
class MemorySaveStore final : public SaveStore {
public:
    std::optional<std::string> TryGetString(const std::string& key) const override {
        auto it = _values.find(key);
        if (it == _values.end()) return std::nullopt;
        return it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    void Save() override { ++_saves; }

    int Saves() const { return _saves; }

private:
    std::map<std::string, std::string> _values;
    int _saves = 0;
};

}  // namespace game
