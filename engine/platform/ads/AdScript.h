#pragma once
// How the ad service answers, for tests and headless runs: the initialisation, and each ad unit (or every unit
// without a script of its own). Every answer comes on a later frame, after its delay.
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/ads/AdTypes.h"

#include <string>

namespace engine {

enum class AdInitializationOutcome { Succeeds, Fails, NeverAnswers };
enum class AdLoadOutcome { Loaded, Fails, NeverAnswers };
// Overlay: the player decides through the on-screen ad (Skip, Close), as in a window.
enum class AdShowOutcome { Completed, Skipped, NoOutcome, Fails, NeverAnswers, Overlay };

struct AdInitializationScript {
    AdInitializationOutcome outcome = AdInitializationOutcome::Succeeds;
    AdInitializationError error = AdInitializationError::InternalError;
    std::string message = "Initialization failed";
    CallbackDelay delay{};
};

struct AdUnitScript {
    AdLoadOutcome load = AdLoadOutcome::Loaded;
    AdLoadError loadError = AdLoadError::NoFill;
    std::string loadMessage = "No ad available";
    CallbackDelay loadDelay{};
    AdShowOutcome show = AdShowOutcome::Completed;
    AdShowError showError = AdShowError::VideoPlayerError;
    std::string showMessage = "The ad could not be played";
    // From the request to the end of a scripted show (its start comes on the next frame).
    CallbackDelay showDelay{};
};

}  // namespace engine
