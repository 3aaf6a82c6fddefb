#pragma once
// The ad service's vocabulary: error kinds of each request, how a shown ad ended, where the banner sits.
// Each has a name table; the game writes the names into its log lines.
#include <string_view>

namespace engine {

enum class AdInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class AdShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
};
// Watched to the end, skipped, or ended without an outcome.
enum class AdShowCompletionState { Completed, Skipped, Unknown };
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

std::string_view Name(AdInitializationError error);
std::string_view Name(AdLoadError error);
std::string_view Name(AdShowError error);
std::string_view Name(AdShowCompletionState state);
std::string_view Name(BannerPosition position);

}  // namespace engine
