/*
 * Turns an error kind into its enumerator's text; a value outside the three enumerators falls past
 * the switch and gives "Unknown".
 */
#include "engine/platform/services/GameServicesError.h"

namespace engine {

std::string_view Name(GameServicesErrorKind kind) {
    switch (kind) {
        case GameServicesErrorKind::InitializationFailed: return "InitializationFailed";
        case GameServicesErrorKind::AuthenticationRejected: return "AuthenticationRejected";
        case GameServicesErrorKind::RequestFailed: return "RequestFailed";
    }
    return "Unknown";
}

}  // namespace engine
