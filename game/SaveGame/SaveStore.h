#pragma once
// Where the save service keeps its text: the platform's preferences store in the game (PreferencesSaveStore),
// an in-memory one in tests and benchmarks.
#include <optional>
#include <string>

namespace game {

class SaveStore {
public:
    virtual ~SaveStore() = default;
    virtual std::optional<std::string> TryGetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Makes the values set so far durable.
    virtual void Save() = 0;
};

}  // namespace game
