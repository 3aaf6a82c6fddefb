/*
 * Turns the ad enumerations into fixed upper-case names through one overload of Name per type, so
 * the argument's type picks the table. The returned views point at string literals, which live as
 * long as the program, so callers may keep them without copying. The switches have no default
 * label, which lets a compiler that checks enum switches point out an enumerator added without a
 * name.
 */
#include "engine/platform/ads/AdTypes.h"

namespace engine {

std::string_view Name(AdInitializationError error) {
    switch (error) {
        case AdInitializationError::Unknown: return "UNKNOWN";
        case AdInitializationError::InternalError: return "INTERNAL_ERROR";
        case AdInitializationError::InvalidArgument: return "INVALID_ARGUMENT";
        case AdInitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; without
    // this return the function would end without a result, which is undefined behaviour.
    return "UNKNOWN";
}

std::string_view Name(AdLoadError error) {
    switch (error) {
        case AdLoadError::Unknown: return "UNKNOWN";
        case AdLoadError::InitializeFailed: return "INITIALIZE_FAILED";
        case AdLoadError::InternalError: return "INTERNAL_ERROR";
        case AdLoadError::InvalidArgument: return "INVALID_ARGUMENT";
        case AdLoadError::NoFill: return "NO_FILL";
        case AdLoadError::Timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}

std::string_view Name(AdShowError error) {
    switch (error) {
        case AdShowError::Unknown: return "UNKNOWN";
        case AdShowError::NotInitialized: return "NOT_INITIALIZED";
        case AdShowError::NotReady: return "NOT_READY";
        case AdShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
        case AdShowError::InvalidArgument: return "INVALID_ARGUMENT";
        case AdShowError::NoConnection: return "NO_CONNECTION";
        case AdShowError::AlreadyShowing: return "ALREADY_SHOWING";
        case AdShowError::InternalError: return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

std::string_view Name(AdShowCompletionState state) {
    switch (state) {
        case AdShowCompletionState::Completed: return "COMPLETED";
        case AdShowCompletionState::Skipped: return "SKIPPED";
        case AdShowCompletionState::Unknown: return "UNKNOWN";
    }
    return "UNKNOWN";
}

std::string_view Name(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft: return "TOP_LEFT";
        case BannerPosition::TopCenter: return "TOP_CENTER";
        case BannerPosition::TopRight: return "TOP_RIGHT";
        case BannerPosition::BottomLeft: return "BOTTOM_LEFT";
        case BannerPosition::BottomCenter: return "BOTTOM_CENTER";
        case BannerPosition::BottomRight: return "BOTTOM_RIGHT";
        case BannerPosition::Center: return "CENTER";
    }
    // BannerPosition has no Unknown enumerator, so this text can only come from an out-of-range
    // value.
    return "UNKNOWN";
}

}  // namespace engine
