#pragma once
// How the game-services stand-in answers one kind of request, for tests and headless runs.
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/services/GameServicesError.h"

namespace engine {

enum class GameServicesOutcome { Succeeds, Fails, NeverAnswers };

struct GameServicesScript {
    GameServicesOutcome outcome = GameServicesOutcome::Succeeds;
    GameServicesError error{GameServicesErrorKind::RequestFailed, "The request failed"};
    CallbackDelay delay{};
};

}  // namespace engine
