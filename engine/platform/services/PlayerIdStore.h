#pragma once
// Where the anonymous player id is kept between runs, so it is generated once per installation.
#include <optional>
#include <string>

namespace engine {

class PlayerIdStore {
public:
    virtual ~PlayerIdStore() = default;
    virtual std::optional<std::string> Load() = 0;
    // Throws when the id cannot be kept.
    virtual void Save(const std::string& playerId) = 0;
};

}  // namespace engine
