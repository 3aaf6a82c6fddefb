/*
 * Each request is recorded, checked against the current state and, unless its script never
 * answers, answered by posting to a queue that Run drains in the Tasks phase. Initialization has
 * to be answered with success before sign-in or data collection is accepted. Data collection is
 * switched here but carried out by Analytics, while the player id goes through the player id
 * store.
 */
#include "engine/platform/services/GameServices.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/services/Analytics.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace engine {

namespace {
constexpr std::string_view kIdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kIdLength = 28;

GameServicesError NotInitialized() {
    return {GameServicesErrorKind::InitializationFailed, "Game services are not initialized"};
}
}  // namespace

void GameServices::Answer(const GameServicesCallback& done, std::optional<GameServicesError> error,
                          CallbackDelay delay) {
    // The task holds its own copies of the callback and the error, since the caller's are gone by
    // the time it runs.
    _answers.Post(
        [done, error = std::move(error)] {
            if (done) done(error);
        },
        delay);
}

void GameServices::Initialize(const std::string& environmentName, GameServicesCallback done) {
    _calls.push_back({GameServicesRequest::Initialize, environmentName});
    // A repeated call succeeds without consulting the script and keeps the first environment name.
    if (_initialized) return Answer(done, std::nullopt, {});
    _environmentName = environmentName;
    const GameServicesScript& script = _initializationScript;
    switch (script.outcome) {
        case GameServicesOutcome::Succeeds:
            _answers.Post(
                [this, done] {
                    // Set when the answer runs, not at the request, so a sign-in made in between
                    // is still refused; set before the callback, so the callback itself can sign
                    // in.
                    _initialized = true;
                    if (done) done(std::nullopt);
                },
                script.delay);
            break;
        case GameServicesOutcome::Fails: Answer(done, script.error, script.delay); break;
        case GameServicesOutcome::NeverAnswers: break;
    }
}

void GameServices::SignInAnonymously(GameServicesCallback done) {
    _calls.push_back({GameServicesRequest::SignInAnonymously, ""});
    if (!_initialized) return Answer(done, NotInitialized(), {});
    // A missing store is a setup mistake and is thrown to the caller at once, not passed to the
    // callback.
    if (!_playerIdStore) throw std::logic_error("Game services have no player id store");
    const GameServicesScript& script = _signInScript;
    switch (script.outcome) {
        case GameServicesOutcome::Succeeds:
            _answers.Post(
                [this, done] {
                    // The store is read only now, and a success is already visible through
                    // PlayerId() when the callback runs.
                    auto error = CompleteSignIn();
                    if (done) done(error);
                },
                script.delay);
            break;
        case GameServicesOutcome::Fails: Answer(done, script.error, script.delay); break;
        case GameServicesOutcome::NeverAnswers: break;
    }
}

std::optional<GameServicesError> GameServices::CompleteSignIn() {
    try {
        std::optional<std::string> kept = _playerIdStore->Load();
        // An empty stored id is treated like none and replaced.
        if (!kept || kept->empty()) {
            kept = NewPlayerId();
            _playerIdStore->Save(*kept);
        }
        // Reached only once loading and any saving went through; if either throws, the previous
        // sign-in state stays.
        _playerId = std::move(kept);
        return std::nullopt;
    } catch (const std::exception& e) {
        return GameServicesError{GameServicesErrorKind::RequestFailed,
                                 fmt::format("The player id cannot be kept: {0}", e.what())};
    }
}

std::string GameServices::NewPlayerId() {
    // Both bounds are inclusive, hence the minus one: 62 characters give indexes 0 to 61.
    std::uniform_int_distribution<size_t> pick(0, kIdAlphabet.size() - 1);
    std::string id(kIdLength, ' ');
    for (char& c : id) c = kIdAlphabet[pick(_random)];
    return id;
}

void GameServices::StartDataCollection() {
    _calls.push_back({GameServicesRequest::StartDataCollection, ""});
    // There is no callback here, so a refusal shows only in the log and in
    // DataCollectionStarted().
    if (!_initialized) {
        Log::Warning("Game services are not initialized; data collection is not started");
        return;
    }
    _collecting = true;
    Engine::Current().System<Analytics>().StartDataCollection();
}

void GameServices::RequestDataDeletion(GameServicesCallback done) {
    _calls.push_back({GameServicesRequest::RequestDataDeletion, ""});
    _collecting = false;
    Analytics& analytics = Engine::Current().System<Analytics>();
    analytics.StopDataCollection();
    // The events kept here go with the request, whatever the platform answers and when: a game closed before
    // the answer keeps none of them. A store that cannot be emptied makes an accepted request fail.
    std::optional<GameServicesError> notDeleted;
    try {
        analytics.DeleteCollectedData();
    } catch (const std::exception& e) {
        notDeleted = GameServicesError{GameServicesErrorKind::RequestFailed, e.what()};
    }
    if (!_initialized) return Answer(done, NotInitialized(), {});
    // Marks that the request was accepted, so it stays true even when the script fails it or never
    // answers.
    _deletionRequested = true;
    const GameServicesScript& script = _dataDeletionScript;
    switch (script.outcome) {
        // An empty notDeleted means the store was emptied and reads as success.
        case GameServicesOutcome::Succeeds: Answer(done, notDeleted, script.delay); break;
        case GameServicesOutcome::Fails: Answer(done, script.error, script.delay); break;
        case GameServicesOutcome::NeverAnswers: break;
    }
}

}  // namespace engine
