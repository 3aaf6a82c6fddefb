#pragma once
// The game-services platform the launch and the options screen talk to, as a local stand-in: initialisation with
// an environment name, anonymous sign-in with a player id generated once and kept, start of analytics data
// collection and the request to delete the collected data. Initialisation, sign-in and the deletion request answer
// through a callback on a later frame; what they answer follows a script. Every request is logged.
// Reach it with Engine::Current().System<GameServices>().
#include "engine/core/EngineSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/services/GameServicesScript.h"
#include "engine/platform/services/PlayerIdStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

// No error means success.
using GameServicesCallback = std::function<void(const std::optional<GameServicesError>& error)>;

enum class GameServicesRequest { Initialize, SignInAnonymously, StartDataCollection, RequestDataDeletion };

struct GameServicesCall {
    GameServicesRequest request;
    std::string argument;  // the environment name of an initialisation
    bool operator==(const GameServicesCall&) const = default;
};

class GameServices final : public EngineSystem {
public:
    // Where the player id lives between runs; needed before the first sign-in.
    void SetPlayerIdStore(std::shared_ptr<PlayerIdStore> store) { _playerIdStore = std::move(store); }

    void Initialize(const std::string& environmentName, GameServicesCallback done);
    bool IsInitialized() const { return _initialized; }
    const std::string& EnvironmentName() const { return _environmentName; }

    // Signs in with the kept player id, or with a new one that is kept from then on.
    void SignInAnonymously(GameServicesCallback done);
    bool IsSignedIn() const { return _playerId.has_value(); }
    // Empty while nobody is signed in.
    std::string PlayerId() const { return _playerId.value_or(""); }

    // Collection is the analytics SDK's writing of events (Engine::Current().System<Analytics>()).
    void StartDataCollection();
    bool DataCollectionStarted() const { return _collecting; }
    // Stops the collection of this run and empties the analytics SDK's store of events at once, whatever the
    // answer; the answer comes on a later frame (a failure when the platform is not initialized, where nothing
    // is sent; from a platform that accepts, a failure when the store could not be emptied).
    void RequestDataDeletion(GameServicesCallback done);
    bool DataDeletionRequested() const { return _deletionRequested; }

    // Scripting.
    void ScriptInitialization(GameServicesScript script) { _initializationScript = std::move(script); }
    void ScriptSignIn(GameServicesScript script) { _signInScript = std::move(script); }
    void ScriptDataDeletion(GameServicesScript script) { _dataDeletionScript = std::move(script); }
    const std::vector<GameServicesCall>& Calls() const { return _calls; }

    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Tasks); }
    void Run(FramePhase) override { _answers.RunDue(); }

private:
    void Answer(const GameServicesCallback& done, std::optional<GameServicesError> error, CallbackDelay delay);
    std::optional<GameServicesError> CompleteSignIn();
    std::string NewPlayerId();

    std::shared_ptr<PlayerIdStore> _playerIdStore;
    bool _initialized = false;
    std::string _environmentName;
    std::optional<std::string> _playerId;
    bool _collecting = false;
    bool _deletionRequested = false;

    GameServicesScript _initializationScript;
    GameServicesScript _signInScript;
    GameServicesScript _dataDeletionScript;
    std::vector<GameServicesCall> _calls;
    std::mt19937_64 _random{std::random_device{}()};
    MainThreadQueue _answers;
};

}  // namespace engine
