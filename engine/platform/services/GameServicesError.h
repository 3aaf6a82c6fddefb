#pragma once
// Why a game-services request failed: the platform did not start, its authentication rejected the sign-in, or a
// request to its services failed. The game logs the last two and goes on.
#include <string>
#include <string_view>

namespace engine {

enum class GameServicesErrorKind { InitializationFailed, AuthenticationRejected, RequestFailed };

std::string_view Name(GameServicesErrorKind kind);

struct GameServicesError {
    GameServicesErrorKind kind = GameServicesErrorKind::RequestFailed;
    std::string message;
    bool operator==(const GameServicesError&) const = default;
};

}  // namespace engine
