#pragma once
// The analytics SDK as a local stand-in: custom events with one parameter string are appended as JSON lines
// ({"timestamp", "event", "parameter"}) to analytics.jsonl in the data directory, the store of the data collected
// about the player; push notifications do not exist on this platform. Events are written only while the
// game-services platform collects data (the player's consent), and its deletion request empties the store.
// Every request is logged. Reach it with Engine::Current().System<Analytics>().
#include "engine/core/EngineSystem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AnalyticsRequest { Initialize, InitializePushNotifications, CustomEvent };

struct AnalyticsCall {
    AnalyticsRequest request;
    std::string eventName;
    std::string parameter;
    bool operator==(const AnalyticsCall&) const = default;
};

class Analytics final : public EngineSystem {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The directory the events file goes to (the preferences store's); set before Initialize.
    void SetDataDirectory(std::filesystem::path directory) { _directory = std::move(directory); }
    std::filesystem::path EventsFile() const { return _directory / kFileName; }

    // Throws when there is no data directory, it cannot be made, or a failure is scripted.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // A no-op here; it says so in the log.
    void InitializePushNotifications();
    // Events before the initialisation are dropped with a warning, events while no data is collected without
    // one; a failed write is logged, never thrown.
    void CustomEvent(const std::string& eventName, const std::string& parameter);

    // Driven by the game-services platform.
    void StartDataCollection() { _collecting = true; }
    void StopDataCollection() { _collecting = false; }
    bool IsCollecting() const { return _collecting; }
    // Empties the store; throws when it cannot.
    void DeleteCollectedData();

    // Scripting.
    void ScriptInitializationFailure(std::optional<std::string> message) { _failure = std::move(message); }
    const std::vector<AnalyticsCall>& Calls() const { return _calls; }

    uint32_t Phases() const override { return 0; }
    void Run(FramePhase) override {}

private:
    std::filesystem::path _directory;
    bool _initialized = false;
    bool _collecting = false;
    std::optional<std::string> _failure;
    std::vector<AnalyticsCall> _calls;
};

}  // namespace engine
