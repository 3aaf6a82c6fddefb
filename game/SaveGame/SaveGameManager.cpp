/*
 * Turns save requests into calls of SaveGameService::Save. QueueSave only sets a flag and a
 * countdown; Update, a loss of focus and OnDestroy lead to WriteQueuedSave, which does the
 * writing.
 */
#include "game/SaveGame/SaveGameManager.h"

#include "game/SaveGame/SaveGameService.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SaveGameManager);

void SaveGameManager::Awake() {
    // A second instance stays unregistered, so its Update and OnDestroy write nothing.
    if (_instance) {
        engine::Log::Error(this, "Multiple SaveGameManager instances found");
        return;
    }
    _instance = this;
    _registered = true;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    _focusChanged = engine::Application::FocusChanged().Subscribe([this](bool focused) {
        if (!focused) engine::Engine::Guard(this, [this] { WritePendingSave(); });
    });
}

void SaveGameManager::QueueSave() {
    if (!_saveQueued) _pendingSeconds = 0.0f;
    _saveQueued = true;
    _currentSaveCooldown = static_cast<float>(saveCooldown);
}

void SaveGameManager::Update() {
    if (!_registered) return;
    if (_currentSaveCooldown > 0.0f) _currentSaveCooldown -= engine::Time::DeltaTime();
    if (!_saveQueued) return;
    _pendingSeconds += engine::Time::UnscaledDeltaTime();
    // The countdown runs on scaled time and the limit on unscaled time, so a queued save still
    // goes out while the game's time stands still.
    if (_currentSaveCooldown <= 0.0f || _pendingSeconds >= MaxSaveDelaySeconds) WriteQueuedSave();
}

void SaveGameManager::WritePendingSave() {
    if (_saveQueued) WriteQueuedSave();
}

void SaveGameManager::OnDestroy() {
    if (_registered) WritePendingSave();
}

void SaveGameManager::WriteQueuedSave() {
    _saveQueued = false;
    // Reset before the attempt, so that after a failure the retry waits a full cooldown instead of
    // running in the next frame.
    _currentSaveCooldown = static_cast<float>(saveCooldown);
    _pendingSeconds = 0.0f;
    try {
        SaveGameService::Save();
    } catch (...) {
        // Still pending: the next countdown tries again.
        _saveQueued = true;
        throw;
    }
}

}  // namespace game
